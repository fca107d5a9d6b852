/*
 * Walks a text character by character and makes a glyph for each one that is outside a recognised
 * tag, plus a line break for a br tag. Other recognised tags leave no glyph: they change a stack
 * of open tags, whose merged markup goes to the characters that follow. Anything else in angle
 * brackets is shown as typed. Kerning comes last, when the glyphs on both sides of a removed tag
 * have become neighbours.
 */
#include "engine/ui/text/rich_text.h"

#include <charconv>

#include "engine/assets/assets.h"
#include "engine/services/service.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/utf8.h"

namespace engine {
namespace {

constexpr float kEmojiAdvance = 1.25f;
constexpr std::string_view kEmojiSelector = "\uFE0F";

constexpr std::pair<std::string_view, uint32_t> kNamedColors[] = {
    {"white", 0xFFFFFF}, {"black", 0x000000},  {"red", 0xE8483F},    {"green", 0x4C9E2F},
    {"blue", 0x2F8FCB},  {"yellow", 0xFFD23F}, {"orange", 0xF07B32},
};

std::optional<Color> ParseColor(std::string_view text) {
  for (const auto& [name, rgb] : kNamedColors) {
    if (text == name) return Color::FromHex(rgb);
  }
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  uint32_t bits = 0;
  // The parser stops at the first character that is no hex digit, so anything short of the end
  // rejects the whole value.
  if (std::from_chars(text.begin() + 1, text.end(), bits, 16).ptr != text.end()) return std::nullopt;
  // With eight digits the last two are the alpha: #FF000080 gives the color 0xFF0000 and the alpha
  // 128 / 255, about 0.5.
  return text.size() == 7 ? Color::FromHex(bits) : Color::FromHex(bits >> 8).WithAlpha((bits & 255) / 255.0f);
}

std::optional<float> ParseScale(std::string_view text, float font_size) {
  int number = 0;
  const std::string_view unit(std::from_chars(text.begin(), text.end(), number).ptr, text.end());
  // The number stays 0 when the text is empty, has no leading digits or overflows, so this one
  // test rejects all three. A fraction such as 1.5 leaves ".5" as its unit and fails too.
  if (number <= 0 || (!unit.empty() && unit != "%")) return std::nullopt;
  // At a font size of 32, both "48" and "150%" give 1.5.
  return number / (unit.empty() ? font_size : 100);
}

// The tags that are open. They may close in any order.
class TagStack {
 public:
  explicit TagStack(float font_size) : font_size_(font_size) {}

  // Takes what stands between the angle brackets. False when that is no tag of ours.
  bool Apply(std::string_view tag) {
    if (tag.starts_with('/')) return Close(tag.substr(1));
    const std::string_view name = tag.substr(0, tag.find('='));
    Markup change = {.bold = tag == "b", .italic = tag == "i"};
    // The min keeps substr within range for a tag without "=": for "b" it starts at 1, the end,
    // and the value is empty.
    const std::string_view value = tag.substr(std::min(name.size() + 1, tag.size()));
    const std::optional<float> scale = name == "size" ? ParseScale(value, font_size_) : std::nullopt;
    if (name == "color") change.color = ParseColor(value);
    if (!change.bold && !change.italic && !change.color && !scale) return false;
    change.scale = scale.value_or(1);
    // The name is a view into the shaped text, so that text must outlive the stack.
    open_.emplace_back(name, change);
    return true;
  }

  Markup markup() const {
    Markup all;
    for (const auto& [name, change] : open_) {
      if (change.color) all.color = change.color;
      // Only a size tag may set the scale, as the others carry 1 and would undo it. An inner size
      // replaces the outer one: 50% inside 200% gives 0.5, not 1.
      if (name == "size") all.scale = change.scale;
      all.bold |= change.bold;
      all.italic |= change.italic;
    }
    return all;
  }

 private:
  using OpenTag = std::pair<std::string_view, Markup>;

  bool Close(std::string_view name) {
    const auto found = std::ranges::find(open_.rbegin(), open_.rend(), name, &OpenTag::first);
    if (found == open_.rend()) return false;
    // A reverse iterator's base is one element further on, hence the step before converting. The
    // latest tag of that name goes, and those opened after it stay open.
    open_.erase(std::next(found).base());
    return true;
  }

  float font_size_;
  std::vector<OpenTag> open_;
};

// Players type what they like, so a character that no font has is no error.
Ref<Asset> FindEmoji(std::string_view character) {
  try {
    return Assets::LoadAny("emoji/" + std::string(character));
  } catch (const std::exception&) {
    return nullptr;
  }
}

Glyph GlyphOf(const Character& character, const Markup& markup) {
  Glyph glyph{.letter = character.first, .offset = character.offset, .markup = markup};
  // The pair of carriage return and line feed is one character that starts with a control code and
  // ends in a line feed, so it makes a single break. A tab becomes a blank.
  if (character.is_control()) glyph.letter = character.is_line_break() ? '\n' : ' ';
  if (glyph.letter == '\n') return glyph;

  Font& font = Service<Font>();
  // The selector asks for the picture even when the font has the first code point. If no sprite is
  // found, the question mark is what gets measured and drawn.
  if (!font.Has(glyph.letter) || character.bytes.find(kEmojiSelector) != std::string_view::npos) {
    glyph.emoji = FindEmoji(character.bytes);
    glyph.letter = '?';
  }
  glyph.advance = (glyph.emoji ? kEmojiAdvance : font.Advance(glyph.letter)) * markup.scale;
  return glyph;
}

// What stands between the angle brackets that open there; empty when none do.
std::string_view TagAt(std::string_view text, size_t offset) {
  const size_t end = text[offset] == '<' ? text.find('>', offset) : std::string_view::npos;
  // In "1 < 2 <b>" the first bracket yields " 2 <b", which is no tag, so that bracket is shown and
  // the second one still gets its turn.
  return end == std::string_view::npos ? "" : text.substr(offset + 1, end - offset - 1);
}

void Kern(std::vector<Glyph>& glyphs) {
  const auto is_letter = [](const Glyph& glyph) { return !glyph.emoji && !glyph.is_blank(); };
  for (size_t i = 1; i < glyphs.size(); ++i) {
    if (!is_letter(glyphs[i - 1]) || !is_letter(glyphs[i])) continue;
    glyphs[i].kerning = Service<Font>().Kerning(glyphs[i - 1].letter, glyphs[i].letter) * glyphs[i].markup.scale;
  }
}

}  // namespace

std::vector<Glyph> ShapeText(std::string_view text, bool rich, float font_size) {
  std::vector<Glyph> glyphs;
  TagStack tags(font_size);
  size_t end_of_tag = 0;
  for (const Character& character : SplitCharacters(text)) {
    if (character.offset < end_of_tag) continue;
    const std::string_view tag = rich ? TagAt(text, character.offset) : "";
    if (tag == "br") glyphs.push_back({.letter = '\n', .offset = character.offset});
    if (tag == "br" || tags.Apply(tag)) {
      // The 2 counts the brackets: a b tag at offset 4 ends at 7, and the characters at 4, 5 and 6
      // are passed over.
      end_of_tag = character.offset + tag.size() + 2;
    } else {
      glyphs.push_back(GlyphOf(character, tags.markup()));
    }
  }
  Kern(glyphs);
  return glyphs;
}

}  // namespace engine
