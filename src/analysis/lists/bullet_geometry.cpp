/*
 * Measures where a line's marker and text stand and decides from characters, fonts and blanks
 * whether the marker can be a bullet. Extraction fills one geometry record per line, and the
 * identity and safety tests work on that record alone, with glyph coverage looked up only for a
 * letter O. A second group of functions checks finished lists, comparing the extent of each marker
 * object with the left edge of its item's text and the container.
 */
#include "analysis/lists/bullet_geometry.h"

#include <algorithm>
#include <cstddef>
#include <cwctype>

#include "analysis/lists/bullet_glyph_coverage.h"
#include "analysis/lists/list_fonts.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// A marker 10 high gets 1.2. Heights below 6.25 end at the minimum and heights above 12.5 at the
// maximum.
constexpr float kToleranceFactor = 0.12f;
constexpr float kMinTolerance = 0.75f;
constexpr float kMaxTolerance = 1.5f;

bool is_letter_o(std::uint32_t cp) { return cp == 'O' || cp == 'o'; }

// The ASCII letter O in a text font: safe unless its installed face lacks the glyph.
bool safe_letter_o(const BulletBodyGeom& g) {
  // Without a usable font name there is nothing to look up, so the letter passes. A font with no
  // installed face passes below as well, because only a proven gap counts against it.
  if (g.marker_font.empty() || utils::NormalizeFontNameForList(g.marker_font).empty()) return true;
  return marker_glyph_coverage(g.marker_font, g.marker.code_point) != GlyphCoverageVerdict::kMissing;
}

// The marker is set apart from its body by its font.
bool differs_by_font(const BulletBodyGeom& g, bool symbol_font) {
  // With nothing known about the marker's font, a known body font is enough to tell the two apart.
  if (g.marker_font.empty() && g.marker_font_key.empty()) return !g.body_font.empty() || !g.body_font_key.empty();
  if (symbol_font) return true;
  // Different keys settle it, but equal or absent keys still leave the decision to the normalised
  // names.
  if (!g.marker_font_key.empty() && !g.body_font_key.empty() && g.marker_font_key != g.body_font_key) return true;
  const std::string marker = utils::NormalizeFontNameForList(g.marker_font);
  const std::string body = utils::NormalizeFontNameForList(g.body_font);
  return !marker.empty() && !body.empty() && marker != body;
}

bool general_rule(const BulletBodyGeom& g, bool symbol_font, const utils::NumberingOptions* options) {
  const std::uint32_t c = g.marker.code_point;
  // The single-line rule goes first, so a character it accepts is not turned away by the delimiter
  // and script tests below.
  if (utils::IsSafeSingleLineUnorderedBullet(c, g.marker_font, options)) return true;
  if (utils::IsPairedDelimiterCodepoint(c) || utils::IsTextualScriptCodepoint(c)) return false;
  return differs_by_font(g, symbol_font);
}

// Estimates text width in units of the font size: characters of one or two bytes count 0.5, longer
// ones 1. "(1)" gives 1.5 and one three-byte character gives 1.
float utf8_width_units(const std::string& text) {
  float units = 0.0f;
  std::size_t p = 0;
  while (p < text.size()) {
    const auto lead = static_cast<unsigned char>(text[p]);
    const std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // A stray continuation byte or a sequence cut off by the end of the text adds no width and is
    // passed one byte at a time, so the loop always advances.
    if (n == 0 || p + n > text.size()) {
      ++p;
      continue;
    }
    units += n <= 2 ? 0.5f : 1.0f;
    p += n;
  }
  return units;
}

// Takes the first span with characters and a positive size, then the size of the item's level,
// then 12. Level sizes are in half points, so 24 becomes 12. The caller must pass an index that
// exists in marker_objects.
float marker_font_size(const ListObject& list, std::size_t item) {
  for (const TextLine& line : list.marker_objects[item].lines) {
    for (const TextSpan& span : line.spans) {
      if (!span.chars.empty() && span.style.font_size > 0.0f) return span.style.font_size;
    }
  }
  const int level = item < list.items.size() ? std::max(list.items[item].level, 0) : 0;
  if (level < static_cast<int>(list.numbering.levels.size())) {
    const float half_points = list.numbering.levels[static_cast<std::size_t>(level)].size_half_points;
    if (half_points > 0.0f) return half_points / 2.0f;
  }
  return 12.0f;
}

bool is_enclosed_decimal(const ListObject& list, std::size_t item) {
  if (item >= list.items.size()) return false;
  const LevelNumFmt format = list.items[item].num_fmt;
  return format == LevelNumFmt::kDecimalFullWidth || format == LevelNumFmt::kDecimalEnclosedFullstop ||
         format == LevelNumFmt::kDecimalEnclosedParen;
}

// The body's left edge: its first valid line box, else its own box; none passes the item.
bool body_left(const TextObject& body, float& left) {
  for (const TextLine& line : body.lines) {
    if (line.rect.valid()) {
      left = line.rect.left;
      return true;
    }
  }
  if (!body.rect.valid()) return false;
  left = body.rect.left;
  return true;
}

bool marker_before_body(const ListObject& list, std::size_t item, const Rect& container) {
  float right = 0.0f;
  float left = 0.0f;
  bool trailing_blank = false;
  // A marker object without boxed glyphs has no position to judge, so the item passes, as do items
  // whose body has no valid box.
  if (!GetListMarkerGeometry(list.marker_objects[item], right, left, trailing_blank)) return true;
  if (container.valid() && container.left > left) return false;
  float body = 0.0f;
  if (!body_left(list.item_objects[item], body)) return true;
  if (right > body) return false;
  // Other formats need only end before the body; an enclosed decimal followed by a boxed blank
  // already has its gap.
  if (!is_enclosed_decimal(list, item) || trailing_blank) return true;
  if (body - right < 3.0f) return false;
  const float width = marker_font_size(list, item) * utf8_width_units(list.marker_objects[item].get_text(false));
  // The distance from marker start to body must be at least half the estimated marker width. "(1)"
  // at size 12 is 18 wide, so a distance of 8 is 44 percent and fails, while 9 passes.
  return !(width > 0.0f && body - left > 0.0f && (body - left) / width * 100.0f < 50.0f);
}

}  // namespace

bool is_list_blank(std::uint32_t cp) { return cp == 9 || cp == 32 || cp == 0x3000; }

bool is_list_control(std::uint32_t cp) { return cp < 32 || cp == 127 || (cp >= 128 && cp <= 159); }

bool is_ascii_alnum(std::uint32_t cp) {
  return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
}

bool is_list_dash(std::uint32_t cp) {
  return (cp >= 0x2010 && cp <= 0x2015) || cp == 0x2D || cp == 0x2212 || cp == 0xFF0D;
}

// The ideographic space is tested by hand because iswspace depends on the current locale.
bool is_list_ink(std::uint32_t cp) { return cp != 0 && cp != 0x3000 && std::iswspace(static_cast<wint_t>(cp)) == 0; }

float bullet_alignment_tolerance(const Char& marker) {
  // A marker without a valid box has height 0 and so gets the minimum tolerance.
  const float height = marker.box.valid() ? marker.box.bottom - marker.box.top : 0.0f;
  return std::clamp(height * kToleranceFactor, kMinTolerance, kMaxTolerance);
}

bool ExtractBulletBodyGeom(const TextLine& line, BulletBodyGeom& g) {
  // The record is reset first, so a reused one carries nothing over from an earlier line.
  g = BulletBodyGeom{};
  bool found = false;
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (!found) {
        if (is_list_blank(c.code_point) || is_list_control(c.code_point)) continue;
        g.marker = c;
        g.marker_x = c.origin.x;
        g.marker_right = c.box.right;
        g.marker_font = span.style.font_family;
        g.marker_font_key = span.source_font_identity;
        found = true;
      } else if (is_list_blank(c.code_point)) {
        // A tab is also a control character, so the blank test must come before the control test
        // for a tab to count as a gap. The function returns at the first body character, so later
        // blanks cannot set this flag.
        g.gap_after_marker = true;
      } else if (!is_list_control(c.code_point)) {
        g.has_body = true;
        g.body_x = c.origin.x;
        g.body_font = span.style.font_family;
        g.body_font_key = span.source_font_identity;
        return true;
      }
    }
  }
  // A marker with no text after it still returns true; has_body stays false and body_x keeps 0, so
  // callers must check has_body first.
  return found;
}

bool SameBulletIdentity(const BulletBodyGeom& a, const BulletBodyGeom& b) {
  if (a.marker.code_point != b.marker.code_point || a.gap_after_marker != b.gap_after_marker) return false;
  if (!a.marker_font_key.empty() && !b.marker_font_key.empty()) return a.marker_font_key == b.marker_font_key;
  const std::string fa = utils::NormalizeFontNameForList(a.marker_font);
  const std::string fb = utils::NormalizeFontNameForList(b.marker_font);
  if (!fa.empty() && !fb.empty()) return fa == fb;
  // Fonts that cannot be compared do not separate two bullets whose character and gap agree.
  return true;
}

bool IsSafeMultiLineBulletCandidate(const BulletBodyGeom& g, const utils::NumberingOptions* options) {
  const std::uint32_t c = g.marker.code_point;
  if (c == 0) return false;
  const bool symbol_font = utils::IsSymbolFontForList(g.marker_font);
  if (c <= 0x7F) {
    // ASCII characters also occur as plain text, so one directly followed by its text, as in "-5",
    // is refused.
    if (!g.gap_after_marker) return false;
    if (is_ascii_alnum(c) && symbol_font) {
      const std::string body = utils::NormalizeFontNameForList(g.body_font);
      // A letter or digit in the same symbol font as its body is part of the run, not a bullet
      // before it.
      if (!body.empty() && body == utils::NormalizeFontNameForList(g.marker_font)) return false;
    } else if (is_ascii_alnum(c)) {
      // In a text font, O and o are the only letters or digits that can be bullets.
      return is_letter_o(c) && safe_letter_o(g);
    }
  }
  return general_rule(g, symbol_font, options);
}

bool GetListMarkerGeometry(const TextObject& marker, float& right, float& left, bool& trailing_blank) {
  right = 0.0f;
  left = 0.0f;
  trailing_blank = false;
  bool taken = false;
  for (const TextLine& line : marker.lines) {
    for (const TextSpan& span : line.spans) {
      for (const Char& c : span.chars) {
        if (is_list_blank(c.code_point)) {
          if (taken && c.box.valid()) trailing_blank = true;
          continue;
        }
        if (!c.box.valid()) continue;
        right = taken ? std::max(right, c.box.right) : c.box.right;
        left = taken ? std::min(left, c.box.left) : c.box.left;
        taken = true;
        // Each further glyph clears the flag, so only a blank after the last glyph leaves it set.
        trailing_blank = false;
      }
    }
  }
  return taken;
}

bool HasListMarkerBeforeBodyColumn(const ListObject& list, const Rect& container) {
  // Only indices present in both lists are compared; with no pairs the result is true.
  const std::size_t count = std::min(list.marker_objects.size(), list.item_objects.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (!marker_before_body(list, i, container)) return false;
  }
  return true;
}

}  // namespace morvent::core
