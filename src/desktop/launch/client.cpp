#include "desktop/launch/client.h"

#include <fmt/format.h>

#include "desktop/fonts/ttf_font.h"
#include "engine/assets/resource_store.h"
#include "engine/assets/template.h"
#include "engine/math/random.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/services/application.h"

namespace desktop {
namespace {

using namespace engine;
namespace fs = std::filesystem;

fs::path FindContent(const fs::path& given) {
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  const auto folders = given.empty() ? std::vector{bin.parent_path() / "content", bin / "content"} : std::vector{given};
  std::vector<std::string> tried;
  for (const fs::path& folder : folders) {
    const fs::path store = folder / ResourceStore::kFileName;
    if (std::error_code error; fs::exists(store, error)) return folder;
    tried.push_back(store);
  }
  throw Exception(fmt::format("Cannot find the game's content (tried {})", fmt::join(tried, ", ")));
}

}  // namespace

Client::Client(const Options& options, Window::Mode mode) : window_(options, mode) {
  const bool on_screen = mode == Window::Mode::OnScreen;
  ResourceStore::Mount(FindContent(options.content));
  InstallFonts();
  const Ref<Template> scene = Assets::Require<Template>(options.scene);
  if (on_screen) window_.Open();
  services_ = std::make_unique<DesktopServices>(ServiceOptions{.data_dir = options.data_dir,
                                                               .language = options.language,
                                                               .has_display = on_screen,
                                                               .has_sound = on_screen && !options.mute,
                                                               .wait_for_loopback = !on_screen});

  Application::set_debug(options.debug);
  if (options.seed) Random::Seed(*options.seed);
  const Ref<SceneObject> root = CopyDormant(*scene->root());
  root->set_name(scene->root()->name());
  root->EnterScene();
}

// Quit comes first: it is where the game switches saving off, before its routines are torn down.
Client::~Client() {
  Frame::NotifyQuit();
  Scene::Clear();
}

}  // namespace desktop
