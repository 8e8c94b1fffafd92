#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "docx/drawing/source_drawing_group_plan_types.h"
#include "docx/evidence/output_evidence_records.h"

// Runs of emitted fallback pictures that stand next to each other in Word's stacking and come
// from one form: each run may become one drawing group holding the same pictures.
namespace morvent::conversion::docx {

// What is known about one fallback picture.
struct SourceDrawingAtomicPictureEvidence {
  std::uint64_t output_token = 0;
  std::uint32_t form_id = 0;  // the top-level form of all its sources; 0 when none
  std::vector<std::uint32_t> source_ids;
  std::vector<std::uint64_t> owner_tokens;  // every output owning one of its sources, its own included
  std::uint32_t paint_order_min = base::kNoSourcePaintOrder;
  std::uint32_t paint_order_max = 0;
  base::PdfSourceObjectBBox bbox;  // the manifest rectangle
  std::int32_t z_order = 0;
  std::uint8_t behind_text = 0;
  bool evidence_complete = false;
  bool image_located = false;
  std::vector<std::string> blockers;
};

// One predicted anchor of the page body, as the run partitioning sees it.
struct SourceDrawingAtomicPictureBarrierInput {
  std::uint64_t output_token = 0;
  std::int32_t form_id = 0;
  std::int32_t relative_height = 0;
  bool relative_height_known = false;
  WordZOrderScheme z_order_scheme = WordZOrderScheme::kUnknown;
  bool z_order_scheme_known = false;
  bool behind_text = false;
  bool plane_known = false;
  bool atomic_candidate = false;
  std::string output_key;
};

using AtomicPictureEvidenceMap = std::map<std::uint64_t, SourceDrawingAtomicPictureEvidence>;

// One plan per run of the anchor list and per picture in no run, sorted by id.
SourceDrawingPathPlanResult plan_atomic_fallback_picture_groups(
    const AtomicPictureEvidenceMap& evidence, const std::vector<SourceDrawingAtomicPictureBarrierInput>& barriers,
    std::int32_t page_number);

}  // namespace morvent::conversion::docx
