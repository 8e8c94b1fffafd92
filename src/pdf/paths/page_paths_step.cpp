// The path step of page extraction: the loaded page's paths, stamped with their sources' paint
// orders, clipped-away ones dropped, decomposed and split into rules and other paths.
#include <algorithm>
#include <limits>

#include "model/page.h"
#include "pdf/paths/line_segment_lists.h"
#include "pdf/paths/line_segment_merge.h"
#include "pdf/paths/page_paths.h"
#include "pdf/paths/path_classification.h"
#include "pdf/paths/path_provenance.h"
#include "pdf/pdf_manager.h"
#include "pdf/source/pdf_page_object_index.h"

namespace morvent::base {
namespace {

using nimbel::common::PathObject;

// Tolerance in points of the rule merge.
constexpr float kRuleMergeTolerance = 1.0f;

// The source ids a path stands for: the ledger's resolution, else its own single source.
std::vector<std::uint32_t> paint_order_sources(const PathObject& path,
                                               const PathSourceLineageLedger* ledger) {
  if (ledger != nullptr) return PathProvenance::source_object_ids(path, *ledger);
  if (path.source_object_id == 0 || path.has_composite_provenance) return {};
  return {path.source_object_id};
}

// First and last paint order of the path's sources; unset when any source has no path record.
void stamp_paint_order(PathObject& path, const PdfPageObjectIndex& index,
                       const PathSourceLineageLedger* ledger) {
  path.source_paint_order_first = nimbel::common::kUnsetPathIndex;
  path.source_paint_order_last = nimbel::common::kUnsetPathIndex;
  path.has_source_paint_order = false;
  const std::vector<std::uint32_t> ids = paint_order_sources(path, ledger);
  if (ids.empty()) return;
  std::uint32_t first = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t last = 0;
  for (const std::uint32_t id : ids) {
    const PdfSourceObjectRecord* record = index.find_record(id);
    if (record == nullptr || record->type != PdfSourceObjectType::kPath ||
        record->paint_order == kNoSourcePaintOrder) {
      return;
    }
    first = std::min(first, record->paint_order);
    last = std::max(last, record->paint_order);
  }
  path.source_paint_order_first = first;
  path.source_paint_order_last = last;
  path.has_source_paint_order = true;
}

// Removes the paths that clipping left empty, recording their sources as dropped.
void drop_clipped_away(std::vector<PathObject>& paths, PathSourceLineageLedger* ledger) {
  const auto clipped_away = [](const PathObject& path) {
    return path.clip_state == nimbel::common::PathClipState::kClippedAway;
  };
  if (ledger != nullptr) {
    for (const PathObject& path : paths) {
      if (!clipped_away(path)) continue;
      std::vector<std::uint32_t> ids = PathProvenance::source_object_ids(path, *ledger);
      if (ids.empty() && path.source_object_id != 0) ids.push_back(path.source_object_id);
      ledger->record_dropped_sources(ids, PathSourceDropReason::kEmptyGeometry);
    }
  }
  std::erase_if(paths, clipped_away);
}

}  // namespace

void PDFManager::get_page_paths(nimbel::common::Page& page, const PdfPageObjectIndex* index,
                                PathSourceLineageLedger* ledger) {
  LostSourceIds lost;
  const SourceIdLookup source_id_of = make_source_id_lookup(index);
  std::vector<PathObject> paths = PagePaths::get_path_objects_from_page(
      get_page(), true, index != nullptr ? source_id_of : SourceIdOf{}, &lost, ledger);
  if (index != nullptr) {
    for (PathObject& path : paths) stamp_paint_order(path, *index, ledger);
  }
  drop_clipped_away(paths, ledger);
  const std::vector<PathObject> base =
      PathClassification::decompose_for_base_path_objects(paths, ledger);
  page.paths.line_segments =
      LineSegmentMerge::merge_line_segments(base, kRuleMergeTolerance, &lost, ledger);
  page.paths.non_line_paths = LineSegmentLists::get_path_without_line_segments(base);
  if (index == nullptr) return;
  if (!lost.empty()) PathProvenance::invalidate_source_provenance(page.paths, lost, ledger);
  if (ledger != nullptr) {
    PathProvenance::finalize_semantic_fragment_ids(page.paths, *ledger);
  } else {
    PathProvenance::assign_semantic_fragment_ids(page.paths);
  }
}

}  // namespace morvent::base
