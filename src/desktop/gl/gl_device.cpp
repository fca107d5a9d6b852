#include "desktop/gl/gl_device.h"

#include <list>

#include "desktop/gl/flat_drawer.h"
#include "desktop/gl/kept_screen.h"
#include "desktop/gl/mesh_drawer.h"
#include "desktop/gl/smooth_surface.h"
#include "engine/base/scope_exit.h"
#include "engine/render/material.h"
#include "engine/render/mesh/geometry.h"
#include "engine/render/render_texture.h"

namespace desktop {
namespace {

using namespace engine;

constexpr size_t kSurfacesKept = 4;
// Past this share of the screen changed, the screen is drawn whole.
constexpr float kMostChanged = 0.5f;
// Rectangles of changes are drawn one by one once the box round them is this many times their area.
constexpr float kMostSpread = 1.5f;

float Area(const Rect& rect) { return rect.width() * rect.height(); }

Rect Bounds(std::span<const Rect> rects) {
  Rect bounds{Vec2(0), Vec2(0)};
  for (const Rect& rect : rects) {
    bounds = &rect == rects.data() ? rect : Rect{glm::min(bounds.min, rect.min), glm::max(bounds.max, rect.max)};
  }
  return bounds;
}

// What the screen's colour is stored as, when it is one that samples resolve into; otherwise 0. A screen with samples
// of its own, as a driver may force on, takes none resolved into it.
GLenum ScreenFormat() {
  GLint red = 0, green = 0, blue = 0, alpha = 0, sample_buffers = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sample_buffers);
  for (const auto& [channel, bits] : {std::pair{GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red},
                                      {GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE, &green},
                                      {GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, &blue},
                                      {GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha}}) {
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, channel, bits);
  }
  GLint encoding = GL_LINEAR;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING, &encoding);
  if (glGetError() != GL_NO_ERROR || sample_buffers != 0 || encoding != GL_LINEAR || red != 8 || green != 8 ||
      blue != 8)
    return 0;
  return alpha == 0 ? GL_RGB8 : alpha == 8 ? GL_RGBA8 : 0;
}

// Those smaller than this are of no use as covers.
constexpr float kSmallestCover = 64;

// Where the lists' flats of plain colour and no translucency are rectangles in their views: in the whole pixels that
// they cover, and joined where two share a side, as the quarters of a box's middle do.
void FindCovers(std::span<const DrawList> lists, std::vector<Rect>& covers) {
  covers.clear();
  const auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
  for (const DrawList& list : lists) {
    for (const DrawList::Flat& flat : list.flats()) {
      if (flat.texture || flat.kind != FlatKind::Picture || flat.vertex_count != 4) continue;
      const auto corners = std::span(list.vertices()).subspan(flat.first_vertex, flat.vertex_count);
      std::array<Vec2, 4> at;
      Rect bounds{Vec2(kInfinity), Vec2(-kInfinity)};
      bool plain = true;
      for (size_t i = 0; i < corners.size() && plain; ++i) {
        const std::optional<Vec2> pixel =
            PixelOf(list.view().world_to_clip, list.view().pixel_size, corners[i].position);
        plain = pixel && corners[i].color.a >= 1;
        at[i] = pixel.value_or(Vec2(0));
        bounds = {glm::min(bounds.min, at[i]), glm::max(bounds.max, at[i])};
      }
      const auto on_corner = [&](Vec2 point) {
        return (near(point.x, bounds.min.x) || near(point.x, bounds.max.x)) &&
               (near(point.y, bounds.min.y) || near(point.y, bounds.max.y));
      };
      if (plain && std::ranges::all_of(at, on_corner)) covers.push_back(bounds);
    }
  }
  const auto joined = [&](const Rect& a, const Rect& b) -> std::optional<Rect> {
    for (const int axis : {0, 1}) {
      const int other = 1 - axis;
      if (near(a.min[other], b.min[other]) && near(a.max[other], b.max[other]) &&
          (near(a.max[axis], b.min[axis]) || near(b.max[axis], a.min[axis]))) {
        return Rect{glm::min(a.min, b.min), glm::max(a.max, b.max)};
      }
    }
    return std::nullopt;
  };
  for (bool joins = true; joins;) {
    joins = false;
    for (size_t i = 0; i < covers.size(); ++i) {
      for (size_t j = i + 1; j < covers.size(); ++j) {
        const std::optional<Rect> both = joined(covers[i], covers[j]);
        if (!both) continue;
        covers[i] = *both;
        covers.erase(covers.begin() + static_cast<std::ptrdiff_t>(j--));
        joins = true;
      }
    }
  }
  for (Rect& cover : covers) cover = {glm::ceil(cover.min), glm::floor(cover.max)};
  std::erase_if(covers, [](const Rect& cover) { return std::min(cover.width(), cover.height()) < kSmallestCover; });
  // One within another, as a row on a window's panel, covers nothing more, and would only cut what lies round them
  // into more pieces.
  const auto within = [](const Rect& inner, const Rect& outer) {
    return glm::all(glm::greaterThanEqual(inner.min, outer.min)) && glm::all(glm::lessThanEqual(inner.max, outer.max));
  };
  for (size_t i = 0; i < covers.size();) {
    const bool inside = std::ranges::any_of(covers, [&](const Rect& other) {
      return &other != &covers[i] && within(covers[i], other) && (covers[i] != other || &other < &covers[i]);
    });
    if (inside) {
      covers.erase(covers.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void ClearTo(Color color) {
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

struct GlDevice::Context {
  GLuint FramebufferOf(const RenderTexture& texture) {
    glBindFramebuffer(GL_FRAMEBUFFER, texture_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures.Whole(&texture), 0);
    return texture_framebuffer;
  }

  SmoothSurface& SurfaceOf(glm::ivec2 size, GLenum format) {
    if (smoothing == EdgeSmoothing::Filter) format = GL_RGBA8;
    const auto found = std::ranges::find_if(
        surfaces, [&](const SmoothSurface& surface) { return surface.size() == size && surface.format() == format; });
    if (found != surfaces.end()) {
      surfaces.splice(surfaces.begin(), surfaces, found);
    } else {
      if (surfaces.size() == kSurfacesKept) surfaces.pop_back();
      surfaces.emplace_front(size, format, smoothing);
    }
    return surfaces.front();
  }

  TextureCache textures;
  FlatDrawer flats{textures};
  MeshDrawer meshes{textures};
  GlFramebuffer texture_framebuffer;
  std::list<SmoothSurface> surfaces;  // The last used first.
  std::optional<KeptScreen> kept_screen;
  // What the screen holds when it was last laid from a surface and keeps it: the surface, and the overlay picture laid
  // over it with its revision.
  struct Laid {
    const SmoothSurface* surface;
    const OverlayPicture* overlay;
    int overlay_revision;
    bool operator==(const Laid&) const = default;
  };
  std::optional<Laid> screen_laid;
  GLenum screen_format = ScreenFormat();
  EdgeSmoothing smoothing;
};

GlDevice::GlDevice(std::function<void()> open_context, std::optional<EdgeSmoothing> smoothing)
    : open_context_(std::move(open_context)),
      smoothing_(smoothing),
      shown_([this](const Geometry& geometry) { return Open().meshes.RevisionShown(geometry); }) {}
GlDevice::~GlDevice() = default;

GlDevice::Context& GlDevice::Open() {
  if (!context_) {
    open_context_();
    context_ = std::make_unique<Context>();
    context_->smoothing =
        smoothing_.value_or(EdgeSmoothingFor(reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    context_->meshes.HandOverBigMeshes(context_->smoothing == EdgeSmoothing::Filter);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
  }
  return *context_;
}

// Flat things smooth their own edges, so only the lists up to the last one with meshes pay for samples. Unless they are
// laid over what is there, the samples resolve straight into the target, which spares a copy of every pixel.
void GlDevice::Draw(std::span<const DrawList> lists, const RenderTexture* target) {
  if (lists.empty()) return;
  // Drawn outside a present, the screen holds what no present showed.
  const bool presents = !target && presenting_;
  // Meshes that only drift are held in presents alone; anything else draws them as they are.
  if (presents) {
    MeshDrawer& meshes = Open().meshes;
    meshes.BeginFollowing();
    for (const DrawList& list : lists) {
      for (const auto* solids : {&list.opaque(), &list.translucent()}) {
        for (const DrawList::Solid& solid : *solids) meshes.Follow(list, solid, kDrift);
      }
    }
    meshes.EndFollowing();
  } else if (context_) {
    context_->meshes.ReleaseHolds();
  }
  if (!target) {
    if (presents && drawn_.Describe(lists, shown_)) {
      // What drifts is shown where it was until it has drifted further or come to rest, when it is drawn where it is.
      const bool moves = !(drawn_ == (last_presented_ ? presented_ : last_));
      if (drawn_ == presented_ || (moves && drawn_.DriftsFrom(presented_, kDrift))) {
        std::swap(last_, drawn_);
        last_presented_ = false;
        return;
      }
    }
    presented_.Clear();
    screen_drawn_ = true;
  }
  Context& context = Open();
  context.textures.Tidy();
  context.meshes.Tidy();
  // Every texture that the lists read is brought up to date before anything of them is drawn. Under the software
  // driver, writing a texture that earlier drawing may still read ends there the part of the frame that the driver
  // holds, when that drawing is not yet done; and it fills a tile its quicker way, which rounds some pixels
  // otherwise, only where all that one part draws in the tile allows it. In the middle of a frame, the pixels would
  // follow how soon the driver's threads were done.
  for (const DrawList& list : lists) {
    context.flats.UploadTextures(list);
    context.meshes.UploadTextures(list);
  }
  draw_calls_in_progress_ = 0;
  blocked_.clear();

  const glm::ivec2 size = lists.front().view().pixel_size;
  const GLuint framebuffer = target ? context.FramebufferOf(*target) : 0;
  glViewport(0, 0, size.x, size.y);
  const Rect whole{{0, 0}, Vec2(size)};

  size_t sampled = lists.size();
  while (sampled > 0 && !lists[sampled - 1].has_meshes()) --sampled;
  const std::span<const DrawList> over = lists.subspan(sampled);
  bool overlay_shown = false;
  std::optional<std::span<const Rect>> drawn_only;  // Where the screen changed, when it was drawn only there.
  if (sampled > 0) {
    const bool overlays = !lists.front().background;
    const GLenum target_format = target ? GL_RGBA8 : context.screen_format;
    const bool resolves = !overlays && (target_format != 0 || context.smoothing == EdgeSmoothing::Filter);
    SmoothSurface& surface = context.SurfaceOf(size, resolves ? target_format : GL_RGBA8);
    StillPicture* still = overlays ? nullptr : surface.still_picture();
    ChangedPixels* changed = resolves ? surface.changed_pixels() : nullptr;
    OverlayPicture* overlay = resolves && !over.empty() ? surface.overlay_picture() : nullptr;
    overlay_shown = overlay && overlay->Shows(over, [&](const DrawList& list) { DrawOne(list); });
    if (changed) {
      changed->Begin();
      for (const DrawList& list : lists.first(sampled)) {
        NoteThings(list, &list == &lists.front() ? still : nullptr, *changed);
      }
      // Those not in the overlay picture are drawn over the meshes once they are laid on the target.
      if (!overlay_shown)
        std::ranges::for_each(over, [&](const DrawList& list) { NoteThings(list, nullptr, *changed); });
      surface.FindChanges();
    }
    // A screen that keeps the last frame that was laid from this surface, under the same overlay picture or none, is
    // drawn again only round what changed, when that is little of it.
    const Context::Laid laid{&surface, overlay_shown ? overlay : nullptr, overlay_shown ? overlay->revision() : 0};
    // Under an interface that stays just as the screen shows it, what changes under its plain boxes is not seen.
    covers_.clear();
    if (changed && !target && screen_kept_ && overlay_shown && context.screen_laid == laid) {
      FindCovers(over, covers_);
      changed->Hide(covers_);
    } else if (changed) {
      changed->Uncover();
    }
    std::optional<Rect> around;
    if (!target && screen_kept_ && changed && !changed->everything() && context.screen_laid == laid) {
      around = Bounds(changed->rects());
      if (Area(*around) > kMostChanged * size.x * size.y) around.reset();
    }
    // A frame drawn whole that keeps nothing for the next, as while the camera moves, draws and lays only what shows
    // round the interface's plain boxes, which the screen already shows over it. The meshes stop short of a box by the
    // filter's reach, so that what is smoothed round it is drawn.
    if (!around && !covers_.empty() && still && still->keeps_nothing()) {
      Outside(whole, covers_, shown_parts_);
      for (const Rect& cover : covers_) {
        const Rect inside = cover.Expanded(-ChangedPixels::kMargin);
        if (!inside.empty()) blocked_.push_back(inside);
      }
    }
    if (target && context.screen_laid && context.screen_laid->surface == &surface) context.screen_laid.reset();
    if (!target) context.screen_laid.reset();
    if (!target && screen_kept_) context.screen_laid = laid;

    if (around && changed->rects().empty()) {
      // What changed lies off the screen: the screen, the still picture and the smoothed frame stay as they are.
      drawn_only = changed->rects();
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer());
      if (overlays) ClearTo(kClear);
      // Each change is drawn within its own rectangle, with only the meshes that reach into it: the rest of the
      // surface holds the last frame, which is this one's there. Rectangles that fill most of the box round them are
      // drawn within the box, so that what reaches into several is not handed over for each. Otherwise only what
      // reaches into the view is drawn.
      std::span<const Rect> parts(&whole, 1);
      if (around) {
        float apart = 0;
        for (const Rect& rect : changed->rects()) apart += Area(rect);
        parts = Area(*around) < kMostSpread * apart ? std::span(&*around, 1) : changed->rects();
      }
      SetEnabled(GL_SCISSOR_TEST, around.has_value());
      for (const Rect& part : parts) {
        glScissor(RoundToInt(part.min.x), RoundToInt(part.min.y), RoundToInt(part.width()), RoundToInt(part.height()));
        for (const DrawList& list : lists.first(sampled)) {
          DrawOne(list, &list == &lists.front() ? still : nullptr, &part, &part != parts.data());
        }
      }
      glDisable(GL_SCISSOR_TEST);
      if (resolves && !blocked_.empty()) {
        draw_calls_in_progress_ += surface.ResolveInto(framebuffer, overlay_shown, false, std::span(shown_parts_));
        drawn_only = shown_parts_;
      } else if (resolves) {
        draw_calls_in_progress_ += surface.ResolveInto(framebuffer, overlay_shown, around.has_value());
        if (around) drawn_only = changed->rects();
      } else {
        surface.LayOn(framebuffer, overlays);
        ++draw_calls_in_progress_;
      }
    }
  } else if (!target) {
    context.screen_laid.reset();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  const bool screen_of_flats =
      sampled == 0 && !target && lists.front().background && context.smoothing == EdgeSmoothing::Filter;
  if (screen_of_flats) {
    if (!context.kept_screen || context.kept_screen->size() != size) context.kept_screen.emplace(size);
    const auto draw = [&](const DrawList& list, std::span<const DrawList::Flat> flats) {
      glDisable(GL_DEPTH_TEST);
      if (list.background) ClearTo(*list.background);
      draw_calls_in_progress_ += context.flats.Draw(list, flats);
    };
    draw_calls_in_progress_ += context.kept_screen->Draw(over, framebuffer, screen_kept_, draw);
    screen_changes_.assign(context.kept_screen->changes().begin(), context.kept_screen->changes().end());
  } else {
    if (!overlay_shown) {
      for (const Rect& rect : drawn_only ? *drawn_only : std::span(&whole, 1)) {
        SetEnabled(GL_SCISSOR_TEST, drawn_only.has_value());
        glScissor(RoundToInt(rect.min.x), RoundToInt(rect.min.y), RoundToInt(rect.width()), RoundToInt(rect.height()));
        for (const DrawList& list : over) DrawOne(list);
      }
      glDisable(GL_SCISSOR_TEST);
    }
    if (!target && context.kept_screen) context.kept_screen->Forget();
    if (drawn_only) {
      screen_changes_.assign(drawn_only->begin(), drawn_only->end());
    } else {
      screen_changes_.assign(1, whole);
    }
  }
  if (!target) {
    draw_calls_ = draw_calls_in_progress_;
    // What a Draw outside a present put on the screen is shown with the next present's changes.
    if (std::exchange(unpresented_, !presenting_)) screen_changes_.assign(1, whole);
    screen_drawn_ = !screen_changes_.empty();
  }
  if (presents) std::swap(drawn_, presented_);
  if (!target) last_presented_ = presents;
}

void GlDevice::LoseScreen() {
  presented_.Clear();
  if (context_) context_->screen_laid.reset();
  if (context_ && context_->kept_screen) context_->kept_screen->Forget();
}

bool GlDevice::DrawToPresent(const std::function<void()>& draw) {
  presenting_ = true;
  screen_drawn_ = false;
  const ScopeExit after([&] { presenting_ = false; });
  draw();
  return screen_drawn_;
}

// With a still picture, the list starts from it, or starts from it `again` in another part of the same frame. Within
// `part`, only the meshes that reach into it are drawn.
void GlDevice::DrawOne(const DrawList& list, StillPicture* still, const Rect* part, bool again) {
  SetEnabled(GL_DEPTH_TEST, list.has_meshes());
  glDepthMask(true);
  const auto clear = [&] {
    if (list.background) ClearTo(*list.background);
    if (!list.has_meshes()) return;
    glClear(GL_DEPTH_BUFFER_BIT);
    // What is blocked is as near as can be, so that no mesh fills a pixel of it.
    if (blocked_.empty()) return;
    glEnable(GL_SCISSOR_TEST);
    glClearDepthf(0);
    for (const Rect& rect : blocked_) {
      glScissor(RoundToInt(rect.min.x), RoundToInt(rect.min.y), RoundToInt(rect.width()), RoundToInt(rect.height()));
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    glClearDepthf(1);
    glDisable(GL_SCISSOR_TEST);
  };
  const auto draw = [&](const DrawList::Solid& solid, bool) {
    if (part && !Reaches(list, solid, *part)) return;
    if (!blocked_.empty() && Within(list, solid, blocked_)) return;
    draw_calls_in_progress_ += context_->meshes.Draw(list, solid, part);
  };
  const auto may_meet = [&](const DrawList::Solid& one, const DrawList::Solid& other) {
    const std::optional<Rect> pixels = context_->meshes.PixelsOf(list, one);
    return !pixels || Reaches(list, other, *pixels);
  };
  if (still && again) {
    still->DrawOpaqueAgain(list, draw, may_meet);
  } else if (still) {
    still->DrawOpaque(list, clear, draw, may_meet);
  } else {
    clear();
    for (const DrawList::Solid& solid : list.opaque()) draw(solid, false);
  }

  size_t drawn = 0;
  const auto draw_flats_up_to = [&](size_t end) {
    draw_calls_in_progress_ += context_->flats.Draw(list, std::span(list.flats()).subspan(drawn, end - drawn));
    drawn = end;
  };
  for (const DrawList::Solid& solid : list.translucent()) {
    draw_flats_up_to(solid.flats_before);
    draw(solid, false);
  }
  draw_flats_up_to(list.flats().size());
}

// Whether the mesh may draw any pixel of `part`, as the list's view shows it.
bool GlDevice::Reaches(const DrawList& list, const DrawList::Solid& solid, const Rect& part) {
  const std::optional<Rect> pixels = context_->meshes.PixelsOf(list, solid);
  return !pixels || pixels->Expanded(1).Overlaps(part);
}

// Whether all that the mesh may draw lies within one of `rects`, as the list's view shows it.
bool GlDevice::Within(const DrawList& list, const DrawList::Solid& solid, std::span<const Rect> rects) {
  const std::optional<Rect> pixels = context_->meshes.PixelsOf(list, solid);
  if (!pixels) return false;
  const Rect around = pixels->Expanded(1);
  return std::ranges::any_of(rects, [&](const Rect& rect) {
    return glm::all(glm::greaterThanEqual(around.min, rect.min)) && glm::all(glm::lessThanEqual(around.max, rect.max));
  });
}

// Tells `changed` what DrawOne will draw over what the surface starts from, in the order that it draws it. With a
// still picture, plans how the list is drawn from it.
void GlDevice::NoteThings(const DrawList& list, StillPicture* still, ChangedPixels& changed) {
  const uint64_t scene = PrintOfView(list);
  MeshDrawer& meshes = context_->meshes;
  // A mesh sent anew since the last frame, with nothing else of it changed, changed only round what of it moved.
  const auto note = [&](const DrawList::Solid& solid, uint64_t print) {
    changed.Add(Joined(print, scene), meshes.PixelsOf(list, solid).value_or(changed.whole()), solid.geometry);
    const std::optional<uint64_t> from = meshes.MovedFrom(*solid.geometry);
    if (!from || print == 0 || !meshes.MovedPixels(list, solid, moved_pixels_)) return;
    const uint64_t was = PrintOf(solid, [&](const Geometry&) { return *from; });
    changed.AddMoved(Joined(was, scene), moved_pixels_);
  };
  const std::vector<DrawList::Solid>& opaque = list.opaque();
  if (still) {
    still->Plan(list, shown_);
    for (size_t i = 0; i < opaque.size(); ++i) {
      if (!still->InPicture(i)) note(opaque[i], still->PrintOfOpaque(i));
    }
  } else {
    if (list.background) changed.AddEverything();
    for (const DrawList::Solid& solid : opaque) note(solid, PrintOf(solid, shown_));
  }

  size_t noted = 0;
  const auto note_flats_up_to = [&](size_t end) {
    for (const DrawList::Flat& flat : std::span(list.flats()).subspan(noted, end - noted)) {
      const auto polygon = std::span(list.vertices()).subspan(flat.first_vertex, flat.vertex_count);
      changed.Add(Joined(PrintOf(list, flat), scene), list.view(),
                  polygon | std::views::transform(&FlatVertex::position));
    }
    noted = end;
  };
  for (const DrawList::Solid& solid : list.translucent()) {
    note_flats_up_to(solid.flats_before);
    note(solid, PrintOf(solid, shown_));
  }
  note_flats_up_to(list.flats().size());
}

std::string GlDevice::ReadPixels(const RenderTexture& source) {
  glBindFramebuffer(GL_FRAMEBUFFER, Open().FramebufferOf(source));
  std::string pixels(source.pixels().size(), '\0');
  glReadPixels(0, 0, source.width(), source.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

int GlDevice::uploads() const { return context_ ? context_->textures.uploads() : 0; }

size_t GlDevice::views_kept() const { return context_ ? context_->meshes.ViewsKept() : 0; }

}  // namespace desktop
