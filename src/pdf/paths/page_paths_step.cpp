// The path step of page extraction: the loaded page's paths, stamped with their sources' paint
// orders, clipped-away ones dropped, decomposed and split into rules and other paths.
#include <algorithm>
#include <limits>

#include "pdf/paths/page_backdrop.h"
#include "model/page.h"
#include "model/vel_logger.h"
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

// Drops the white full-page fills painted before anything else (within the leading run that
// ends at paint order `end`), recording their sources; returns how many went.
std::size_t drop_paths_of_backdrop(std::vector<PathObject>& paths, std::uint32_t end,
                                   const nimbel::common::Page& page,
                                   PathSourceLineageLedger* ledger) {
  const auto backdrop = [&](const PathObject& path) {
    return path.has_source_paint_order && path.source_paint_order_last <= end &&
           utils::PageBackdropTests::is_default_white_page_backdrop(path, page);
  };
  if (ledger != nullptr) {
    for (const PathObject& path : paths) {
      if (backdrop(path)) {
        ledger->record_dropped_sources(PathProvenance::source_object_ids(path, *ledger),
                                       PathSourceDropReason::kSemanticFilterDrop);
      }
    }
  }
  return std::erase_if(paths, backdrop);
}

void drop_default_page_backdrop(nimbel::common::Page& page, PathSourceLineageLedger* ledger) {
  const std::optional<std::uint32_t> end =
      utils::PageBackdropTests::leading_page_backdrop_paint_end(page, page.paths);
  if (!end) return;
  std::size_t dropped = drop_paths_of_backdrop(page.paths.non_line_paths, *end, page, ledger);
  dropped += drop_paths_of_backdrop(page.paths.line_segments, *end, page, ledger);
  if (dropped > 0) {
    log_format(kLogDebug, "Dropped {} default page backdrop path(s). page={}", dropped,
               page.number);
  }
}

}  // namespace

void PDFManager::get_page_paths(nimbel::common::Page& page, const PdfPageObjectIndex* index,
                                PathSourceLineageLedger* ledger,
                                bool drop_default_page_backdrops) {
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
  if (drop_default_page_backdrops) drop_default_page_backdrop(page, ledger);
  if (ledger != nullptr) {
    PathProvenance::finalize_semantic_fragment_ids(page.paths, *ledger);
  } else {
    PathProvenance::assign_semantic_fragment_ids(page.paths);
  }
}

}  // namespace morvent::base
