/*
 * Turns a page's captured vector paths, or a single path group, into Word drawings and tells the
 * caller whether that worked. Either way a snapshot comes first, because preparing already changes
 * the page's images; then the groups are mapped, and a failure goes back to the snapshot. The
 * whole-page route also measures what it added and, when that is too much, tries merged pictures
 * before settling for the ordinary mapping again. The outputs land in the page's record.
 */
#include <cstdlib>
#include <string_view>

#include "docx/docx_converter.h"
#include "docx/docx_page_path_mapping.h"
#include "pdf/paths/path_picture_budget.h"

// The page path hooks: every path group of the page becomes Word output here instead of a
// page raster made by the base.
namespace morvent::conversion::docx {

namespace {

constexpr int kPathsNotHandled = 0;
constexpr int kPathsHandled = 1;

// The page's drawing lists with its evidence.
PagePathTarget path_target(Docx::PageRecord& record, nimbel::common::Page& page,
                           const std::vector<nimbel::common::Object>& regions) {
  // Ownership that is not marked valid is passed as null, so the mapping works without that
  // evidence.
  SourcePageOutputOwnershipState* ownership = record.source.ownership.valid ? &record.source.ownership : nullptr;
  DocxPageOutputs& outputs = record.outputs;
  record.paths_mapped = true;
  return {page,      outputs.drawing_path_groups,      outputs.drawing_path_group_tokens, outputs.path_visual_images,
          ownership, record.source.object_index.get(), regions};
}

// "VORERO_DOCX_PATH_SVG_OVERLOAD_FALLBACK" exactly "false", "off" or "0" keeps the ordinary
// mapping on crowded pages; read on every page.
bool overload_fallback_disabled() {
  const char* value = std::getenv("VORERO_DOCX_PATH_SVG_OVERLOAD_FALLBACK");
  // An unset variable leaves the fallback on, and so does a variant such as "FALSE", since the
  // comparison below is case-sensitive.
  if (value == nullptr) return false;
  const std::string_view text(value);
  return text == "false" || text == "off" || text == "0";
}

}  // namespace

int Docx::try_handle_page_paths_for_format(nimbel::common::Page& page, int page_index,
                                           const std::vector<nimbel::common::Object>& regions) {
  PageRecord* record = page_index < 0 ? nullptr : existing_page_record(static_cast<std::size_t>(page_index));
  if (record == nullptr || !record->captured_paths) return kPathsNotHandled;
  const nimbel::common::PathComponents components = std::exchange(*record->captured_paths, {});
  const auto groups = base::PathPictureBudget::page_groups(components, page.page_width * page.page_height);
  PagePathTarget target = path_target(*record, page, regions);
  const PagePathSnapshot snapshot = take_page_path_snapshot(target);
  prepare_page_path_mapping(target, groups);
  if (!map_page_path_groups(target, groups)) {
    roll_back_page_paths(target, snapshot);
    return kPathsNotHandled;
  }
  const PagePathMeasure measure = measure_page_paths(target, snapshot);
  if (overload_fallback_disabled() || !page_paths_overloaded(measure)) return kPathsHandled;
  if (apply_path_overload_fallback(target, groups, snapshot, measure)) return kPathsHandled;
  // The fallback has undone the first mapping along with its own attempt, so the groups must be
  // prepared and mapped again from the snapshot.
  prepare_page_path_mapping(target, groups);
  if (map_page_path_groups(target, groups)) return kPathsHandled;
  roll_back_page_paths(target, snapshot);
  return kPathsNotHandled;
}

int Docx::try_handle_path_group_for_format(nimbel::common::Page& page, const nimbel::common::PathGroup& group,
                                           int page_index, int path_index,
                                           const std::vector<nimbel::common::Object>& regions) {
  if (page_index < 0) return kPathsNotHandled;
  // page_record adds a record when the page has none yet, unlike the lookup in the whole-page
  // hook.
  PagePathTarget target = path_target(page_record(page_index), page, regions);
  // Taken per call, so a failure removes this group's outputs and leaves those of earlier groups
  // in place.
  const PagePathSnapshot snapshot = take_page_path_snapshot(target);
  prepare_page_path_mapping(target, {group});
  if (append_group_as_drawing_or_visual_fallback(target, group, path_index)) return kPathsHandled;
  roll_back_page_paths(target, snapshot);
  return kPathsNotHandled;
}

}  // namespace morvent::conversion::docx
