#include "analysis/tables/lattice_cell_rects.h"

#include <algorithm>
#include <cmath>

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;

struct VisibleGlyph {
  const Char* glyph = nullptr;
  float font_size = 0.0f;
  float left = 0.0f;
  float right = 0.0f;
};

bool is_invisible(uint32_t cp) {
  return cp == 0x0 || cp == '\t' || cp == '\n' || cp == '\r' || cp == ' ' || cp == 0xA0 || cp == 0x200B ||
         cp == 0x3000 || cp == 0xFEFF;
}

VisibleGlyph visible_glyph(const Char& c, float font_size) {
  const float left = std::isfinite(c.origin.x) ? c.origin.x : c.box.left;
  // The advance box's right edge when the source gave one, else the glyph box's.
  const float advance_right = std::isnan(c.char_value) ? c.box.right : c.char_value;
  return {&c, std::isfinite(font_size) && font_size > 0.0f ? font_size : 0.0f, left, std::max(left, advance_right)};
}

std::vector<VisibleGlyph> visible_glyphs(const std::vector<const nimbel::common::TextSpan*>& spans) {
  std::size_t chars = 0;
  for (const nimbel::common::TextSpan* span : spans) chars += span->chars.size();
  std::vector<VisibleGlyph> glyphs;
  glyphs.reserve(chars);
  for (const nimbel::common::TextSpan* span : spans) {
    for (const Char& c : span->chars) {
      if (!is_invisible(c.code_point) && c.box.valid()) glyphs.push_back(visible_glyph(c, span->style.font_size));
    }
  }
  // Glyphs mostly come in order already; no key is NaN, so a sorted list is left as it is.
  const auto by_left = [](const VisibleGlyph& a, const VisibleGlyph& b) { return a.left < b.left; };
  if (!std::is_sorted(glyphs.begin(), glyphs.end(), by_left)) std::stable_sort(glyphs.begin(), glyphs.end(), by_left);
  return glyphs;
}

// Whole twips, half away from zero.
long twips(float points) { return std::lround(20.0 * static_cast<double>(points)); }

// twips(gap) >= twips(threshold). Rounding is monotone and moves a value by at most half a twip,
// so only values within two twips of each other need it; far out of range (or not finite) both
// are rounded as they are.
bool reaches_in_twips(float gap, float threshold) {
  constexpr double kPlainRange = 1e15;  // twips; doubles hold these with room to spare
  const double a = 20.0 * static_cast<double>(gap);
  const double b = 20.0 * static_cast<double>(threshold);
  if (std::fabs(a) < kPlainRange && std::fabs(b) < kPlainRange) {
    if (a >= b) return true;
    if (a < b - 2.0) return false;
  }
  return twips(gap) >= twips(threshold);
}

bool opens_cell(const VisibleGlyph& previous, const VisibleGlyph& next) {
  float threshold = std::max(previous.font_size, next.font_size);
  if (threshold <= 0.0f) threshold = std::min(previous.glyph->box.height(), next.glyph->box.height());
  const Rect& a = previous.glyph->box;
  const Rect& b = next.glyph->box;
  const bool overlap = !(a.bottom <= b.top) && !(a.top >= b.bottom);
  return threshold > 0.0f && reaches_in_twips(next.left - previous.right, threshold) && overlap;
}

Rect extent_of(const VisibleGlyph& g) { return {g.left, g.glyph->box.top, g.right, g.glyph->box.bottom}; }

}  // namespace

std::vector<Rect> LatticeCellRects::get_docx_lattice_cell_rects(const nimbel::common::TextLine& line) {
  std::vector<const nimbel::common::TextSpan*> spans;
  spans.reserve(line.spans.size());
  for (const nimbel::common::TextSpan& span : line.spans) spans.push_back(&span);
  return get_docx_lattice_cell_rects(spans);
}

std::vector<Rect> LatticeCellRects::get_docx_lattice_cell_rects(
    const std::vector<const nimbel::common::TextSpan*>& spans) {
  const std::vector<VisibleGlyph> glyphs = visible_glyphs(spans);
  std::vector<Rect> boxes;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (i == 0 || opens_cell(glyphs[i - 1], glyphs[i])) {
      boxes.push_back(extent_of(glyphs[i]));
    } else {
      boxes.back().union_rect(extent_of(glyphs[i]), true);
    }
  }
  return boxes;
}

}  // namespace morvent::utils
