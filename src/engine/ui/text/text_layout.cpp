#include "engine/ui/text/text_layout.h"

namespace engine {
namespace {

constexpr float kLineHeight = 1.25f;
constexpr float kShrinkStep = 0.96f;
constexpr float kTolerance = 0.05f;  // A rectangle that was fitted to its text must hold it in spite of rounding.

// Lengths are fractions of the font size.
struct Line {
  size_t begin = 0;
  size_t end = 0;
  float width = 0;  // Without the blanks at its end.
  float height = kLineHeight;
  bool splits_word = false;
};

bool IsCyrillic(char32_t letter) { return letter >= U'\u0400' && letter <= U'\u04FF'; }

// A Russian word of one letter, such as "в" or "и", is set with the word after it rather than left at a line's end, as
// Russian type is set. The gap before it still breaks.
bool EndsAOneLetterWord(std::span<const Glyph> glyphs, size_t gap) {
  return gap >= 2 && IsCyrillic(glyphs[gap - 1].letter) && glyphs[gap - 2].is_blank();
}

bool IsDigit(char32_t letter) { return letter >= U'0' && letter <= U'9'; }

bool IsLetter(char32_t letter) {
  return (letter >= U'a' && letter <= U'z') || (letter >= U'A' && letter <= U'Z') || IsCyrillic(letter);
}

// A number is set with the word after it, as a count is with its unit in both languages: "2 дня", "5 minutes".
bool JoinsANumberToItsWord(std::span<const Glyph> glyphs, size_t gap) {
  return gap >= 1 && gap + 1 < glyphs.size() && IsDigit(glyphs[gap - 1].letter) && IsLetter(glyphs[gap + 1].letter);
}

Line NextLine(std::span<const Glyph> glyphs, size_t begin, float max_width) {
  Line line{.begin = begin, .end = begin};
  std::optional<Line> at_last_gap;
  float pen = 0;
  for (const Glyph& glyph : glyphs.subspan(begin)) {
    pen += glyph.advance + (line.end == begin ? 0 : glyph.kerning);
    if (!glyph.is_blank()) {
      if (pen > max_width && line.end > begin) {
        line.splits_word = true;
        return at_last_gap.value_or(line);
      }
      line.width = pen;
      line.height = std::max(line.height, kLineHeight * glyph.markup.scale);
    }
    ++line.end;
    if (glyph.letter == '\n') break;
    const size_t gap = line.end - 1;
    const bool keeps_its_word =
        glyph.letter == ' ' && at_last_gap && (EndsAOneLetterWord(glyphs, gap) || JoinsANumberToItsWord(glyphs, gap));
    if ((glyph.letter == ' ' || glyph.letter == '-') && !keeps_its_word) at_last_gap = line;
  }
  return line;
}

struct Paragraph {
  Paragraph(std::span<const Glyph> glyphs, float max_width, float line_spacing) {
    do {
      lines.push_back(NextLine(glyphs, lines.empty() ? 0 : lines.back().end, max_width));
    } while (lines.back().end < glyphs.size());
    if (!glyphs.empty() && glyphs.back().letter == '\n') lines.push_back({glyphs.size(), glyphs.size()});

    for (const Line& line : lines) {
      size.x = std::max(size.x, line.width);
      size.y += line.height * (&line == &lines.back() ? 1 : line_spacing);
    }
  }

  bool Fits(Vec2 room) const {
    return size.x <= room.x && size.y <= room.y && std::ranges::none_of(lines, &Line::splits_word);
  }

  std::vector<Line> lines;
  Vec2 size{0, 0};
};

TextLayout Place(std::span<const Glyph> glyphs, const Paragraph& paragraph, float font_size, const TextFormat& format) {
  TextLayout layout{.font_size = font_size, .size = paragraph.size * font_size};
  const Vec2 fraction = FractionOf(format.align);
  const Vec2 anchor = format.area.min + format.area.size() * fraction;
  float top = anchor.y + layout.size.y * (1 - fraction.y);
  Vec2 pen(0);
  for (const Line& line : paragraph.lines) {
    pen = {anchor.x - line.width * font_size * fraction.x, top - line.height * font_size / 2};
    for (size_t i = line.begin; i < line.end; ++i) {
      if (i > line.begin) pen.x += glyphs[i].kerning * font_size;
      layout.pens.push_back(pen);
      pen.x += glyphs[i].advance * font_size;
    }
    top -= line.height * font_size * format.line_spacing;
  }
  layout.pens.push_back(pen);
  return layout;
}

}  // namespace

TextLayout LayOutText(std::span<const Glyph> glyphs, const TextFormat& format) {
  const Vec2 size = format.area.size();
  const Vec2 room(size.x > 0 ? size.x + kTolerance : kInfinity, size.y > 0 ? size.y + kTolerance : kInfinity);
  const float smallest = std::max(format.min_font_size, 0.01f);
  for (float font_size = format.font_size;; font_size = std::max(font_size * kShrinkStep, smallest)) {
    const Paragraph paragraph(glyphs, format.wrap ? room.x / font_size : kInfinity, format.line_spacing);
    if (!(font_size > smallest) || paragraph.Fits(room / font_size)) return Place(glyphs, paragraph, font_size, format);
  }
}

}  // namespace engine
