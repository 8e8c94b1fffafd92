#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docx/evidence/source_path_provenance_summary.h"
#include "model/path_records.h"
#include "pdf/paths/path_source_lineage_ledger.h"

namespace morvent::base {
class PdfSourcePageObjects;
}  // namespace morvent::base

// The per-page, read-only record of every vector path the DOCX target paints, tied back to its
// source objects: provenance blockers, paint, clip identity and the exact painted area (support
// geometry) that the drawing-group planners prove relations on.
namespace morvent::conversion::docx {

enum class SourcePathSupportKind : std::uint8_t {
  kEmpty = 0,
  kUnknown = 1,
  kLineSegment = 2,
  kAxisAlignedRect = 3,
  kClosedLinePolygon = 4,
  kClosedBezierPath = 5,
};

enum class SourcePathSupportUnknownReason : std::uint8_t {
  kNone = 0,
  kBezierGeometry = 1,
  kMultipleSubpaths = 2,
  kOpenOrIncompleteGeometry = 3,
  kUnsupportedCommand = 4,
  kInvalidCoordinate = 5,
  kClipNotApplied = 6,
  kClipFailed = 7,
  kComplexClip = 8,
};

enum class SourcePathSupportProof : std::uint8_t {
  kUnknown = 0,
  kEmptySupport = 1,
  kBoundingBoxSeparation = 2,
  kCertifiedCommonFillWitness = 3,
  kExactLinearGeometry = 4,
};

enum class SourcePathPaintBlocker : std::uint8_t {
  kSourceOwnershipMissing = 0,
  kLineageEntryMissing = 1,
  kFinalizedFragmentsMissing = 2,
  kSourceFragmentIncomplete = 3,
  kSourceIndexRecordMissing = 4,
  kSourceIndexRecordNotPath = 5,
  kPaintOrderMissing = 6,
  kProvenanceEventMissing = 7,
  kProvenanceIncomplete = 8,
  kSourceFragmentConsumed = 9,
  kVisualBoundsIncomplete = 10,
  kClipGeometryNotApplied = 11,
  kClipGeometryFailed = 12,
  kClipGeometryComplex = 13,
};

enum class SourcePathSupportRelation : std::uint8_t {
  kUnknown = 0,
  kDisjoint = 1,
  kIntersecting = 2,  // the painted areas share a point, or their outlines touch
};

const char* source_path_support_kind_to_string(SourcePathSupportKind kind);
const char* source_path_support_unknown_reason_to_string(SourcePathSupportUnknownReason reason);
const char* source_path_support_proof_to_string(SourcePathSupportProof proof);
const char* source_path_paint_blocker_to_string(SourcePathPaintBlocker blocker);

struct SourcePathPaintRecord {
  std::uint64_t record_index = 0;
  std::uint8_t path_list = 0;  // 0 the path list, 1 the line-segment list
  std::uint64_t path_index = 0;
  std::vector<base::PathSourceFragmentReference> source_fragments;
  std::vector<std::uint32_t> source_object_ids;  // distinct, non-zero, ascending
  std::int32_t paint_order_first = -1;
  std::int32_t paint_order_last = -1;
  std::uint32_t layer_index = 0;
  nimbel::common::Rect path_bbox;
  nimbel::common::Rect visual_bounds;
  bool visual_bounds_complete = false;
  bool has_fill = false;
  nimbel::common::Color fill_color;
  bool even_odd = false;
  bool has_stroke = false;
  nimbel::common::Color stroke_color;
  float stroke_width = 0.0f;
  bool has_advanced_paint = false;
  std::int32_t advanced_paint_reason = 0;
  bool has_soft_mask = false;
  std::string blend_mode;
  std::int32_t clip_state = 0;
  bool clipped_out = false;
  std::uint64_t clip_hash = 0;
  std::vector<std::uint64_t> clip_signature;  // equal exactly when the clip stacks are
  std::uint64_t command_count = 0;
  std::uint64_t subpath_count = 0;
  std::uint64_t closed_subpath_count = 0;
  bool has_curves = false;
  SourcePathSupportKind support_kind = SourcePathSupportKind::kUnknown;
  SourcePathSupportUnknownReason unknown_reason = SourcePathSupportUnknownReason::kNone;
  std::vector<SourcePathPaintBlocker> blockers;  // first occurrence order, each once
};

// Counters of the cost of one support proof.
struct SourcePathSupportProofWork {
  std::uint64_t evaluations = 0;  // certified cubic crossing tests, recursive ones included
  std::uint32_t max_depth = 0;
  std::uint32_t candidates = 0;  // witness candidates tested
};

class SourcePathPaintSnapshot {
 public:
  struct SupportGeometry {
    struct Segment {
      std::uint8_t kind = 0;  // 0 straight line, 1 cubic Bezier
      nimbel::common::Point start;
      nimbel::common::Point control1;
      nimbel::common::Point control2;
      nimbel::common::Point end;
    };
    SourcePathSupportKind kind = SourcePathSupportKind::kUnknown;
    std::vector<nimbel::common::Point> points;  // vertices, the closing one not repeated
    std::vector<Segment> segments;              // boundary of a closed Bezier path
    std::vector<nimbel::common::Point> fill_witnesses;
    std::vector<nimbel::common::Point> control_points;  // distinct, by x then y
    std::vector<nimbel::common::Point> control_hull;
    nimbel::common::Rect bbox;
    bool bbox_valid = false;
    bool filled = false;
    bool stroked = false;
    float stroke_width = 0.0f;
    bool even_odd = false;
    std::uint64_t subpath_count = 0;
  };

  // The crossing tests all proofs of one page may spend together; past it every relation that
  // needs one is unknown, so a page of thousands of overlapping curves cannot stall a conversion.
  static constexpr std::uint64_t kPageProofBudget = std::uint64_t{1} << 24;

  // `proof_budget` replaces kPageProofBudget for this page.
  SourcePathPaintSnapshot(const nimbel::common::PathComponents& components,
                          const std::vector<SourcePathProvenanceEvent>& events, const base::PdfSourcePageObjects& index,
                          const base::PathSourceLineageLedger& ledger, std::uint64_t proof_budget = kPageProofBudget);

  // Whether the painted areas of two records meet; `proof` and `work` may be null.
  SourcePathSupportRelation support_relation(std::size_t first, std::size_t second, SourcePathSupportProof* proof,
                                             SourcePathSupportProofWork* work) const;
  // Two unstroked closed Bezier supports whose control hulls an axis separates.
  bool curve_hulls_are_proven_disjoint(std::size_t first, std::size_t second) const;

  // Crossing tests spent on this snapshot so far.
  std::uint64_t proof_work_spent() const { return proof_work_spent_; }

  std::vector<SourcePathPaintRecord> records;
  std::vector<SupportGeometry> support_geometry;  // parallel to records
  std::vector<std::uint32_t> dropped_invisible_source_ids;
  std::vector<std::uint32_t> clipped_out_source_ids;

 private:
  std::uint64_t proof_budget_ = kPageProofBudget;
  // The records are immutable once built; only the page's proof spending moves.
  mutable std::uint64_t proof_work_spent_ = 0;
};

}  // namespace morvent::conversion::docx
