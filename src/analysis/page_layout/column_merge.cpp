#include <algorithm>
#include <vector>

#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/section_geometry.h"
#include "model/vel_logger.h"

namespace morvent::core {

using nimbel::common::Column;
using nimbel::common::PageObject;

namespace {

// Consecutive blocks whose column areas line up, gathered into one block.
struct Run {
  XAreas base;
  XAreas last;
  nimbel::common::Rect rect;
  std::vector<PageObject> objects;
};

void restart(Run& run, const Column& block, const XAreas& pairs) {
  run = Run{pairs, pairs, block.rect, block.objects};
}

// Objects that stack one per row form one column; others are grouped into columns.
std::vector<PageObject> column_objects(const std::vector<PageObject>& objects) {
  if (PageLayout::group_by_rows(objects).size() == objects.size()) return union_all_objects(objects);
  return PageLayout::group_by_columns(objects);
}

Column finish(const Run& run) {
  Column block{run.rect, column_objects(run.objects)};
  sort_by_left_edge(block.objects);
  return block;
}

// The base pairs with each pair folded in: every base pair it overlaps or touches is replaced
// by their common range. Empty when a pair runs right to left.
XAreas fold_pairs(const XAreas& base, const XAreas& pairs) {
  XAreas folded = base;
  for (XArea widened : pairs) {
    if (widened.second < widened.first) return {};
    std::erase_if(folded, [&widened](const XArea& p) {
      if (widened.second < p.first || p.second < widened.first) return false;
      widened = {std::min(widened.first, p.first), std::max(widened.second, p.second)};
      return true;
    });
    folded.push_back(widened);
    std::sort(folded.begin(), folded.end());
  }
  return folded;
}

bool joins_run(const Run& run, const XAreas& pairs) {
  return pairs.size() == run.base.size() && is_mergeable(run.base, pairs) && is_mergeable(run.last, pairs);
}

// One block holding every object of the page's blocks in one column.
std::vector<Column> single_column(const std::vector<Column>& blocks) {
  Column block;
  std::vector<PageObject> objects;
  for (const Column& b : blocks) {
    block.rect.union_rect(b.rect, false);
    objects.insert(objects.end(), b.objects.begin(), b.objects.end());
  }
  block.objects = union_all_objects(objects);
  return {block};
}

}  // namespace

bool PageLayout::merge_columns(std::vector<Column>& blocks) {
  if (blocks.size() == 1 && group_by_rows(blocks[0].objects).size() == blocks[0].objects.size()) {
    blocks[0].objects = union_all_objects(blocks[0].objects);
  }
  if (blocks.size() < 2) return true;
  std::vector<Column> merged;
  Run run;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const bool last = i + 1 == blocks.size();
    const XAreas pairs = get_x_pairs_from_layout_column(blocks[i]);
    if (!run.base.empty() && joins_run(run, pairs)) {
      XAreas folded = fold_pairs(run.base, pairs);
      if (folded.empty()) {
        log_format(kLogWarning, "Column merge found an inverted column range; page kept in one column. blocks={}",
                   blocks.size());
        blocks = single_column(blocks);
        return false;
      }
      run.objects.insert(run.objects.end(), blocks[i].objects.begin(), blocks[i].objects.end());
      run.rect.union_rect(blocks[i].rect, false);
      run.base = std::move(folded);
      run.last = pairs;
      if (last) merged.push_back(finish(run));
      continue;
    }
    if (!run.base.empty()) merged.push_back(finish(run));
    restart(run, blocks[i], pairs);
    if (last) merged.push_back(blocks[i]);
  }
  blocks = std::move(merged);
  return true;
}

}  // namespace morvent::core
