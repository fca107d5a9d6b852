// A developer's scene that shows one pet without the game: switches for its gaze, taps, input, poses, emotions, moods
// and breeds, drawn as rows of buttons over the model.
#pragma once

#include <filesystem>

#include "config/pet_enums.h"
#include "config/store/extensible_configs.h"
#include "core/semaphore.h"
#include "ui/view.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace mochi {

struct ProtoPetTable;

// Loads the config bundle with the record hooks of the game's own start-up, for a scene that runs without the game.
class StandaloneConfigReader : public View {
 public:
  // Those of the game's own start-up, the scripts' debug log included, so that loading a bundle can report.
  static void InitMeta();
  // Nothing downloads the data files here: they are read from a folder of packed content.
  static void ReadDataFilesFrom(const std::filesystem::path& content);

  ExtensibleConfigs conf;

 private:
  void OnStart() override;
};

class PetViewAlone : public View {
 public:
  static void Describe(Description<PetViewAlone>& d);

  static const std::vector<std::string> ik_mode_titles;
  static const std::vector<std::string> poi_mode_titles;
  static const std::vector<std::string> hit_mode_titles;
  static const std::vector<std::string> pose_titles;
  static const std::vector<std::string> mood_titles;

  // For buttons of the scene.
  void ShowHideGUI() { bShowGUI = !bShowGUI; }
  void ShowHideBreedsGUI() { bShowBreedsGUI = !bShowBreedsGUI; }

  void ToggleMouseLook();
  void TogglePOI();
  void ToggleHits();
  void UseSwipe();
  void UseStroke();
  void ChangeAnimation();
  void ChangeEmotion();
  void ChangeMood();
  void ChangeBreed(int32_t index);
  void InitBreeds();
  void ToggleBody();

  // The breed row's text: the part of the path after its first "/", or all of it.
  static std::string BreedTitle(std::string_view breed);
  int32_t breed_count() const;

  EnumMouseLookMode iMouseLook = EnumMouseLookMode::HEAD;
  int32_t iAnimation = 0;
  int32_t iEmotion = 0;
  int32_t iPOI = 0;
  int32_t iHits = 1;
  int32_t iMood = 1;
  int32_t iBreed = 0;
  int32_t iFlagsBreed = 0;
  bool bInteractivity = true;  // "Use Stroke"
  Link<SceneObject> PetRoot;
  bool bSwipe = false;  // "Use Swipe"
  bool bFlagBlendshapes = false;
  bool bFlagColorTex = false;
  bool bFlagFur = false;
  ConfRef<ProtoPetTable> pets;
  bool bInit = false;
  bool bShowGUI = false;
  bool bShowBreedsGUI = false;
  Link<StandaloneConfigReader> configs;
  SemaphoreCapture disable_stroke;
  SemaphoreCapture disable_swipe;

 private:
  // One column of buttons, of which a grid marks the chosen one.
  struct Column {
    Link<SceneObject> root;
    std::vector<Link<SceneObject>> rows;
  };

  void OnCreate() override;
  void OnStart() override;
  void OnStep() override;
  void OnDestroy() override;

  Ref<SceneObject> CatView() const;
  Ref<SceneObject> Find(std::string_view name) const;
  void Draw();
  Column MakeColumn(std::string_view name);
  Ref<SceneObject> AddRow(Column& column, std::string name, std::string text, Vec2 at, std::function<void()> action);
  void AddGrid(Column& column, std::string_view prefix, const std::vector<std::string>& titles, float y,
               std::function<void(int32_t)> choose);
  void MarkGrid(const Column& column, std::string_view prefix, int32_t chosen) const;
  void MarkToggle(std::string_view name, bool on) const;

  Column left_;
  Column right_;
  Column breeds_;
  std::vector<EnumEmotion> emotions_;
};

// A camera that keeps its sideways distance from an object.
class CamAim : public Component {
 public:
  static void Describe(Description<CamAim>& d);

  Link<SceneObject> player;
  float offset = 0;

 private:
  void OnStart() override;
  void OnLateStep() override;
};

}  // namespace mochi
