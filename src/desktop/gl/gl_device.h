// Draws with OpenGL ES 3. The screen is the context's own framebuffer, which needs neither depth nor samples.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "desktop/gl/list_look.h"
#include "desktop/gl/smooth_surface.h"
#include "engine/render/graphics_device.h"

namespace desktop {

class GlDevice final : public engine::GraphicsDevice {
 public:
  // `open_context` runs before the first drawing, and makes a context current for the rest of the device's life.
  // Without `smoothing`, the driver's renderer decides it.
  explicit GlDevice(std::function<void()> open_context, std::optional<EdgeSmoothing> smoothing = std::nullopt);
  ~GlDevice() override;

  void Draw(std::span<const engine::DrawList> lists, const engine::RenderTexture* target) override;
  std::string ReadPixels(const engine::RenderTexture& source) override;

  int draw_calls() const override { return draw_calls_; }

  // A window's screen keeps its pixels from one present to the next. Within `draw`, a Draw to the screen whose lists
  // look just as those of the last present's leaves the screen as it is, and so does one in which flat things only
  // drift, while they move, by less than `kDrift` from where the screen shows them. Returns whether the screen was
  // drawn.
  bool DrawToPresent(const std::function<void()>& draw);
  // In pixels: no more than a thing's place is rounded by when it is drawn.
  static constexpr float kDrift = 0.5f;
  // The screen's pixels are gone, as when the window is uncovered: the next present draws it whatever it shows.
  void LoseScreen();
  // Whether the screen keeps its pixels from one Draw to the next, as a back buffer does that is copied out rather than
  // swapped. Only what changed is then drawn again, straight onto it.
  void set_screen_kept(bool kept) { screen_kept_ = kept; }
  // Where the last present changed the screen, in its pixels from the lower left.
  std::span<const engine::Rect> screen_changes() const { return screen_changes_; }

  // How often pixels have been sent to the device.
  int uploads() const;
  // How many ways that views showed its meshes it keeps, which a camera that moves must not make grow.
  size_t views_kept() const;

 private:
  struct Context;

  Context& Open();
  void DrawOne(const engine::DrawList& list, StillPicture* still = nullptr, const engine::Rect* part = nullptr,
               bool again = false);
  bool Reaches(const engine::DrawList& list, const engine::DrawList::Solid& solid, const engine::Rect& part);
  bool Within(const engine::DrawList& list, const engine::DrawList::Solid& solid, std::span<const engine::Rect> rects);
  void NoteThings(const engine::DrawList& list, StillPicture* still, ChangedPixels& changed);

  std::function<void()> open_context_;
  std::optional<EdgeSmoothing> smoothing_;
  std::unique_ptr<Context> context_;
  RevisionShown shown_;
  ListLook presented_;  // What the screen shows, while it shows what the last present drew.
  ListLook drawn_;
  ListLook last_;  // What the last present was asked to draw, unless that is `presented_`.
  bool last_presented_ = false;
  bool presenting_ = false;
  bool screen_drawn_ = false;
  bool screen_kept_ = false;
  bool unpresented_ = false;  // Whether the screen was drawn since the last present, by a Draw outside one.
  std::vector<engine::Rect> screen_changes_;
  std::vector<engine::Rect> covers_;   // The interface's plain boxes, where the screen shows them as they are.
  std::vector<engine::Rect> blocked_;  // Where the meshes of the frame being drawn are not drawn.
  std::vector<engine::Rect> moved_pixels_;
  std::vector<engine::Rect> shown_parts_;  // What of the screen that frame lays, when it blocks any.
  int draw_calls_ = 0;
  int draw_calls_in_progress_ = 0;  // A texture's drawing counts here too, but the screen's alone is kept.
};

}  // namespace desktop
