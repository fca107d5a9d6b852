// A text in its rectangle: UTF-8 with emoji, wrapped, and shrunk until it fits.
// It knows the tags <color=#RRGGBB>, <size=40> or <size=80%>, <b>, <i> and <br>; any other is shown as it stands.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/alignment.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/text/text_style.h"

namespace engine {

struct TextFormat;
struct TextLayout;

class Label : public Graphic {
 public:
  static constexpr Color kCocoa = Color::FromHex(0x5A3A28);

  static void Describe(Description<Label>& d);

  // Texts that templates give are shown through the translator. Set it again when the language changes, and every
  // label follows. A text that code set, already translated, is shown as it was set until the next change, and from
  // then on through the follower, which is given the text as it was set and answers it in the new language.
  using Translator = std::function<std::string(const std::string&)>;
  static void SetTranslator(Translator translator, Translator follower = {});

  Label();
  ~Label() override;

  // As shown.
  const std::string& text() const;
  void set_text(std::string text);
  // A fixed text of the code, which is then shown as a template's text is: through the translator, and again whenever
  // it changes. The packer checks that each literal given here is translated.
  void set_text_to_translate(std::string english);

  // At the full font size.
  Vec2 preferred_size(float max_width = kInfinity) const;
  // As it stands in the rectangle now.
  const TextLayout& layout() const;
  // Between a byte offset in the text and the point before that character, halfway up its line.
  Vec2 PointOf(size_t offset) const;
  size_t OffsetNear(Vec2 local_point) const;

  std::optional<Vec2> PreferredSize(float max_width) const override { return preferred_size(max_width); }
  void Paint(Painter& painter) const override;

  // What it asks for, as a size fitter or an input field reads it.
  LayoutInput<float> font_size{this, 28};
  LayoutInput<Align> align{this, Align::Center};
  LayoutInput<bool> wrap{this, true};
  LayoutInput<float> line_spacing{this, 1};
  LayoutInput<bool> rich{this, true};
  // How it fits its rectangle, which only its own picture reads.
  bool shrink = true;
  float min_font_size = 10;
  Color outline = kClear;  // Unless the style has one.
  Ref<TextStyle> style;

 private:
  struct Cache;

  Cache& Shaped() const;
  TextFormat FormatIn(const Rect& area, bool may_shrink) const;

  std::string text_;
  LayoutInput<bool> translate_{this, true};
  int set_in_edition_ = 0;  // Of the translator, when code set the text.
  std::unique_ptr<Cache> cache_;
};

}  // namespace engine
