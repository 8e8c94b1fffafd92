/*
 * Detects a narrow right-hand column in an OCR paragraph and divides the paragraph's glyphs at
 * that column's left edge. Spans are first merged into one box per source line; narrow boxes far
 * to the right are candidates, and the longest run with aligned left edges supplies the boundary.
 * The boundary stands only if the run covers enough rows and enough source lines lie to its left.
 * The division then works glyph by glyph, so one span can contribute to both parts.
 */
#include "analysis/object_union/side_note_column.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/span_text.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

constexpr std::size_t kMinSpans = 6;
constexpr std::size_t kMinColumnRows = 3;
constexpr std::size_t kMinMainRecords = 3;
constexpr float kColumnStartShare = 0.72f;  // of the object's width, from its left edge
constexpr float kColumnWidthShare = 0.35f;
// The tolerance grows with the object but has a floor: a height of 80 gives 20, a height of 40
// would give 10 and is raised to 12.
constexpr float kLeftEdgeToleranceShare = 0.25f;  // of the object's height
constexpr float kMinLeftEdgeTolerance = 12.0f;

// The union of the boxes of one OCR source line's spans.
struct OcrSourceFragmentBounds {
  std::uint64_t line_id = 0;
  Rect bounds;
};

float centre_x(const Rect& box) { return (box.left + box.right) * 0.5f; }
float centre_y(const Rect& box) { return (box.top + box.bottom) * 0.5f; }

// Id 0 is refused because the id is the key by which spans are merged into source lines.
bool is_ocr_line_span(const TextSpan& span) {
  return (span.is_ocr || span.source_font != nullptr) && span.source_line_id != 0 && span.rect.valid();
}

// One record per source line, in the order the lines first appear.
std::vector<OcrSourceFragmentBounds> source_line_bounds(const std::vector<TextSpan>& spans) {
  std::vector<OcrSourceFragmentBounds> records;
  for (const TextSpan& span : spans) {
    auto it = std::find_if(records.begin(), records.end(),
                           [&](const OcrSourceFragmentBounds& r) { return r.line_id == span.source_line_id; });
    if (it == records.end()) {
      records.push_back({span.source_line_id, span.rect});
    } else {
      it->bounds.union_rect(span.rect, false);
    }
  }
  return records;
}

// The longest run of candidates (sorted by left edge) whose left edges lie within `tolerance`
// of the run's first; the first such run on ties.
std::vector<Rect> aligned_left_edge_run(const std::vector<Rect>& candidates, float tolerance) {
  std::size_t best_start = 0;
  std::size_t best_length = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    // Each candidate is tried as the start of a run. With left edges 400, 405, 430, 433, 436 and a
    // tolerance of 12, the run from 400 has two members and the one from 430 has three, so the
    // latter wins.
    std::size_t end = i;
    while (end < candidates.size() && candidates[end].left <= candidates[i].left + tolerance) ++end;
    if (end - i > best_length) {
      best_start = i;
      best_length = end - i;
    }
  }
  return {candidates.begin() + static_cast<std::ptrdiff_t>(best_start),
          candidates.begin() + static_cast<std::ptrdiff_t>(best_start + best_length)};
}

// A box opens a new row when its centre is more than half its own height from every row centre
// kept so far. Boxes 10 high with centres 100, 104 and 112 make two rows.
std::size_t distinct_rows(const std::vector<Rect>& boxes) {
  std::vector<float> centres;
  for (const Rect& box : boxes) {
    const float centre = centre_y(box);
    const bool known = std::any_of(centres.begin(), centres.end(),
                                   [&](float c) { return std::fabs(centre - c) <= 0.5f * box.height(); });
    if (!known) centres.push_back(centre);
  }
  return centres.size();
}

std::optional<float> find_docx_ocr_side_note_boundary(const Object& object, const std::vector<TextSpan>& spans) {
  // A single span that is not a usable OCR span rules out the whole paragraph.
  if (spans.size() < kMinSpans || !std::all_of(spans.begin(), spans.end(), is_ocr_line_span)) return std::nullopt;
  const std::vector<OcrSourceFragmentBounds> records = source_line_bounds(spans);
  const float width = object.rect.width();
  std::vector<Rect> candidates;
  for (const OcrSourceFragmentBounds& record : records) {
    // In an object 500 wide starting at 0, a candidate begins at 360 or further right and is at
    // most 175 wide.
    if (record.bounds.left >= object.rect.left + kColumnStartShare * width &&
        record.bounds.width() <= kColumnWidthShare * width) {
      candidates.push_back(record.bounds);
    }
  }
  if (candidates.size() < kMinColumnRows) return std::nullopt;
  std::stable_sort(candidates.begin(), candidates.end(), [](const Rect& a, const Rect& b) { return a.left < b.left; });
  const float tolerance = std::max(kLeftEdgeToleranceShare * object.rect.height(), kMinLeftEdgeTolerance);
  const std::vector<Rect> run = aligned_left_edge_run(candidates, tolerance);
  // Rows are counted besides records, since three pieces side by side on one row do not form a
  // column.
  if (run.size() < kMinColumnRows || distinct_rows(run) < kMinColumnRows) return std::nullopt;
  const float boundary = run.front().left;  // the run is sorted by left edge
  const auto main_records = std::count_if(records.begin(), records.end(), [&](const OcrSourceFragmentBounds& r) {
    // Uses the same centre test as the glyph split, here on whole source lines.
    return centre_x(r.bounds) < boundary;
  });
  if (static_cast<std::size_t>(main_records) < kMinMainRecords) return std::nullopt;
  return boundary;
}

// The span's glyphs on one side of the boundary, as a span of their own; false when none.
bool take_side(const TextSpan& span, float boundary, bool left_side, TextSpan& piece) {
  // The copy keeps the span's remaining attributes, such as its style and source line. The fields
  // reset below described the undivided span and are rebuilt from the chosen glyphs or cleared.
  piece = span;
  piece.chars.clear();
  for (const Char& glyph : span.chars) {
    // A glyph without a valid box is placed by its span's centre. Each glyph passes the test for
    // exactly one side, so none is lost or doubled.
    const Rect& box = glyph.box.valid() ? glyph.box : span.rect;
    if ((centre_x(box) < boundary) == left_side) piece.chars.push_back(glyph);
  }
  if (piece.chars.empty()) return false;
  piece.is_split_piece = false;
  piece.tab_count = 0;
  piece.clear_leading_tab();
  piece.text.clear();
  piece.cleanup(false);
  utils::set_span_text(piece);
  piece.char_count = static_cast<std::int32_t>(piece.chars.size());
  return true;
}

}  // namespace

// Neither output may be `spans` itself, because both are cleared before it is read.
bool partition_docx_ocr_side_note_column(const Object& object, std::vector<TextSpan>& spans,
                                         std::vector<TextSpan>* main, std::vector<TextSpan>* side) {
  if (main == nullptr || side == nullptr || object.type != ObjectType::kParagraph || !object.rect.valid()) {
    return false;
  }
  const std::optional<float> boundary = find_docx_ocr_side_note_boundary(object, spans);
  if (!boundary) return false;
  main->clear();
  side->clear();
  TextSpan piece;
  for (const TextSpan& span : spans) {
    if (take_side(span, *boundary, true, piece)) main->push_back(piece);
    if (take_side(span, *boundary, false, piece)) side->push_back(piece);
  }
  // `spans` is only read up to this point, so a split that leaves one part empty can still be
  // abandoned.
  if (main->empty() || side->empty()) {
    main->clear();
    side->clear();
    return false;
  }
  spans.clear();
  return true;
}

}  // namespace morvent::core
