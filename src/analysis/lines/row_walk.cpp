#include "analysis/lines/row_walk.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "analysis/geometry/rotated_projection.h"
#include "analysis/geometry/visual_rows.h"
#include "analysis/lines/object_lines.h"
#include "analysis/utils/thai_marks.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextSpan;

// The spans of the row being walked: a run of the input spans.
using Row = std::span<const TextSpan>;

// Thai rows: tone marks make boxes taller; the overlap tolerance is a share of the smaller
// height, at least kMinThaiTolerance.
constexpr float kThaiToleranceShare = 0.45f;
constexpr float kMinThaiTolerance = 2.0f;

// A character of the Thai block (the test that names the block's marks covers all of it).
bool has_thai(const TextSpan& span) { return contains_thai_combining_marks(span.chars); }

// A Thai span much taller than the row still joins it when it overlaps the row's band.
bool thai_overlap(Row row, const Rect& row_box, const TextSpan& s) {
  if (!has_thai(s) && std::none_of(row.begin(), row.end(), has_thai)) return false;
  const float hr = row_box.height();
  const float hs = s.rect.height();
  const float allowed = (s.is_ocr ? 1.0f : 0.0f) * row.back().style.font_size;
  if (!(std::fabs(hr - hs) > allowed)) return false;
  const float h = std::max(kThaiToleranceShare * std::max(std::min(hs, hr), 1.0f), kMinThaiTolerance);
  if (row_box.valid() && s.rect.valid()) return s.rect.top < row_box.bottom + h && s.rect.bottom > row_box.top - h;
  return s.rect.top <= row_box.bottom + h && s.rect.bottom >= row_box.top - h;
}

bool shares_row(Row row, const Rect& row_box, const TextSpan& s) {
  const TextSpan& last = row.back();
  const bool same = has_nonzero_rotation(last) || has_nonzero_rotation(s)
                        ? should_merge_rotated_horizontal_spans(last, s)
                        : is_same_horizontal_visual_row(row, row_box, s);
  return same || thai_overlap(row, row_box, s);
}

// docx: whether OCR spans may share the row at all, and whether sinking still counts.
struct OcrRowCheck {
  bool applies = false;
  bool accepted = true;
};

OcrRowCheck check_ocr_row(Row row, const TextSpan& s, bool docx) {
  OcrRowCheck check;
  check.applies = docx && (has_ocr_layout_provenance(s) || std::any_of(row.begin(), row.end(), has_ocr_layout_provenance));
  if (check.applies) {
    check.accepted = std::all_of(row.begin(), row.end(),
                                 [&s](const TextSpan& r) { return docx_ocr_spans_can_share_visual_row(r, s); });
  }
  return check;
}

bool joins_row(Row row, const Rect& row_box, const TextSpan& s, bool docx) {
  const OcrRowCheck ocr = check_ocr_row(row, s, docx);
  if (!ocr.accepted) return false;
  const bool sinks = !ocr.applies && span_sinks_below_row(row, row_box, s);
  return shares_row(row, row_box, s) && std::fabs(s.rotation - row.back().rotation) < kRotationTolerance && !sinks;
}

}  // namespace

std::vector<std::vector<TextSpan>> walk_visual_rows(const std::vector<TextSpan>& spans, bool docx) {
  std::vector<std::vector<TextSpan>> rows;
  rows.reserve(spans.size());
  // Each row is a run of the spans; it is copied out, at its exact size, once it ends.
  const Row all(spans);
  std::size_t row_begin = 0;
  Rect row_box;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const TextSpan& s = spans[i];
    const Row row = all.subspan(row_begin, i - row_begin);
    if (!row.empty() && joins_row(row, row_box, s, docx)) {
      row_box.union_rect(s.rect, false);
      continue;
    }
    if (!row.empty()) rows.emplace_back(row.begin(), row.end());
    row_begin = i;
    row_box = s.rect;
  }
  if (row_begin < spans.size()) rows.emplace_back(spans.begin() + static_cast<std::ptrdiff_t>(row_begin), spans.end());
  return rows;
}

}  // namespace morvent::utils
