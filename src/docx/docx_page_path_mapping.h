#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "docx/evidence/output_evidence_records.h"
#include "docx/evidence/source_output_ownership.h"
#include "docx/model/drawing_path_group.h"
#include "model/page.h"

namespace morvent::base {
class PdfSourcePageObjects;
}  // namespace morvent::base

// One page's vector paths as Word output: DrawingML path groups with output tokens, pictures
// where a group cannot stay vector, and the all-or-nothing bookkeeping around them.
namespace morvent::conversion::docx {

// What mapping the paths of one page writes to, and the evidence it reads.
struct PagePathTarget {
  nimbel::common::Page& page;
  std::vector<razizov::model::DrawingPathGroupProperties>& groups;
  std::vector<std::uint64_t>& tokens;
  std::vector<nimbel::common::ImageObject>& visuals;  // pictures standing for merged paths
  SourcePageOutputOwnershipState* ownership;          // may be null
  const base::PdfSourcePageObjects* index;              // may be null
  const std::vector<nimbel::common::Object>& regions;  // the page's layout objects
  std::vector<WordAnchorBarrierPredictionRecord> text_anchors = {};  // the page's text frames, once prepared
};

// The state a failed or discarded mapping goes back to.
struct PagePathSnapshot {
  std::size_t images = 0;
  std::vector<std::int32_t> relative_heights;
  std::vector<std::uint64_t> image_tokens;
  std::size_t groups = 0;
  std::size_t tokens = 0;
  std::size_t visuals = 0;
  std::vector<SourceOutputOwnershipRecord> records;
  std::uint32_t next_output_serial = 1;
};

// What a mapping added: DrawingML cost, shapes, pictures and groups.
struct PagePathMeasure {
  std::int64_t cost = 0;
  std::int64_t shapes = 0;
  std::int64_t visuals = 0;
  std::int64_t added = 0;
};

PagePathSnapshot take_page_path_snapshot(const PagePathTarget& target);
void roll_back_page_paths(PagePathTarget& target, const PagePathSnapshot& snapshot);
PagePathMeasure measure_page_paths(const PagePathTarget& target, const PagePathSnapshot& snapshot);

// cost + 2 x pictures above 4096, more than 128 shapes, or more than 128 drawings and pictures.
bool page_paths_overloaded(const PagePathMeasure& measure);

// Layout carriers for the groups, Word relativeHeights for the page's images and the anchors of
// its text frames.
void prepare_page_path_mapping(PagePathTarget& target, const std::vector<nimbel::common::PathGroup>& groups);

// One group as a DrawingML path group, as its paint runs, or as a picture (or left to an image
// that shows it); false when an output cannot be registered or a picture cannot be made (the
// caller rolls back).
bool append_group_as_drawing_or_visual_fallback(PagePathTarget& target, const nimbel::common::PathGroup& group,
                                                int ordinal);

// Every group in order, ordinals advancing by path count; false at the first failure.
bool map_page_path_groups(PagePathTarget& target, const std::vector<nimbel::common::PathGroup>& groups);

// The crowded page's mergeable groups as one picture per text plane, the rest mapped as usual.
// Kept only when it merged something and is cheaper than `before`; otherwise rolled back to
// `snapshot` and false.
bool apply_path_overload_fallback(PagePathTarget& target, const std::vector<nimbel::common::PathGroup>& groups,
                                  const PagePathSnapshot& snapshot, const PagePathMeasure& before);

}  // namespace morvent::conversion::docx
