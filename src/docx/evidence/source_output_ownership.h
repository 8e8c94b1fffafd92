#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "docx/evidence/output_evidence_records.h"
#include "model/image_object.h"
#include "model/path_records.h"
#include "pdf/paths/path_source_lineage_ledger.h"
#include "pdf/source/pdf_source_object_record.h"

namespace morvent::base {
class PdfSourcePageObjects;
}  // namespace morvent::base

// The per-page ledger of which emitted Word output owns which source objects and path
// fragments, with the page's output evidence. Output tokens carry the 1-based page number in
// their upper 32 bits and a per-page serial (from 1) in the lower; 0 names no output.
namespace morvent::conversion::docx {

using base::PathSourceFragmentReference;

struct SourceOutputOwnershipRecord {
  // One contributing path of one DrawingML shape.
  struct PathShapePartition {
    std::uint64_t shape_index = 0;
    std::uint64_t path_index = 0;  // in the path group
    std::uint64_t geometry_begin = 0;
    std::uint64_t geometry_end = 0;  // half-open, in the shape's geometry list
    std::vector<std::uint32_t> source_ids;
    std::vector<PathSourceFragmentReference> fragments;
    bool resolved = false;
  };
  // An image output's raster sources.
  struct RasterSourceFacts {
    std::uint32_t kind_mask = 0;  // kSourceKind* bits of the image
    std::int32_t unaccounted_sources = 0;
  };

  std::uint64_t token = 0;
  std::int32_t page_number = 0;
  SourceOutputKind kind = SourceOutputKind::kRasterImage;
  std::vector<std::uint32_t> source_ids;  // sorted, distinct
  std::vector<std::uint32_t> image_source_ids;
  std::vector<std::uint32_t> shading_source_ids;
  std::vector<PathSourceFragmentReference> fragments;  // normalised
  std::vector<PathSourceFragmentReference> partitioned_fragments;
  std::vector<PathSourceFragmentReference> unpartitioned_fragments;
  std::vector<PathShapePartition> shape_partitions;
  RasterSourceFacts raster_source_facts;
  std::uint8_t placements = 0;  // OR of SourceOutputPlacement values
  bool pixel_selection_exact = true;
  bool partition_exact = false;
  bool exact = false;
  std::vector<std::string> blockers;
};

struct SourcePageOutputOwnershipState {
  bool valid = false;
  std::int32_t page_number = 0;
  std::uint32_t next_output_serial = 1;
  // Lineage entry id -> its normalised fragments; emptied when two paths disagree.
  std::unordered_map<std::uint32_t, std::vector<PathSourceFragmentReference>> retained_path_fragments;
  std::unordered_map<std::uint32_t, base::PdfSourceObjectType> source_object_types;
  std::vector<SourceOutputOwnershipRecord> records;  // registration order, one per token
  std::vector<SourceOutputManifestRecord> manifest_records;
  std::vector<WordAnchorBarrierPredictionRecord> predicted_anchor_barriers;
  std::vector<WordDocumentContentBarrierRecord> document_content_barriers;
  WordBodyEmissionInventory body_inventory;
  std::vector<SourceOutputReplacementTransaction> replacement_transactions;
};

// Per DrawingML shape, the group path indices it holds and the geometry range of each.
using ShapePathIndices = std::vector<std::vector<std::uint64_t>>;
using ShapeGeometryRanges = std::vector<std::vector<std::pair<std::uint64_t, std::uint64_t>>>;

// The page number that owns an output token (its upper 32 bits).
inline std::uint32_t source_output_token_page(std::uint64_t token) { return static_cast<std::uint32_t>(token >> 32); }

// The state of one page: the types of its indexed objects and the fragments of its paths.
SourcePageOutputOwnershipState build_source_page_output_ownership_state(
    const nimbel::common::PathComponents& components, const base::PdfSourcePageObjects& index,
    const base::PathSourceLineageLedger& ledger, std::int32_t page_number);

// The path's fragments as the state knows them; empty when unresolved or the state is absent.
std::vector<PathSourceFragmentReference> resolve_retained_path_source_fragments(
    const SourcePageOutputOwnershipState* state, const nimbel::common::PathObject& path);

// Appends the record of a path output and returns its token (0 when none could be issued); with
// shape lists, the record also gets per-shape partitions. Nothing for an absent or invalid state.
std::uint64_t register_source_path_output(SourcePageOutputOwnershipState* state, SourceOutputKind kind,
                                          const nimbel::common::PathGroup& group,
                                          const ShapePathIndices* shape_path_indices = nullptr,
                                          const ShapeGeometryRanges* shape_geometry_ranges = nullptr);

// The path-group picture of `token` also owns the group; all or nothing.
bool extend_source_path_output(SourcePageOutputOwnershipState* state, std::uint64_t token,
                               const nimbel::common::PathGroup& group);

// The inexact raster image of `token` becomes a path-group picture owning the group; all or nothing.
bool adopt_source_visual_as_path_output(SourcePageOutputOwnershipState* state, std::uint64_t token,
                                        const nimbel::common::PathGroup& group);

// Appends the record of an image output and returns its token; 0 and nothing appended for an
// absent or invalid state or an image without source ids.
std::uint64_t register_source_image_output(SourcePageOutputOwnershipState* state,
                                           const nimbel::common::ImageObject& image);

void record_source_output_placement(SourcePageOutputOwnershipState* state, std::uint64_t token,
                                    SourceOutputPlacement placement);

// Appended unless the state is absent or invalid or the record's page number is not positive.
void record_source_output_manifest(SourcePageOutputOwnershipState* state, SourceOutputManifestRecord record);
// Appended, reasons normalised, unless the state is absent or invalid, the page number is not
// positive, or the anchor is not in the body.
void record_predicted_word_anchor_barrier(SourcePageOutputOwnershipState* state, WordAnchorBarrierPredictionRecord record);
void record_predicted_word_document_content_barrier(SourcePageOutputOwnershipState* state,
                                                    WordDocumentContentBarrierRecord record);

// Orders fragments by (source id, fragment index, fragment count).
bool fragment_less(const PathSourceFragmentReference& a, const PathSourceFragmentReference& b);
// Sorted by (source id, fragment index, fragment count) and free of repeats.
void normalize_fragments(std::vector<PathSourceFragmentReference>& fragments);
// The sorted distinct source ids of the fragments.
std::vector<std::uint32_t> fragment_source_ids(const std::vector<PathSourceFragmentReference>& fragments);

}  // namespace morvent::conversion::docx
