// mochi-viewer: one pet, without the game, with switches for its gaze, input, poses, emotions, moods and breeds.

#include <CLI/CLI.hpp>
#include <iostream>

#include "config/pets.h"
#include "desktop/launch/client.h"
#include "desktop/window/main_loop.h"
#include "drive/driver.h"
#include "engine/services/files.h"
#include "pet/rig/face/emotions_data.h"
#include "pet/viewer/pet_view_alone.h"

namespace {

namespace fs = std::filesystem;

// A picture of each breed with each emotion, with no window.
void TakeShots(const desktop::Options& options, const fs::path& folder) {
  engine::MakeFolders(folder);
  drive::Driver viewer(options);
  viewer.Step(2);
  const auto alone = viewer.Get("Gui")->GetComponent<mochi::PetViewAlone>();
  for (const mochi::ProtoPetTableItem& row : alone->pets->list) {
    // The row gives only an id, so the breed comes from the pet's config. Its title names both the
    // switch to tap and the picture.
    const std::string breed =
        mochi::PetViewAlone::BreedTitle(alone->configs->conf.Get<mochi::ProtoPet>(row.proto_id)->breed);
    viewer.Tap("breed:" + breed);
    // The breed is tapped once and each emotion after it, so 3 rows and 4 emotions would give 12
    // shots. Rows with the same title share file paths.
    for (const mochi::EmotionItemData& item : mochi::EmotionsData::DATA) {
      const std::string emotion(mochi::EnumName(item.emotion));
      viewer.Tap("emotion:" + emotion);
      viewer.Wait(1);
      const fs::path png = folder / (breed + "_" + emotion + ".png");
      viewer.Shot(png);
      std::cout << png.string() << '\n';
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  desktop::Options options;
  options.scene = "viewer/pet";
  fs::path shots;
  CLI::App app("mochi-viewer: one pet, without the game.");
  desktop::AddFlags(app, options);
  app.add_option("--shots", shots, "Write a picture of each breed and emotion into this folder, and quit");
  // On a bad flag or a call for help, this macro returns from main with CLI11's own exit code,
  // before any content is looked for.
  CLI11_PARSE(app, argc, argv);

  try {
    // Comes before the branch, so that pictures and window both start with the data files' place
    // set.
    mochi::StandaloneConfigReader::ReadDataFilesFrom(desktop::FindContent(options.content));
    // An empty path means that no folder was given, and the window opens instead.
    if (!shots.empty()) {
      TakeShots(options, shots);
      return 0;
    }
    desktop::Client client(options, desktop::Window::Mode::OnScreen);
    // The client is a named local, so its window outlives the loop. Once Run returns, main ends
    // with 0.
    desktop::MainLoop(client.window()).Run();
  } catch (const std::exception& error) {
    std::cerr << "mochi-viewer: " << error.what() << '\n';
    return 1;
  }
}
