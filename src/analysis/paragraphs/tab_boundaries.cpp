/*
 * Decides whether the boundary between two neighbouring spans of a line stands for a tab.
 * is_docx_tab_boundary sorts the pair by provenance: two native spans go straight to the tab-gap
 * test, two OCR spans must first agree in line and size and have an unpainted gap between them.
 * Both paths reject authored whitespace at the boundary and measure the gap in em, so the
 * thresholds scale with the text.
 */
#include "analysis/paragraphs/tab_boundaries.h"

#include <algorithm>
#include <cmath>

#include "model/line_geometry.h"
#include "model/span_measures.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// A tab gap: origins more than this many em apart ...
constexpr float kTabOriginDistanceEm = 1.5f;
// ... and boxes more than this many em apart.
constexpr float kTabBoxGapEm = 1.2f;
// Two OCR spans of one tab boundary differ in height or size by at most this share of the smaller.
constexpr float kOcrSizeTolerance = 0.5f;

bool is_positive(float v) { return std::isfinite(v) && v > 0.0f; }

const Char* last_visible(const TextSpan& span) {
  for (auto it = span.chars.rbegin(); it != span.chars.rend(); ++it) {
    if (!is_tab_blank(it->code_point)) return &*it;
  }
  return nullptr;
}

const Char* first_visible(const TextSpan& span) {
  for (const Char& c : span.chars) {
    if (!is_tab_blank(c.code_point)) return &c;
  }
  return nullptr;
}

// Skips ignorable chars and generated layout spaces; the first other char decides.
template <typename It>
bool walk_meets_authored_space(It begin, It end) {
  for (It it = begin; it != end; ++it) {
    if (is_tab_ignorable(it->code_point)) continue;
    // A generated space does not settle the matter, so the walk goes on: an authored space behind
    // it still counts, while a letter behind it ends the walk with false.
    if (is_layout_space(it->code_point) && it->generated) continue;
    return is_layout_space(it->code_point);
  }
  return false;
}

// Heights (then font sizes) differing by more than half the smaller one.
bool sizes_conflict(float x, float y) {
  // Sizes 10 and 15 do not conflict, as 5 is not more than half of 10; 10 and 16 do. A size that
  // is zero, negative or not finite is taken as unknown and conflicts with nothing.
  return is_positive(x) && is_positive(y) && std::abs(x - y) > kOcrSizeTolerance * std::min(x, y);
}

bool same_source_line_gap(const TextSpan& a, const TextSpan& b) {
  if (span_boundary_has_authored_layout_space(a, b)) return false;
  const float em = docx_tab_boundary_em(a, b);
  return is_positive(em) && b.rect.left - a.rect.right > kTabBoxGapEm * em;
}

// Another span of the line holds a visible glyph reaching into the gap between a and b.
bool gap_is_painted(const TextLine& line, const TextSpan& a, const TextSpan& b) {
  for (const TextSpan& other : line.spans) {
    // Compares addresses, so a and b must be elements of line.spans; a copy would let the original
    // count as another span.
    if (&other == &a || &other == &b) continue;
    for (const Char& c : other.chars) {
      if (!is_tab_blank(c.code_point) && c.box.valid() && c.box.left < b.rect.left &&
          c.box.right > a.rect.right) {
        return true;
      }
    }
  }
  return false;
}

bool ocr_boundary(const TextSpan& a, const TextSpan& b, bool ocr_tab_gaps) {
  if (!ocr_tab_gaps || !utils::LineGeometry::is_same_line(a.rect, b.rect, true) ||
      a.source_font == nullptr || b.source_font == nullptr) {
    return false;
  }
  if (sizes_conflict(a.rect.height(), b.rect.height()) ||
      sizes_conflict(a.style.font_size, b.style.font_size)) {
    return false;
  }
  // Within one source font the box gap alone decides; across two fonts the origins must be far
  // enough apart as well.
  return a.source_font == b.source_font ? same_source_line_gap(a, b) : span_boundary_is_tab_gap(a, b);
}

}  // namespace

bool span_boundary_has_authored_layout_space(const TextSpan& a, const TextSpan& b) {
  return walk_meets_authored_space(a.chars.rbegin(), a.chars.rend()) ||
         walk_meets_authored_space(b.chars.begin(), b.chars.end());
}

float docx_tab_boundary_em(const TextSpan& a, const TextSpan& b) {
  const float size = std::max(a.style.font_size, b.style.font_size);
  if (is_positive(size)) return size;
  const Char* p = last_visible(a);
  const Char* q = first_visible(b);
  // Callers reject an em of 0, so a pair without a usable size is not a tab boundary.
  if (p == nullptr || q == nullptr || !p->box.valid() || !q->box.valid()) return 0.0f;
  return std::max(p->box.height(), q->box.height());
}

bool span_boundary_is_tab_gap(const TextSpan& a, const TextSpan& b) {
  if (span_boundary_has_authored_layout_space(a, b)) return false;
  const auto not_ignorable = [](const Char& c) { return !is_tab_ignorable(c.code_point); };
  auto in_a = std::find_if(a.chars.rbegin(), a.chars.rend(), not_ignorable);
  const Char* boundary = in_a != a.chars.rend() ? &*in_a : nullptr;
  if (boundary == nullptr) {
    auto in_b = std::find_if(b.chars.begin(), b.chars.end(), not_ignorable);
    if (in_b != b.chars.end()) boundary = &*in_b;
  }
  // Catches the generated space that the authored test above passes over. The char comes from the
  // end of a, and from b when a holds nothing but ignorable chars.
  if (boundary != nullptr && is_layout_space(boundary->code_point)) return false;
  const Char* p = last_visible(a);
  const Char* q = first_visible(b);
  if (p == nullptr || q == nullptr) return false;
  const float em = docx_tab_boundary_em(a, b);
  if (!is_positive(em)) return false;
  const float origin_distance = q->origin.x - p->origin.x;
  // With an em of 10 the origins must be more than 15 apart and the boxes more than 12. The origin
  // distance includes the width of the left glyph, hence the separate box test.
  if (!std::isfinite(origin_distance) || origin_distance <= kTabOriginDistanceEm * em) return false;
  return b.rect.left - a.rect.right > kTabBoxGapEm * em;
}

bool is_docx_tab_boundary(const TextLine& line, const TextSpan& a, const TextSpan& b, bool ocr_tab_gaps) {
  const bool ocr_a = utils::has_ocr_layout_provenance(a);
  const bool ocr_b = utils::has_ocr_layout_provenance(b);
  // Native pairs are settled here, whatever ocr_tab_gaps says and without the look at other spans
  // in the gap.
  if (!ocr_a && !ocr_b) return span_boundary_is_tab_gap(a, b);
  if (ocr_a != ocr_b) return false;
  return ocr_boundary(a, b, ocr_tab_gaps) && !gap_is_painted(line, a, b);
}

}  // namespace morvent::core
