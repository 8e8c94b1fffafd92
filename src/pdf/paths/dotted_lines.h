#pragma once

#include <vector>

#include "model/path_records.h"
#include "pdf/paths/path_provenance.h"

namespace morvent::base {

// Rows and columns of many short line pieces in one paint become dotted lines (static members
// of `PDFPathUtils`).
class DottedLineComposition {
 public:
  static constexpr float kDottedPieceLength = 3.0f;  // longest piece of a dotted line
  static constexpr float kDottedGap = 3.0f;          // largest gap between two pieces
  static constexpr std::size_t kDottedRunMinimum = 20;

  // Merges consecutive short pieces along one axis; other paths pass through in place.
  static std::vector<nimbel::common::PathObject> compose_dotted_line_segments(
      const std::vector<nimbel::common::PathObject>& paths, bool vertical,
      LostSourceIds* lost_source_ids = nullptr, PathSourceLineageLedger* ledger = nullptr);
  // Rebuilds `paths`: long paths first, then the short pieces by column and by row, runs of
  // at least kDottedRunMinimum pieces recomposed.
  static void recompose_paths_for_secondary_path(std::vector<nimbel::common::PathObject>& paths,
                                                 LostSourceIds* lost_source_ids = nullptr,
                                                 PathSourceLineageLedger* ledger = nullptr);
  static void recompose_group_for_secondary_path(nimbel::common::PathGroup& group);
};

}  // namespace morvent::base
