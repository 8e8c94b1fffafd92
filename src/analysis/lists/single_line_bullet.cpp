/*
 * Turns a block of exactly one line into a bullet list when its first visible character passes as
 * a bullet. One walk over the characters records the marker, its repeats, the gap and the start of
 * the body. Those facts then decide whether the character qualifies, with stricter spacing rules
 * for symbol fonts. The list and the lines are changed only after every check has passed.
 */
#include "analysis/lists/single_line_bullet.h"

#include <cmath>
#include <string>

#include "analysis/lists/bullet_geometry.h"
#include "analysis/lists/bullet_list_builders.h"
#include "analysis/lists/list_fonts.h"
#include "analysis/lists/marker_removal.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::ListObject;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

struct SingleLineBulletGeom {
  std::uint32_t code_point = 0;
  std::string marker_font;
  float marker_left = 0.0f;
  float marker_right = 0.0f;
  bool blank_after_marker = false;
  int marker_count = 0;
  bool is_dash = false;
  bool has_body = false;
  float body_left = 0.0f;
  std::string body_font;
};

// Stops at the first body character, so only the marker run and what directly follows it are
// recorded. Control characters are skipped throughout.
SingleLineBulletGeom scan(const TextLine& line) {
  SingleLineBulletGeom g;
  bool run_open = false;
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      const std::uint32_t cp = c.code_point;
      if (is_list_control(cp)) continue;
      if (g.marker_count == 0) {
        if (is_list_blank(cp)) continue;
        g.code_point = cp;
        g.marker_font = span.style.font_family;
        g.marker_left = c.box.left;
        g.marker_right = c.box.right;
        g.marker_count = 1;
        g.is_dash = is_list_dash(cp);
        run_open = true;
      } else if (run_open && cp == g.code_point) {
        ++g.marker_count;
        g.marker_right = c.box.right;
      } else if (cp == 0x20 || cp == 0x3000) {
        run_open = false;
        g.blank_after_marker = true;
      } else if (is_list_blank(cp)) {
        continue;
      } else {
        g.has_body = true;
        g.body_left = c.box.left;
        g.body_font = span.style.font_family;
        return g;
      }
    }
  }
  return g;
}

// The candidate bullet: a lone dash needs a blank after it; an ASCII mark needs a blank (or nothing) after it.
std::uint32_t candidate(const SingleLineBulletGeom& g, const TextLine& line) {
  std::uint32_t c = g.code_point;
  if (g.is_dash && (g.marker_count != 1 || !g.blank_after_marker)) return 0;
  // Marks beyond ASCII need no blank after them; an ASCII one does, so "*a" gives 0 and "* a"
  // gives "*".
  if (c > 0x7F) return c;
  const std::wstring text = line.get_wtext();
  std::size_t p = 0;
  while (p < text.size() && is_list_blank(static_cast<std::uint32_t>(text[p]))) ++p;
  if (p < text.size() && static_cast<std::uint32_t>(text[p]) == c && p + 1 < text.size() &&
      !is_list_blank(static_cast<std::uint32_t>(text[p + 1]))) {
    return 0;
  }
  return c;
}

// A symbol-font glyph counts only when it stands apart from the text like a bullet.
bool symbol_glyph_looks_like_bullet(const SingleLineBulletGeom& g, const TextLine& line, std::uint32_t c) {
  // The body must start 3 units from the marker's left edge and 1 from its right, and the marker
  // within 2.5 of the line's left. A marker from 10 to 12 with the body at 13 just passes the
  // first two.
  if (!g.has_body || g.body_left - g.marker_left < 3.0f || g.body_left - g.marker_right < 1.0f ||
      std::fabs(g.marker_left - line.rect.left) > 2.5f) {
    return false;
  }
  // A letter or digit could be ordinary text, so it also needs a font different from the body's.
  if (!is_ascii_alnum(c)) return true;
  const std::string body = utils::NormalizeFontNameForList(g.body_font);
  return body.empty() || body != utils::NormalizeFontNameForList(g.marker_font);
}

}  // namespace

bool build_single_line_bullet(ListObject& list, std::vector<TextLine>& lines, const utils::NumberingOptions& options) {
  if (lines.size() != 1 || lines.front().spans.empty()) return false;
  const TextLine& line = lines.front();
  const SingleLineBulletGeom g = scan(line);
  if (g.marker_count == 0) return false;
  std::uint32_t c = candidate(g, line);
  const bool symbol_font = utils::IsSymbolFontForList(g.marker_font);
  if (symbol_font && c != 0 && !symbol_glyph_looks_like_bullet(g, line, c)) c = 0;
  if (c == 0 || !(symbol_font || utils::IsSafeSingleLineUnorderedBullet(c, g.marker_font, &options))) return false;
  const TextSpan& first = line.spans.front();
  list.marker_value = static_cast<int32_t>(c);
  list.marker_color = first.style.color;
  set_bullet_level_style(list, first, c, utils::unicode_to_utf8(c));
  // Anything the list held before is dropped, so the new item is its only one.
  list.items.clear();
  list.item_objects.clear();
  list.marker_positions.clear();
  list.marker_objects.clear();
  // Success leaves the caller's lines empty; the false returns above leave both arguments as they
  // were.
  std::vector<TextLine> item = std::move(lines);
  lines.clear();
  FlushBulletItem(list, item, c);
  return true;
}

}  // namespace morvent::core
