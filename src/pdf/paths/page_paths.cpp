/*
 * Reads the paths of a loaded PDFium page into records and, on request, joins dotted pieces or
 * groups the paths. Grouping builds on the plain path list and joins dots afterwards within each
 * group. The page is read under the engine lock, while the work on the finished records runs after
 * its release.
 */
#include "pdf/paths/page_paths.h"

#include <algorithm>

#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/paths/dotted_lines.h"
#include "pdf/paths/engine_matrices.h"
#include "pdf/paths/path_groups.h"

namespace morvent::base {

using nimbel::common::PathGroup;
using nimbel::common::PathObject;

std::vector<PathObject> PagePaths::get_path_objects_from_page(engine::FPDF_PAGE page,
                                                              bool recompose,
                                                              const SourceIdOf& source_id_of,
                                                              LostSourceIds* lost_source_ids,
                                                              PathSourceLineageLedger* ledger) {
  std::vector<PathObject> paths;
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (page == nullptr || api == nullptr) return paths;
  {
    engine::EngineLock lock;
    PathWalkLevel level;
    level.page_height = api->FPDF_GetPageHeightF(page);
    level.page_matrix = page_matrix_of(page);
    level.source_id_of = &source_id_of;
    int layer_counter = 0;
    PathObjectWalk::get_path_objects_from_obj_holder({page, nullptr}, paths, level, layer_counter);
  }
  if (recompose) {
    DottedLineComposition::recompose_paths_for_secondary_path(paths, lost_source_ids, ledger);
    // Stable, so paths sharing a layer keep the order in which recomposition left them.
    std::stable_sort(paths.begin(), paths.end(), [](const PathObject& a, const PathObject& b) {
      return a.layer_index < b.layer_index;
    });
  }
  return paths;
}

std::vector<PathGroup> PagePaths::get_path_groups_from_page(engine::FPDF_PAGE page,
                                                            const SourceIdOf& source_id_of) {
  // Recomposition stays off so that grouping sees the single pieces; each group joins its own
  // below.
  const std::vector<PathObject> paths = get_path_objects_from_page(page, false, source_id_of);
  // A missing page or library gives an empty list, so this return also keeps a null api from being
  // used below.
  if (paths.empty()) return {};
  float area = 0.0f;
  {
    engine::EngineLock lock;
    const engine::PdfiumApi* api = engine::pdfium_api();
    area = api->FPDF_GetPageWidthF(page) * api->FPDF_GetPageHeightF(page);
  }
  std::vector<PathGroup> groups = PathGrouping::merge_path_groups(paths, area);
  for (PathGroup& group : groups) DottedLineComposition::recompose_group_for_secondary_path(group);
  return groups;
}

}  // namespace morvent::base
