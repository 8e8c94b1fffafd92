/*
 * Decides whether selected objects can be drawn apart from the rest of their page, and converts
 * boxes in points to whole pixels. The checks work on records alone and keep no state, so the same
 * ones serve the caller's index and the session's own. Each returns the first reason it meets, or
 * nothing when it has no objection. The ancestor check also gathers form ids into the caller's set
 * while it climbs.
 */
#include "pdf/source/pdf_source_selection_checks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace morvent::base {
namespace {

using Flag = PdfSourceObjectFlag;

// The first flag of `checks` the record carries gives its reason.
std::optional<const char*> first_flag_reason(
    const PdfSourceObjectRecord& record,
    std::initializer_list<std::pair<Flag, const char*>> checks) {
  // The order of the list decides the answer: a record with both a soft mask and overprint reports
  // the soft mask.
  for (const auto& [flag, reason] : checks) {
    if (PdfSourcePageObjects::has_flag(record, flag)) return reason;
  }
  return std::nullopt;
}

bool is_leaf_paint(const PdfSourceObjectRecord& record) {
  return record.type == PdfSourceObjectType::kPath || record.type == PdfSourceObjectType::kImage ||
         record.type == PdfSourceObjectType::kShading;
}

// The record lies inside the form: its index path is longer and starts with the form's.
bool lies_below(const PdfSourceObjectRecord& record, const PdfSourceObjectRecord& form) {
  // The length test must come first, because std::equal reads as many elements of the record's
  // path as the form's has. Form {2} encloses {2, 0}, but neither {2} nor {3, 0}.
  return record.index_path.size() > form.index_path.size() &&
         std::equal(form.index_path.begin(), form.index_path.end(), record.index_path.begin());
}

std::optional<const char*> validate_group(const PdfSourceObjectRecord& form,
                                          const PdfSourcePageObjects& index,
                                          const std::set<std::uint32_t>& ids) {
  // An isolated group is composited on its own before it meets the page, so it is accepted if
  // every path, image and shading below it is selected, including those that paint nothing
  // visible. This test precedes the next because a form can carry both flags; a group that is not
  // isolated depends on its backdrop and is refused.
  if (PdfSourcePageObjects::has_flag(form, Flag::kIsolatedGroup)) {
    for (const PdfSourceObjectRecord& record : index.records) {
      if (is_leaf_paint(record) && lies_below(record, form) && !ids.contains(record.source_id)) {
        return "isolated-transparency-group-incomplete";
      }
    }
    return std::nullopt;
  }
  if (PdfSourcePageObjects::has_flag(form, Flag::kTransparencyGroup)) {
    return "non-isolated-transparency-group";
  }
  return std::nullopt;
}

}  // namespace

std::optional<const char*> PdfSourceSelectionChecks::validate_contiguous_selection(
    const PdfSourcePageObjects& index, const std::set<std::uint32_t>& ids) {
  constexpr const char* kReason = "non-contiguous-paint-order";
  // The start values are inverted, so the first record sets both ends, and an empty selection
  // leaves a range that no record falls into.
  std::uint32_t first = kNoSourcePaintOrder;
  std::uint32_t last = 0;
  for (const std::uint32_t id : ids) {
    const PdfSourceObjectRecord* record = index.find_record(id);
    if (record == nullptr || record->paint_order == kNoSourcePaintOrder) return kReason;
    first = std::min(first, record->paint_order);
    last = std::max(last, record->paint_order);
  }
  // Selected orders 3 and 5 span 3 to 5, so an unselected record at 4 refuses the selection.
  for (const PdfSourceObjectRecord& record : index.records) {
    if (record.paint_order >= first && record.paint_order <= last &&
        record.paint_order != kNoSourcePaintOrder && !ids.contains(record.source_id)) {
      return kReason;
    }
  }
  return std::nullopt;
}

std::optional<const char*> PdfSourceSelectionChecks::validate_leaf_graphics_state(
    const PdfSourceObjectRecord& record) {
  return first_flag_reason(record, {{Flag::kSoftMask, "source-soft-mask"},
                                    {Flag::kNonNormalBlend, "source-non-normal-blend"},
                                    {Flag::kPatternPaint, "source-pattern-paint"},
                                    {Flag::kTextClip, "source-text-clip"},
                                    {Flag::kOverprint, "source-overprint"}});
}

std::optional<const char*> PdfSourceSelectionChecks::collect_ancestor_forms(
    const PdfSourceObjectRecord& record, const PdfSourcePageObjects& index,
    const std::set<std::uint32_t>& ids, std::set<std::uint32_t>& ancestors) {
  // Parents precede their content, so a well-formed chain climbs to smaller ids; a chain that
  // does not is refused rather than followed around.
  std::uint32_t child = record.source_id;
  // For record 9 inside form 4 inside form 2, the climb visits 4, then 2, and ends at parent 0.
  for (std::uint32_t parent = record.parent_id; parent != 0;) {
    const PdfSourceObjectRecord* form = index.find_record(parent);
    if (form == nullptr || form->type != PdfSourceObjectType::kForm || parent >= child) {
      return "invalid-parent-chain";
    }
    if (const auto reason = first_flag_reason(
            *form, {{Flag::kSoftMask, "ancestor-form-soft-mask"},
                    {Flag::kNonNormalBlend, "ancestor-form-non-normal-blend"},
                    {Flag::kVisibleText, "ancestor-form-visible-text"},
                    {Flag::kTextClip, "ancestor-form-text-clip"},
                    {Flag::kOverprint, "ancestor-form-overprint"},
                    {Flag::kKnockoutGroup, "knockout-transparency-group"}})) {
      return reason;
    }
    if (const auto reason = validate_group(*form, index, ids)) return reason;
    // Ids are added during the climb, so a refusal further up leaves the lower forms in the set.
    ancestors.insert(parent);
    child = parent;
    parent = form->parent_id;
  }
  return std::nullopt;
}

std::optional<PixelBounds> calculate_pixel_bounds(const PdfSourceObjectBBox& box, double scale) {
  // Near edges round down and far edges up, so no partly covered pixel is lost. At scale 2, 10.25
  // to 20.25 becomes 20.5 to 40.5, giving x = 20 and width 21.
  const double x0 = std::floor(box.left * scale);
  const double y0 = std::floor(box.top * scale);
  const double x1 = std::ceil(box.right * scale);
  const double y1 = std::ceil(box.bottom * scale);
  // Must precede the range test: NaN compares false with everything and would slip through to the
  // integer casts.
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
    return std::nullopt;
  }
  if (x0 < INT_MIN || y0 < INT_MIN || x1 > INT_MAX || y1 > INT_MAX) return std::nullopt;
  const double width = x1 - x0;
  const double height = y1 - y0;
  // Two edges in range can still lie too far apart: from -2000000000 to 2000000000 the width
  // exceeds 32 bits.
  if (width < 1 || height < 1 || width > INT_MAX || height > INT_MAX) return std::nullopt;
  return PixelBounds{static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                     static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

}  // namespace morvent::base
