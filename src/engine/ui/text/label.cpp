/*
 * Shows a text in stages, each remembered: translation, shaping into glyphs, and layout, once for
 * the rectangle and once for the preferred size. The translator's edition is part of the first two
 * keys, so a new translator makes labels work these out again when next read. The text itself is
 * in no key, so whatever changes it must clear what was remembered. Layouts depend on the glyphs
 * and are dropped when those are shaped anew.
 */
#include "engine/ui/text/label.h"

#include "engine/base/immortal.h"
#include "engine/reflect/describe.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/text_painting.h"

namespace engine {
namespace {

struct Translation {
  Label::Translator translator;
  Label::Translator follower;
  int edition = 0;
};

// The result of the last call, for as long as its key stays the same.
template <class Key, class Result>
class Memo {
 public:
  template <class Compute>
  const Result& Get(const Key& key, const Compute& compute) {
    // An empty key differs from any other, so the first call computes. The key is stored last: if
    // computing throws, the old pair still stands.
    if (key_ != key) {
      result_ = compute();
      key_ = key;
    }
    return result_;
  }
  // Drops only the key; the old result stays until the next Get.
  void Forget() { key_.reset(); }
  const Result& last() const { return result_; }

 private:
  std::optional<Key> key_;
  Result result_;
};

}  // namespace

struct Label::Cache {
  Memo<int, std::string> translated;
  Memo<std::tuple<int, bool, float>, std::vector<Glyph>> glyphs;
  Memo<TextFormat, TextLayout> shown;
  Memo<TextFormat, TextLayout> preferred;
};

REGISTER_COMPONENT(Label);

void Label::Describe(Description<Label>& d) {
  d.Extends<Graphic>();
  d.Property("text", &Label::text_, [](Label& self, std::string text) {
    self.text_ = std::move(text);
    *self.cache_ = {};
    self.AskForLayout();
  });
  d.Field("translate", &Label::translate_);
  d.Field("size", &Label::font_size);
  d.Field("align", &Label::align);
  d.Field("wrap", &Label::wrap);
  d.Field("shrink", &Label::shrink);
  d.Field("min_size", &Label::min_font_size);
  d.Field("line_spacing", &Label::line_spacing);
  d.Field("rich", &Label::rich);
  d.Field("outline", &Label::outline);
  d.Field("style", &Label::style);
  d.Shorthand("text");
}

void Label::SetTranslator(Translator translator, Translator follower) {
  Translation& translation = Immortal<Translation>();
  // The old edition is read while the new value is built, before the assignment replaces it.
  translation = {std::move(translator), std::move(follower), translation.edition + 1};
  LayOutAllAgain();
}

Label::Label() : cache_(std::make_unique<Cache>()) {
  color = kCocoa;
  blocks_pointer = false;
}

Label::~Label() = default;

const std::string& Label::text() const {
  const Translation& translation = Immortal<Translation>();
  if (text_.empty()) return text_;
  const Translator& through = translate_ ? translation.translator : translation.follower;
  // A text that code set in edition 1 is returned as it is during edition 1; from edition 2 it
  // goes through the follower, if there is one.
  if (!through || (!translate_ && set_in_edition_ == translation.edition)) return text_;
  return cache_->translated.Get(translation.edition, [&] { return through(text_); });
}

void Label::set_text(std::string text) {
  const int edition = Immortal<Translation>().edition;
  // The same text set under a newer edition must go on, to be marked as already in the new
  // language.
  if (text == text_ && !translate_ && set_in_edition_ == edition) return;
  text_ = std::move(text);
  translate_ = false;
  set_in_edition_ = edition;
  cache_->translated.Forget();
  cache_->glyphs.Forget();
  AskForLayout();
}

void Label::set_text_to_translate(std::string english) {
  if (english == text_ && translate_) return;
  text_ = std::move(english);
  translate_ = true;
  *cache_ = {};
}

Label::Cache& Label::Shaped() const {
  // Call this before reading `glyphs.last()`, which may otherwise belong to an earlier text or
  // size.
  cache_->glyphs.Get({Immortal<Translation>().edition, *rich, *font_size}, [&] {
    cache_->shown.Forget();
    cache_->preferred.Forget();
    return ShapeText(text(), rich, font_size);
  });
  return *cache_;
}

TextFormat Label::FormatIn(const Rect& area, bool may_shrink) const {
  // Without shrinking, the smallest size allowed is the font size itself.
  return {area, font_size, may_shrink ? min_font_size : *font_size, line_spacing, align, wrap};
}

Vec2 Label::preferred_size(float max_width) const {
  Cache& cache = Shaped();
  const TextFormat format = FormatIn({{0, 0}, {std::isinf(max_width) ? 0 : max_width, 0}}, false);
  return cache.preferred.Get(format, [&] { return LayOutText(cache.glyphs.last(), format); }).size;
}

const TextLayout& Label::layout() const {
  Cache& cache = Shaped();
  const TextFormat format = FormatIn(rect_transform().rect(), shrink);
  return cache.shown.Get(format, [&] { return LayOutText(cache.glyphs.last(), format); });
}

Vec2 Label::PointOf(size_t offset) const {
  // layout() comes first because it also renews the glyphs read next. An offset past the last
  // glyph picks the pen after it, so there must be one more pen than glyphs.
  const std::vector<Vec2>& pens = layout().pens;
  const std::vector<Glyph>& glyphs = cache_->glyphs.last();
  return pens[std::ranges::lower_bound(glyphs, offset, {}, &Glyph::offset) - glyphs.begin()];
}

size_t Label::OffsetNear(Vec2 local_point) const {
  const std::vector<Vec2>& pens = layout().pens;
  const std::vector<Glyph>& glyphs = cache_->glyphs.last();
  const auto line_then_column = [&](Vec2 pen) {
    // Pairs compare height first: a pen on the nearer line wins, however far along it is.
    return std::pair(std::abs(pen.y - local_point.y), std::abs(pen.x - local_point.x));
  };
  const size_t index = std::ranges::min_element(pens, {}, line_then_column) - pens.begin();
  // The pen after the last glyph stands for the end of the text.
  return index < glyphs.size() ? glyphs[index].offset : text().size();
}

void Label::Paint(Painter& painter) const {
  if (text_.empty()) return;
  TextDress dress = style ? *style : TextDress();
  // A style whose outline is fully transparent leaves the label's own in force.
  if (dress.outline.a == 0) dress.outline = outline;
  // Taken before the call below, since arguments have no fixed order and `last()` must see the
  // renewed glyphs.
  const TextLayout& placed = layout();
  PaintText(painter, cache_->glyphs.last(), placed, dress, color);
}

}  // namespace engine
