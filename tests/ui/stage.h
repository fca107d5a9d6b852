// The presentation layer on the game's real content, with no start-up, server or saved game.
#pragma once

#include <gtest/gtest.h>

#include "app/engine.h"
#include "app/g.h"
#include "config/store/extensible_configs.h"
#include "data/runtime/meta_helper.h"
#include "desktop/fonts/ttf_font.h"
#include "engine/input/input_feed.h"
#include "engine/input/pointer.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "engine/ui/text/label.h"
#include "support/frames.h"
#include "support/test_assets.h"
#include "support/test_configs.h"
#include "ui/object_templates.h"
#include "ui/screens/screen_manager.h"
#include "ui/sound/audio_assistant.h"
#include "ui/window_layer.h"

namespace mochi {

// Base fixture that builds the part of the game a view needs: services and content first, then the
// G and Engine objects, then sound, screens and windows. A fixture that overrides SetUp has to
// call this one, and anything the built objects should find at creation must be provided before
// that call.
class StageTest : public testing::Test {
 protected:
  void SetUp() override {
    Provide<Preferences>(std::make_unique<Preferences>());
    test::MountContent();
    test::ServePackedDataFiles();
    desktop::InstallFonts();
    // Hands texts back unchanged, so what goes through it needs no dictionary.
    MetaHelper::L_T = [](const std::string& text) { return text; };

    // Disabled, these two host routines but never start the game.
    G::self = SceneObject::Create("G")->AddComponent<G>();
    G::self->set_enabled(false);
    // Reads the data files served above, so it cannot move before them.
    G::self->conf->LoadBundle();
    G::engine = G::self->AddComponent<Engine>();
    G::engine->set_enabled(false);
    G::engine->sound = ObjectTemplates::New<AudioAssistant>("audio/audio");
    G::engine->screen_manager = G::self->Create<ScreenManager>();
    G::windows = ObjectTemplates::New<WindowLayer>("screen/windows");
    G::windows->Init();
  }

  // The pointer moves first, so the press lands on the point. The press and the release run a
  // frame each, so the game sees them apart.
  static void Press(Vec2 point) {
    InputFeed::MovePointer(point);
    InputFeed::Press();
    test::RunFrames(1);
  }
  static void Release() {
    InputFeed::Release();
    test::RunFrames(1);
  }
  static void Tap(Vec2 point) {
    Press(point);
    Release();
  }
  // Throws if the object has no place on the screen.
  static void Tap(const Ref<SceneObject>& object) { Tap(Pointer::PlaceOf(*object).value()); }

  // On a canvas of its own.
  static Ref<SceneObject> Place(std::string_view template_path) {
    return ObjectTemplates::New(template_path, test::Spawn("Canvas:"));
  }

  // Of the active labels below it, run together.
  static std::string TextOf(const Ref<SceneObject>& object) {
    std::string text;
    for (const Ref<Label>& label : object->GetComponentsInChildren<Label>()) text += label->text();
    return text;
  }
};

}  // namespace mochi
