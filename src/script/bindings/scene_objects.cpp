// Scene objects as scripts hold them. One that was never set and one that is destroyed are alike: missing.

#include "core/entity.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/tween.h"
#include "engine/reflect/messages.h"
#include "engine/render/flat/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "script/bindings/binder.h"
#include "script/bindings/topics.h"
#include "ui/object_templates.h"
#include "ui/window.h"

namespace mochi::bindings {
namespace {

// The object is held by a link and tested in every poll, because it may be destroyed during the
// move; the wait then fails. The first poll puts it at start, wherever it stood before.
Outcome MoveTo(GameObject self, Vec3 start, Vec3 target, float duration) {
  return Poll([=, go = Link<SceneObject>(self), time = 0.0f]() mutable {
    if (!go) {
      Log::Error("Method MoveTo can't find game object");
      return BHS::FAILURE;
    }
    // A duration of zero or less goes straight to the target, which also avoids a division by
    // zero, and the same poll then reports done.
    go->set_position(duration > 0 ? Lerp(start, target, time / duration) : target);
    // Unscaled time keeps the move going at its own pace when game time is slowed down or paused.
    time += Time::unscaled_delta();
    return DoneIf(time >= duration);
  });
}

// Works on an Image or a SpriteRenderer, and the Image wins if the object has both. A null self
// leaves both links empty and so ends in the same failure as an object with neither.
Outcome ColorTo(GameObject self, Color start, Color target, float duration) {
  const Link<Image> image = self ? self->GetComponent<Image>() : nullptr;
  const Link<SpriteRenderer> sprite = self ? self->GetComponent<SpriteRenderer>() : nullptr;
  if (!image && !sprite) return Failure("Method ColorTo found neither a SpriteRenderer nor an Image");
  return Poll([=, time = 0.0f]() mutable {
    // Tested again in each poll, since either component may disappear during the fade. It fails
    // only when both are gone; if just the Image goes, the sprite is coloured from then on.
    if (!image && !sprite) return BHS::FAILURE;
    // Stands before the division below, so a duration of 0 never reaches it.
    if (time >= duration) return BHS::SUCCESS;
    (image ? image->color : sprite->color) = Lerp(start, target, time / duration);
    time += Time::unscaled_delta();
    return BHS::RUNNING;
  });
}

// A missing object gives no value and no message, while a bad index is reported. With 3 children
// the indices 0 to 2 are good, and -1 and 3 fail.
std::optional<GameObject> GetChildByIndex(GameObject self, int32_t index) {
  if (!self) return std::nullopt;
  if (index < 0 || index >= self->child_count()) return Failure("Invalid child index {0} in {1}", index, self->name());
  return self->child(index);
}

// Here too a missing parent passes quietly, and only a path that leads nowhere beneath an existing
// parent is reported.
std::optional<GameObject> GetChild(GameObject self, std::string path) {
  if (!self) return std::nullopt;
  if (GameObject child = self->Find(path)) return child;
  return Failure("Can't find child {0} in {1}", path, self->name());
}

// Finds the component on the object itself and hands it to the callback, which is not called if
// the object or component is missing. A missing object fails without a message. The callback runs
// before the return, so the lambdas passed in may capture by reference.
template <class T>
Outcome Change(const GameObject& self, std::string_view kind, auto change) {
  if (!self) return BHS::FAILURE;
  const Ref<T> component = self->GetComponent<T>();
  if (!component) return Failure("Can't find {0} component in {1}", kind, self->name());
  change(*component);
  return {};
}

// For the methods that stand in for the player, which say more when they fail.
template <class T>
Outcome Operate(const GameObject& self, std::string_view method, std::string_view kind, auto operate) {
  if (!self) return Failure("GameObject::{0}: null self", method);
  // Only a Button is also looked for among the children, so ClickButton works on an object that
  // merely contains one. ButtonInteractable and SetButtonActive go through Change and need the
  // button on the object itself.
  const Ref<T> component = std::is_same_v<T, Button> ? self->GetComponentInChildren<T>() : self->GetComponent<T>();
  if (!component) return Failure("GameObject::{0}: no {1} component in {2}", method, kind, self->path());
  operate(*component);
  return {};
}

void BindFields(Binder& b) {
  // Reading a field of a missing object gives a zero or empty value, so a script isn't stopped by
  // it. Since kZero is also a real position, the value alone doesn't show that the object is gone.
  b.Field(
      "position", [](GameObject self) { return self ? self->position() : kZero; },
      [](GameObject& self, Vec3 position) {
        if (!self) return Log::Error("Unable set position for null or already destroyed game object");
        self->set_position(position);
      });
  b.Field("forward", [](GameObject self) { return self ? self->forward() : kZero; });
  // Setting the scale of a missing object is ignored without a message, unlike position and
  // rotation.
  b.Field(
      "scale", [](GameObject self) { return self ? self->local_scale() : kZero; },
      [](GameObject& self, Vec3 scale) {
        if (self) self->set_local_scale(scale);
      });
  // For a missing object this is a quaternion of four zeros, which is not the identity, so it
  // differs from the rotation of an object that is not turned.
  b.Field(
      "rotation", [](GameObject self) { return self ? self->rotation() : Quat(0, 0, 0, 0); },
      [](GameObject& self, Quat rotation) {
        if (!self) return Log::Error("Unable set rotation for null or already destroyed game object");
        self->set_rotation(rotation);
      });
  b.Field("name", [](GameObject self) { return self ? self->name() : std::string(); });
  b.Field("path", [](GameObject self) { return self ? self->path() : std::string(); });
}

void BindMethods(Binder& b) {
  b.Method("MoveTo", {"start_position", "target_position", "duration"}, MoveTo);
  b.Method("ColorTo", {"start_color", "target_color", "duration"}, ColorTo);
  b.Method("SendMessage", {"name"}, [](GameObject self, std::string name) {
    if (!self) return BHS::FAILURE;
    SendMessage(*self, name);
    // Says only that the object was there. Whether anything on it answered the message is not
    // looked at.
    return BHS::SUCCESS;
  });
  b.Method("GetChildByIndex", {"index"}, GetChildByIndex);
  // No value for a missing object, so that it can be told from one that has 0 children.
  b.Method("GetChildCount", {},
           [](GameObject self) { return self ? std::optional(self->child_count()) : std::nullopt; });
  b.Method("GetChild", {"path"}, GetChild);
  b.Method("SetActive", {"active"}, [](GameObject self, bool active) {
    if (!self) return BHS::FAILURE;
    self->SetActive(active);
    return BHS::SUCCESS;
  });
  b.Method("ButtonInteractable", {"active"}, [](GameObject self, bool active) {
    return Change<Button>(self, "button", [&](Button& button) { button.set_interactable(active); });
  });
  // Needs an Image; ColorTo is the one that also accepts a sprite.
  b.Method("SetImageColor", {"color"}, [](GameObject self, Color color) {
    return Change<Image>(self, "image", [&](Image& image) { image.color = color; });
  });
  b.Method("SetButtonActive", {"active"}, [](GameObject self, bool active) {
    return Change<Button>(self, "button", [&](Button& button) { button.set_enabled(active); });
  });
  b.Method("ClickButton", {}, [](GameObject self) {
    return Operate<Button>(self, "ClickButton", "Button", [](Button& button) { button.Invoke(); });
  });
  b.Method("InsertText", {"text"}, [](GameObject self, std::string text) {
    return Operate<InputField>(self, "InsertText", "InputField", [&](InputField& field) { field.set_text(text); });
  });
  b.Method("ClickWindow", {}, [](GameObject self) {
    return Operate<Window>(self, "ClickWindow", "Window", [](Window& window) { window.MakeDebugTap(); });
  });
  b.Method("PlayAnimation", {"name"}, [](GameObject self, std::string name) {
    return Operate<ClipPlayer>(self, "PlayAnimation", "Animation", [&](ClipPlayer& player) { player.Play(name); });
  });
  b.Method("Destroy", {}, [](GameObject self) {
    if (!self) return Log::Error("GameObject::Destroy: null self");
    self->Destroy();
  });
}

// For paths that may well be absent. FindGameObject makes the same search but reports a failure.
std::optional<GameObject> FindQuietly(std::string path) {
  if (GameObject found = Scene::Find(path)) return found;
  return std::nullopt;
}

Outcome HideGameObjectTemp(std::string path, GameObject go) {
  // The path is used only when no object was passed or the one passed is gone, so an existing
  // object takes precedence over the path.
  if (!go) go = Scene::Find(path);
  if (!go) {
    Log::Error("HideGameObjectTemp can't find gameobject path = " + path);
    return {};
  }
  go->SetActive(false);
  // Keeps the object that was hidden, so showing it again doesn't depend on finding its path a
  // second time.
  return Restore(go, [](SceneObject& hidden) { hidden.SetActive(true); });
}

void BindFunctions(Binder& b) {
  b.Function("CreateGameObject", {"path"}, [](std::string path) -> std::optional<GameObject> {
    if (const Ref<Template> source = ObjectTemplates::Load(path)) return ObjectTemplates::New(source);
    return Failure("Can't create GameObject {0}", path);
  });
  b.Function("DestroyGameObject", {"path"}, [](std::string path) -> Outcome {
    const GameObject go = Scene::Find(path);
    if (!go) return Failure("Can't destroy GameObject {0}", path);
    go->Destroy();
    return {};
  });
  b.Function("FindGameObject", {"path"}, [](std::string path) -> std::optional<GameObject> {
    if (GameObject found = Scene::Find(path)) return found;
    return Failure("Can't find GameObject {0}", path);
  });
  b.Function("FindGameObjectWithoutErrorMessage", {"path"}, FindQuietly);
  b.Function("HideGameObjectTemp", {{"path", ""}, {"go", GameObject()}}, HideGameObjectTemp);
  // A missing object counts as inactive instead of failing.
  b.Function("IsGameObjectActive", {"go"}, [](GameObject go) { return go && go->active_self(); });
  // Searches by path in every poll, so the object need not exist yet when the wait begins. Finding
  // it is what ends the wait.
  b.Function("WaitGameObjectActive", {"path"},
             [](std::string path) { return Poll([path] { return DoneIf(Scene::Find(path).is_set()); }); });
  // The reverse of the wait above: it ends once the path finds nothing, which for an object that
  // was never there is the first poll.
  b.Function("WaitGameObjectDisable", {"path"},
             [](std::string path) { return Poll([path] { return DoneIf(!Scene::Find(path)); }); });
  // Starts the tween and returns at once. A script that has to wait for the arrival uses the
  // MoveTo method of the object, which polls until its time is up.
  b.Function("MoveGameObjectTo", {"go", "time", "vec"}, [](GameObject go, float time, Vec3 vec) {
    if (!go) return BHS::FAILURE;
    Tween::Position(go).To(vec, time);
    return BHS::SUCCESS;
  });
}

}  // namespace

void BindSceneObjects(Binder& b) {
  b.Class("GameObject");
  BindFields(b);
  BindMethods(b);
  b.Class("EntityComponent");
  // A missing component gives an empty GameObject, which the fields and methods above treat like
  // any other missing object.
  b.Field("game_obj", [](Ref<EntityComponent> self) { return self ? GameObject(self->object()) : GameObject(); });
  BindFunctions(b);
}

}  // namespace mochi::bindings
