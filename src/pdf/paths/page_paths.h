#pragma once

#include <vector>

#include "model/path_records.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/paths/path_object_walk.h"
#include "pdf/paths/path_provenance.h"
#include "pdf/paths/path_source_lineage_ledger.h"

namespace morvent::base {

// The paths of a loaded engine page (static members of `PDFPath`).
class PagePaths {
 public:
  // Every path of the page in paint order, forms included; with `recompose`, short pieces
  // become dotted lines (sources that cannot be kept enter `lost_source_ids`, merges the
  // ledger) and the list is sorted by layer. Empty for a null page.
  static std::vector<nimbel::common::PathObject> get_path_objects_from_page(
      engine::FPDF_PAGE page, bool recompose, const SourceIdOf& source_id_of = {},
      LostSourceIds* lost_source_ids = nullptr, PathSourceLineageLedger* ledger = nullptr);
  // The page's paths grouped by overlap, each group's dotted pieces recomposed.
  static std::vector<nimbel::common::PathGroup> get_path_groups_from_page(
      engine::FPDF_PAGE page, const SourceIdOf& source_id_of = {});
};

}  // namespace morvent::base
