/*
 * Takes the bullet glyph out of a list item's first line and rebuilds it as a marker line of its
 * own, then measures the distance from glyph to body. The marker's code point and font are settled
 * together: a bullet changed by normalisation gets a fixed font, and one left unchanged may be
 * re-encoded for a Wingdings source. Each call appends one gap whatever the outcome, while
 * `markers` gains a line only when a bullet is found, so the two can differ in length.
 */
#include "analysis/lists/bullet_removal.h"

#include <cstddef>
#include <string>

#include "analysis/lists/bullet_geometry.h"
#include "analysis/lists/list_fonts.h"
#include "font/font_adjuster.h"
#include "model/span_text.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::Style;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

constexpr char kWingdings[] = "Wingdings";
constexpr std::uint32_t kArrowBullet = 0x27A7;

void name_marker_font(Style& style, const std::string& name) {
  style.font_family = name;
  style.source_font_name = name;
}

// The bullet glyph's code point as the marker writes it.
Char marker_char(const Char& bullet, const TextSpan& span, Style& style) {
  // Works on a copy of the glyph, and font changes go to `style`, the marker's own, so the body
  // span keeps its font.
  Char c = bullet;
  const std::uint32_t normalised = utils::NormalizeListBulletCodepoint(c.code_point, span.style.font_family);
  if (normalised == c.code_point) {
    std::uint32_t encoded = c.code_point;
    if (apply_source_charset_bullet(style, span, c.code_point, encoded)) c.code_point = encoded;
  } else {
    c.code_point = normalised;
    name_marker_font(style, normalised == kArrowBullet ? kWingdings : "Arial");
  }
  return c;
}

}  // namespace

void RemoveBulletAndWhitespace(nimbel::common::TextObject& item, std::uint32_t bullet, std::vector<float>& gaps,
                               nimbel::common::TextObject& markers) {
  if (item.lines.empty() || item.lines.front().spans.empty()) {
    gaps.push_back(0.0f);
    return;
  }
  TextLine& first = item.lines.front();
  for (TextSpan& span : first.spans) {
    for (std::size_t j = 0; j < span.chars.size(); ++j) {
      if (span.chars[j].code_point != bullet) continue;
      const Char glyph = span.chars[j];
      // The box takes the span's left, top and bottom and ends at the glyph's right edge.
      Rect box = span.rect;
      box.right = glyph.box.right;
      markers.rect = box;
      TextLine marker_line;
      marker_line.horizontal = true;
      marker_line.rect = box;
      TextSpan marker_span;
      marker_span.style = span.style;
      marker_span.rect = box;
      marker_span.chars.push_back(marker_char(glyph, span, marker_span.style));
      utils::set_span_text(marker_span);
      marker_line.spans.push_back(std::move(marker_span));
      markers.lines.push_back(std::move(marker_line));
      std::size_t end = j + 1;
      while (end < span.chars.size() && is_list_blank(span.chars[end].code_point)) ++end;
      // The glyph was copied before this erase because its right edge is still needed for the gap.
      // The blank run is followed within this span only.
      span.chars.erase(span.chars.begin() + static_cast<std::ptrdiff_t>(j),
                       span.chars.begin() + static_cast<std::ptrdiff_t>(end));
      utils::set_span_text(span);
      first.cleanup(false);
      // Read after the cleanup: a line now starting at 30 with a glyph ending at 18 gives a gap of
      // 12. The return must follow, since the erase has changed the characters the loop walks.
      gaps.push_back(first.rect.left - glyph.box.right);
      return;
    }
  }
  gaps.push_back(0.0f);
}

bool apply_source_charset_bullet(Style& marker_style, const TextSpan& source, std::uint32_t code_point,
                                 std::uint32_t& out) {
  constexpr std::string_view kNameTag = "|name:";
  const std::string& key = source.source_font_identity;
  // The last tag wins, so the font name is whatever follows it to the end of the key.
  const std::size_t tag = key.rfind(kNameTag);
  if (tag == std::string::npos) return false;
  const std::string name = key.substr(tag + kNameTag.size());
  if (name.empty() || !font::FontAdjuster::is_symbol_charset_family(name) ||
      font::FontAdjuster::symbol_family_key(name) != "wingdings") {
    return false;
  }
  const std::uint32_t encoded = utils::EncodeWingdingsListBulletCodepoint(code_point);
  // An unchanged code means there is no Wingdings form. `out` and the style are written only after
  // this last test, so a false result leaves both as they were.
  if (encoded == code_point) return false;
  out = encoded;
  name_marker_font(marker_style, kWingdings);
  return true;
}

}  // namespace morvent::core
