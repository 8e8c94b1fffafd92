#pragma once

#include <cstdint>
#include <vector>

#include "docx/evidence/output_evidence_records.h"
#include "model/page.h"

// The flow content of a page body that drawings must not cross (its tables), and the inventory
// that checks the predicted anchors against the output manifest.
namespace morvent::conversion::docx {

// The body-flow tables the maker writes as Word tables; those of fat objects, headers and footers
// give no record.
std::vector<WordDocumentContentBarrierRecord> make_predicted_word_document_content_barriers(
    const nimbel::common::Page& page, std::int32_t page_number);

// Every anchored emitted manifest output has exactly one prediction of the same token and kind,
// and nothing is predicted that the manifest does not explain.
WordBodyEmissionInventory make_predicted_word_body_inventory(
    const SourceOutputManifestBuildResult& manifest_result,
    const std::vector<WordAnchorBarrierPredictionRecord>& predictions);

}  // namespace morvent::conversion::docx
