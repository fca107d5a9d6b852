/*
 * Brings up one run of the game in an order where each step leans on those before it, and takes it
 * down in the destructor. Content is mounted before the fonts and the first scene are loaded, and
 * the window opens only once that scene is found. The services come before the built-in server,
 * which keeps its data in their directory, and the scene enters last, when all of it is in place.
 */
#include "desktop/launch/client.h"

#include "app/settings.h"
#include "desktop/fonts/ttf_font.h"
#include "engine/assets/resource_store.h"
#include "engine/assets/template.h"
#include "engine/math/random.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/services/application.h"
#include "engine/services/directories.h"
#include "engine/services/service.h"
#include "server/stand_in.h"

namespace desktop {

using namespace engine;

Client::Client(const Options& options, Window::Mode mode) : window_(options, mode) {
  const bool on_screen = mode == Window::Mode::OnScreen;
  const std::filesystem::path content = FindContent(options.content);
  ResourceStore::Mount(content);
  InstallFonts();
  const Ref<Template> scene = Assets::Require<Template>(options.scene);
  if (on_screen) window_.Open();
  services_ = std::make_unique<DesktopServices>(ServiceOptions{.data_dir = options.data_dir,
                                                               .language = options.language,
                                                               .has_display = on_screen,
                                                               .has_sound = on_screen && !options.mute,
                                                               .wait_for_loopback = !on_screen});
  if (options.server.empty()) {
    server_ = std::make_unique<server::StandIn>(Service<Directories>().data() / server::StandIn::kFolder, content);
  }
  mochi::Settings::SERVER_URL = server_ ? server_->url() : options.server;

  Application::set_debug(options.debug);
  // Before the scene enters, so that what it draws at random as it starts follows the seed too.
  if (options.seed) Random::Seed(*options.seed);
  const Ref<SceneObject> root = CopyDormant(*scene->root());
  root->set_name(scene->root()->name());
  root->EnterScene();
}

// Quit comes first: it is where the game switches saving off, before its routines are torn down.
Client::~Client() {
  Frame::NotifyQuit();
  // The members are destroyed only after this body, so the scene is cleared while the server, the
  // services and the window still exist.
  Scene::Clear();
}

}  // namespace desktop
