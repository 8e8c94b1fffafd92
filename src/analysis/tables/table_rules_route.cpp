// The rules route: a ruled recognizer on the raster and a borderless one on word boxes compete.
#include "analysis/tables/table_rules_route.h"

#include <algorithm>

#include <opencv2/core.hpp>

#include "analysis/tables/crop_rules.h"
#include "analysis/tables/ruled_table_classifier.h"
#include "analysis/tables/table_candidate_evidence.h"
#include "analysis/tables/table_route.h"
#include "analysis/tables/vel_table.h"
#include "analysis/tables/stream_table_word_rects.h"

namespace morvent::utils {
namespace {

using nimbel::common::Object;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextSpan;

using RouteResult = std::pair<int, TableObject>;

// Arbitration between the ruled and the stream candidate (scores of score_table_candidate).
constexpr float kRuleAgreementMargin = 0.75f;
// A stream grid may replace a ruled one that is not simple only within these bounds on score,
// columns and rows.
constexpr float kNestedStreamMinScore = 5.5f;
constexpr float kNestedStreamMargin = 1.0f;
constexpr int kNestedRuledMaxCols = 4;
constexpr int kNestedExtraCols = 4;
constexpr int kNestedExtraRows = 4;
constexpr int kNestedRowFactor = 3;

// The code is taken while the table is still whole; the move then empties the local.
RouteResult finished(TableObject table) {
  const int code = TableRoute::classify_table_recognition_output(table);
  return {code, std::move(table)};
}

// The borderless recognizer alone; a grid leaving text outside its cells is rejected.
RouteResult stream_only(const cv::Mat& crop, const CropRules& crop_rules, const Object& object,
                        const std::vector<TextSpan>& spans) {
  TableObject table = TableRoute::fresh_table(object.rect);
  std::vector<Rect> word_rects;
  std::vector<veltable::StreamTableRectCandidate> candidates;
  const std::vector<Rect> boxes =
      StreamTableWordRects::get_stream_table_word_rects(table.rect, spans, &word_rects, &candidates);
  // The returned flag is not consulted here, unlike in arbitrate: the check of the spans below and
  // the classification decide the outcome, as there is no other candidate to fall back on.
  veltable::VELTable::predict_stream_table(crop, crop_rules, boxes, candidates, word_rects, table);
  if (!spans_lie_in_cells(table, spans)) {
    // A rejected table leaves with an empty box as well as the partial code, and it skips the
    // classification.
    table.rect = Rect{};
    return {kTablePartial, std::move(table)};
  }
  return finished(std::move(table));
}

// The stream grid splits a coarse ruled grid: it wins by a clear score and a nested split.
bool stream_refines_coarse_grid(const TableObject& ruled, const TableObject& stream, float s_ruled, float s_stream,
                                const std::vector<Rect>& word_rects) {
  // With a ruled grid of 2 rows and 3 columns the stream grid may have up to 7 columns and 2 to 6
  // rows; with 10 ruled rows the factor takes over and allows 30. A ruled score of 4.0 asks for
  // the minimum of 5.5, one of 5.0 asks for 6.0 through the margin.
  return ruled.cols <= kNestedRuledMaxCols && stream.cols <= ruled.cols + kNestedExtraCols &&
         ruled.rows <= stream.rows && stream.rows <= std::max(ruled.rows + kNestedExtraRows, kNestedRowFactor * ruled.rows) &&
         s_stream >= kNestedStreamMinScore && s_stream >= s_ruled + kNestedStreamMargin &&
         has_nested_split(ruled, stream, word_rects);
}

// A ruled grid that agrees with the page's rules is kept; otherwise a borderless candidate may
// replace it.
RouteResult arbitrate(const cv::Mat& crop, const CropRules& crop_rules, const Object& object,
                      const std::vector<TextSpan>& spans, const std::vector<nimbel::common::PathObject>* paths,
                      TableObject ruled) {
  const int rules = vertical_rule_count(object.rect, paths);
  // A count of zero says nothing about the columns, so it is no shortfall. Three rules against
  // five ruled columns are one; six against five are not.
  const bool shortfall = rules > 0 && rules < ruled.cols;
  const bool ruled_simple = is_simple_grid(ruled);
  // The common case ends here, before the borderless recognizer is run at all.
  if (ruled_simple && !shortfall) return finished(std::move(ruled));
  std::vector<Rect> word_rects;
  std::vector<veltable::StreamTableRectCandidate> candidates;
  const std::vector<Rect> boxes =
      StreamTableWordRects::get_stream_table_word_rects(ruled.rect, spans, &word_rects, &candidates);
  TableObject stream = TableRoute::fresh_table(object.rect);
  // A stream grid that fails or leaves text outside its cells cannot compete, and the ruled one
  // stands whatever its flaws.
  if (!veltable::VELTable::predict_stream_table(crop, crop_rules, boxes, candidates, word_rects, stream) ||
      !spans_lie_in_cells(stream, spans)) {
    return finished(std::move(ruled));
  }
  // Both candidates are scored on the same word boxes, which makes the two scores comparable.
  const float s_ruled = veltable::VELTable::score_table_candidate(ruled, word_rects);
  const float s_stream = veltable::VELTable::score_table_candidate(stream, word_rects);
  // With 3 rules and 5 ruled columns, the stream grid must have exactly 3 columns, no fewer rows
  // than the ruled grid and a score more than 0.75 higher.
  const bool agreement = shortfall && ruled_simple && is_simple_grid(stream) && stream.cols == rules &&
                         stream.rows >= ruled.rows && s_stream > s_ruled + kRuleAgreementMargin;
  // The two ways to win exclude each other: agreement needs a simple ruled grid, refinement one
  // that is not simple. A stream grid that wins neither way is dropped.
  if (agreement || (!ruled_simple && stream_refines_coarse_grid(ruled, stream, s_ruled, s_stream, word_rects))) {
    return finished(std::move(stream));
  }
  return finished(std::move(ruled));
}

}  // namespace

std::pair<int, TableObject> recognize_by_rules(const cv::Mat& crop, const Object& object,
                                               const std::vector<TextSpan>& spans,
                                               const std::vector<nimbel::common::PathObject>* paths) {
  // Found once and handed to both recognizer paths, so that they judge the crop by the same rules.
  const CropRules crop_rules = find_crop_rules(crop);
  if (RuledTableClassifier::classify_table_type(crop, crop_rules, object.rect, paths) !=
      static_cast<int>(nimbel::common::ObjectType::kStandardTable)) {
    return stream_only(crop, crop_rules, object, spans);
  }
  TableObject ruled = TableRoute::fresh_table(object.rect);
  // A ruled grid that fails or leaves text outside its cells is dropped, and the region is treated
  // as if it had been classified as borderless.
  if (!veltable::VELTable::predict_std_table(crop, ruled) || !spans_lie_in_cells(ruled, spans)) {
    return stream_only(crop, crop_rules, object, spans);
  }
  return arbitrate(crop, crop_rules, object, spans, paths, std::move(ruled));
}

}  // namespace morvent::utils
