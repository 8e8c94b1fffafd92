/*
 * Builds vertical stacks of single-line texts in two passes. Candidates are first sorted by left
 * edge and cut into groups that share one, then each group is re-sorted from top to bottom and cut
 * into runs wherever the vertical gap grows too wide. Runs that are too short are dropped, so
 * their lines appear in no block. The blocks hold pointers to the caller's page objects, which
 * must outlive them.
 */
#include "writers/spreadsheet/xlsx_visual_text_blocks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "writers/spreadsheet/xlsx_visual_boundaries.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::PageObject;
using nimbel::common::Rect;

// Fewest stacked lines that make a block.
constexpr std::size_t kMinimumBlockMembers = 3;

struct TextCandidate {
  PageObject* object = nullptr;
  float left = 0.0f;
};

bool is_block_candidate(const PageObject* object, const std::vector<PageObject*>& objects) {
  if (object == nullptr || !object->rect.valid()) return false;
  const nimbel::common::TextObject* text = object->get_text();
  return text != nullptr && text->lines.size() == 1 && text->images.empty() &&
         !VisualBoundaries::rect_overlaps_visual_table(object->rect, objects);
}

// Consecutive candidates whose left edges stay within the tolerance of the group's running mean.
std::vector<std::vector<PageObject*>> left_edge_groups(const std::vector<TextCandidate>& sorted,
                                                       float tolerance) {
  std::vector<std::vector<PageObject*>> groups;
  double sum = 0.0;
  for (const TextCandidate& candidate : sorted) {
    // The sum covers the current group only, and groups.empty() is tested first so that back() and
    // the division are valid. With tolerance 2, lefts 100, 101.5 and 102.5 form one group: the
    // last is 1.75 from the mean 100.75, though 2.5 from the first.
    if (groups.empty() ||
        std::fabs(candidate.left - sum / static_cast<double>(groups.back().size())) > tolerance) {
      groups.emplace_back();
      sum = 0.0;
    }
    groups.back().push_back(candidate.object);
    sum += candidate.left;
  }
  return groups;
}

// The vertical gap that still joins two stacked lines.
float gap_limit(const Rect& a, const Rect& b) {
  return std::clamp(2.5f * std::max(a.height(), b.height()), 8.0f, 28.0f);
}

StableVisualTextBlock make_block(std::vector<PageObject*> members) {
  StableVisualTextBlock block;
  double left_sum = 0.0;
  for (const PageObject* member : members) {
    block.bounds.union_rect(member->rect, false);
    left_sum += member->rect.left;
  }
  // Needs at least one member, and has to read the size before the vector is moved from below.
  block.mean_left = static_cast<float>(left_sum / static_cast<double>(members.size()));
  block.members = std::move(members);
  return block;
}

void add_runs(std::vector<StableVisualTextBlock>& blocks, std::vector<PageObject*> group) {
  // The group arrives in left-edge order, but the gap test compares neighbours and needs them
  // stacked by top.
  std::sort(group.begin(), group.end(),
            [](const PageObject* a, const PageObject* b) { return a->rect.top < b->rect.top; });
  std::size_t start = 0;
  for (std::size_t j = 0; j < group.size(); ++j) {
    // The end-of-group test comes first, so group[j + 1] is not read past the last element.
    // Overlapping lines have a negative gap and stay in the run.
    const bool run_ends =
        j + 1 == group.size() || group[j + 1]->rect.top - group[j]->rect.bottom >
                                     gap_limit(group[j]->rect, group[j + 1]->rect);
    if (!run_ends) continue;
    if (j + 1 - start >= kMinimumBlockMembers) {
      blocks.push_back(make_block({group.begin() + static_cast<std::ptrdiff_t>(start),
                                   group.begin() + static_cast<std::ptrdiff_t>(j + 1)}));
    }
    // The next run starts here even when the finished one was too short to keep.
    start = j + 1;
  }
}

}  // namespace

std::vector<StableVisualTextBlock> VisualTextBlocks::build_stable_visual_text_blocks(
    const std::vector<PageObject*>& objects, const Rect& page) {
  std::vector<TextCandidate> candidates;
  for (PageObject* object : objects) {
    if (is_block_candidate(object, objects)) candidates.push_back({object, object->rect.left});
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const TextCandidate& a, const TextCandidate& b) {
              // Edges are compared exactly, not within the tolerance, because a tolerant
              // comparison would not be a consistent order for std::sort.
              if (a.left != b.left) return a.left < b.left;
              return a.object->rect.top < b.object->rect.top;
            });
  // A page 612 wide gives 2.448; one 400 wide gives 1.6, raised to 2.
  const float tolerance = std::clamp(0.004f * (page.right - page.left), 2.0f, 4.0f);
  std::vector<StableVisualTextBlock> blocks;
  for (std::vector<PageObject*>& group : left_edge_groups(candidates, tolerance)) {
    add_runs(blocks, std::move(group));
  }
  return blocks;
}

}  // namespace morvent::conversion::xlsx
