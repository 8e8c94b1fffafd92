/*
 * Groups the words of a table into semantic boxes. Words are numbered by line, linked into column
 * blocks by horizontal overlap, cut at horizontal rules and, where a block has several words on a
 * line, split into single-column chains. The blocks are then scored, and those taken for wrapped
 * cells stay whole while other multi-line blocks fall back to their words. Units carry their line
 * number through all steps, and their `used` flag is reset before each new pass over a block.
 * Scoring must come before the breaking step, which reads the kind it sets.
 */
#include "analysis/tables/stream_word_blocks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analysis/tables/cell_box_tests.h"
#include "analysis/utils/tolerant_sort.h"
#include "model/line_geometry.h"

namespace veltable::detail {
namespace {

using morvent::utils::LineGeometry;
using nimbel::common::Line;
using nimbel::common::Rect;

// A word with its line number in the whole table, starting at 1. `used` is working state for the
// pass in progress.
struct Unit {
  bool used = false;
  int32_t line = 0;
  Rect rect;
};

// The fields other than `units` and `score` are derived from the units by succ(), which must run
// again after the units change.
struct Block {
  Rect rect;
  int32_t kind = 0;  // 1 one word per line, 2 several; after marking, 2 is a wrapped cell
  int32_t line_count = 0;
  int32_t mean_gap = 0;
  double score = 0.0;
  std::vector<Unit> units;

  void clear() { *this = Block{}; }
  void succ();
};

// Vertically separate boxes go by top, others by left. This can form a cycle: A (top 0, bottom 10,
// left 20), B (8, 18, left 10) and C (16, 26, left 0) give C before B, B before A and A before C.
// std::sort requires a strict weak ordering, so the sorts here go through tolerant_sort.
bool reading_less(const Rect& a, const Rect& b) {
  const bool separate = a.valid() && b.valid() ? (a.bottom <= b.top || a.top >= b.bottom)
                                               : (a.bottom < b.top || a.top > b.bottom);
  return separate ? a.top < b.top : a.left < b.left;
}

// Recomputes the block from its units, sorting them first, since the gaps and the line count rely
// on neighbours and on the first and last unit. A block without units is reset to the empty state,
// with a line count of 0.
void Block::succ() {
  if (units.empty()) {
    clear();
    return;
  }
  morvent::utils::tolerant_sort(units.begin(), units.end(),
                                [](const Unit& a, const Unit& b) { return reading_less(a.rect, b.rect); });
  kind = 1;
  int64_t total = 0;
  for (std::size_t i = 1; i < units.size(); ++i) {
    if (LineGeometry::is_same_line(units[i].rect, units[i - 1].rect, true)) {
      kind = 2;
    } else {
      // The running sum is cut to a whole number at each step: gaps of 2.6 and 2.6 give 2, then 4,
      // and over three lines a mean gap of 2.
      total = static_cast<int64_t>(static_cast<double>(total) + std::fabs(units[i - 1].rect.bottom - units[i].rect.top));
    }
  }
  line_count = units.back().line - units.front().line + 1;
  mean_gap = line_count > 1 ? static_cast<int32_t>(total / (line_count - 1)) : 0;
  rect = Rect{};
  for (const Unit& u : units) rect.union_rect(u.rect, false);
}

void remove_invalid(std::vector<Block>& blocks) {
  std::erase_if(blocks, [](const Block& b) { return !b.rect.valid(); });
}

void sort_blocks(std::vector<Block>& blocks) {
  morvent::utils::tolerant_sort(blocks.begin(), blocks.end(),
                                [](const Block& a, const Block& b) { return reading_less(a.rect, b.rect); });
}

// Expects the words in reading order. Each word is compared with the first word of the current
// line, not the previous one, so small vertical shifts cannot add up along a line. The total is at
// least 1, even without words, which keeps the later division by it defined.
std::vector<Unit> numbered_units(const std::vector<Rect>& words, int32_t& line_total) {
  std::vector<Unit> units;
  Rect anchor;
  int32_t line = 1;
  for (const Rect& w : words) {
    if (anchor.valid() && !LineGeometry::is_same_line(anchor, w, true)) {
      ++line;
      anchor = w;
    } else if (!anchor.valid()) {
      anchor = w;
    }
    units.push_back({false, line, w});
  }
  line_total = line;
  return units;
}

// The nearest unused unit overlapping `from`, first backwards, then forwards; -1 for none.
std::ptrdiff_t next_chain_unit(const std::vector<Unit>& units, std::size_t from) {
  // Looking backwards first suits column_blocks, which starts its chains at the last unused unit.
  for (std::size_t i = from; i-- > 0;) {
    if (!units[i].used && overlap_x(units[i].rect, units[from].rect)) return static_cast<std::ptrdiff_t>(i);
  }
  for (std::size_t i = from + 1; i < units.size(); ++i) {
    if (!units[i].used && overlap_x(units[i].rect, units[from].rect)) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// Follows overlaps from word to word until no unused unit overlaps the latest one, then starts
// again with what is left. Afterwards, blocks that overlap horizontally are merged. The result is
// ordered from left to right.
std::vector<Block> column_blocks(std::vector<Unit>& units) {
  std::vector<Block> blocks;
  for (;;) {
    std::ptrdiff_t start = -1;
    for (std::size_t i = units.size(); i-- > 0;) {
      if (!units[i].used) {
        start = static_cast<std::ptrdiff_t>(i);
        break;
      }
    }
    if (start < 0) break;
    Block block;
    // Each step looks from the latest unit rather than from the whole block, so a chain can miss
    // words of its column; the merging pass below brings overlapping blocks together.
    for (std::ptrdiff_t c = start; c >= 0; c = next_chain_unit(units, static_cast<std::size_t>(c))) {
      units[static_cast<std::size_t>(c)].used = true;
      block.units.push_back(units[static_cast<std::size_t>(c)]);
    }
    block.succ();
    blocks.push_back(std::move(block));
  }
  for (std::size_t a = 0; a < blocks.size(); ++a) {
    if (blocks[a].line_count == 0) continue;
    for (std::size_t b = a + 1; b < blocks.size(); ++b) {
      if (blocks[b].line_count == 0 || !overlap_x(blocks[a].rect, blocks[b].rect)) continue;
      blocks[a].units.insert(blocks[a].units.end(), blocks[b].units.begin(), blocks[b].units.end());
      blocks[a].succ();
      // A merged block is only emptied, so that the indexes stay valid; the empty ones are erased
      // after the loops.
      blocks[b].clear();
    }
  }
  std::erase_if(blocks, [](const Block& b) { return b.line_count == 0; });
  std::stable_sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.rect.left < b.rect.left; });
  return blocks;
}

// The units overlapping unit `index` horizontally on its next line (after) or its previous line
// (before), units of its own line skipped; with `unused_only` only those not yet used.
std::vector<std::size_t> neighbours(const std::vector<Unit>& units, std::size_t index, bool after, bool unused_only) {
  std::vector<std::size_t> found;
  const int32_t line = units[index].line;
  const auto consider = [&](std::size_t i) {
    if (units[i].line == line) return true;
    // Units are in line order, so the first one beyond the adjacent line ends the search.
    if (after ? units[i].line > line + 1 : units[i].line < line - 1) return false;
    if ((!unused_only || !units[i].used) && overlap_x(units[i].rect, units[index].rect)) found.push_back(i);
    return true;
  };
  if (after) {
    for (std::size_t i = index + 1; i < units.size() && consider(i);) ++i;
  } else {
    for (std::size_t i = index; i-- > 0 && consider(i);) {
    }
  }
  return found;
}

// `complete` tells that the walk ended with nothing unused below, not at a fork.
struct Chain {
  std::vector<Unit> units;
  bool complete = false;
};

// Walks down one column of a piece from unit `s`: each step needs exactly one overlapping unit on
// the next line, which in turn has exactly one above it.
Chain walk_chain(std::vector<Unit>& q, std::size_t s) {
  Chain chain;
  q[s].used = true;
  chain.units.push_back(q[s]);
  // A lone unit is a finished column. Without this case the branch for the last unit would find
  // nothing above it and report the chain as incomplete.
  if (q.size() == 1) {
    chain.complete = true;
    return chain;
  }
  std::size_t c = s;
  for (std::size_t steps = 0; steps <= 2 * q.size(); ++steps) {
    if (c + 1 == q.size()) {
      q[c].used = true;
      const std::vector<std::size_t> above = neighbours(q, c, false, false);
      if (above.size() != 1) return chain;
      chain.units.push_back(q[c]);
      c = above.front();
      continue;
    }
    const std::vector<std::size_t> below = neighbours(q, c, true, true);
    if (below.empty()) {
      chain.complete = true;
      return chain;
    }
    // Used units count in the look back up, because the current unit is itself used. If the unit
    // below also touches a second unit above, the columns meet there and the chain ends.
    if (below.size() > 1 || neighbours(q, below.front(), false, false).size() != 1) return chain;
    c = below.front();
    q[c].used = true;
    chain.units.push_back(q[c]);
  }
  return chain;
}

// Splits a block with several words per line into columns. Each round marks at least its starting
// unit as used, so the loop ends.
std::vector<Block> column_chains(Block q) {
  std::vector<Block> chains;
  Block leftover;
  for (Unit& u : q.units) u.used = false;
  for (;;) {
    const auto s = std::find_if(q.units.begin(), q.units.end(), [](const Unit& u) { return !u.used; });
    if (s == q.units.end()) break;
    const Unit first = *s;
    Chain chain = walk_chain(q.units, static_cast<std::size_t>(s - q.units.begin()));
    if (chain.complete || (chain.units.size() >= 2 && chain.units.size() < q.units.size())) {
      Block block;
      block.units = std::move(chain.units);
      block.succ();
      chains.push_back(std::move(block));
    } else {
      // A heading over two columns has two units below it, so its walk stops at once and it goes
      // to the leftover block rather than into either column.
      leftover.units.push_back(first);
    }
  }
  // With no leftovers this yields an empty block, which the caller filters out together with other
  // invalid ones.
  leftover.succ();
  chains.push_back(std::move(leftover));
  return chains;
}

bool above_rule(const Unit& u, const Line& l) {
  constexpr float kSpanSlack = 10.0f;
  // The unit may stick out of the rule by up to 10 on each side: for a rule from 100 to 300, a
  // word from 92 to 308 passes and one starting at 88 does not. The rule must lie strictly below
  // the word's bottom, with y growing downwards.
  return u.rect.left + kSpanSlack >= l.x1 && l.x2 >= u.rect.right - kSpanSlack && l.y1 > u.rect.bottom;
}

// Pieces of a block above each horizontal rule, then the rest.
std::vector<Block> cut_at_rules(Block& b, const std::vector<Line>& horizontal) {
  std::vector<Block> pieces;
  for (Unit& u : b.units) u.used = false;
  std::size_t stop = 0;
  for (const Line& l : horizontal) {
    Block piece;
    std::ptrdiff_t failed = -1;
    for (std::size_t i = 0; i < b.units.size(); ++i) {
      if (b.units[i].used) continue;
      if (!above_rule(b.units[i], l)) {
        failed = static_cast<std::ptrdiff_t>(i);
        break;
      }
      b.units[i].used = true;
      piece.units.push_back(b.units[i]);
    }
    // All the remaining units lie above this rule, so it separates nothing. They stay in `b`,
    // since `stop` has not moved, and become part of the rest.
    if (failed < 0) continue;
    piece.succ();
    if (piece.line_count != 0) {
      pieces.push_back(std::move(piece));
      stop = static_cast<std::size_t>(failed);
    }
  }
  // Removes the prefix already handed out. Units with bottoms 10, 20 and 30 and rules at 15 and 25
  // give two pieces of one unit, `stop` at 2, and a rest holding the third.
  b.units.erase(b.units.begin(), b.units.begin() + static_cast<std::ptrdiff_t>(stop));
  b.succ();
  if (b.line_count != 0) pieces.push_back(b);
  return pieces;
}

std::vector<Block> cut_blocks(std::vector<Block> blocks, const std::vector<Line>& horizontal) {
  // The size is fixed up front because the pieces are appended to the same vector and must not be
  // cut again.
  const std::size_t original = blocks.size();
  for (std::size_t i = 0; i < original; ++i) {
    // Read before the cut, since cut_at_rules recomputes the kind for what is left of the block.
    const int32_t kind = blocks[i].kind;
    std::vector<Block> pieces = cut_at_rules(blocks[i], horizontal);
    blocks[i].clear();
    if (kind != 2) {
      blocks.insert(blocks.end(), pieces.begin(), pieces.end());
      continue;
    }
    std::vector<Block> chains;
    for (Block& piece : pieces) {
      std::vector<Block> more = column_chains(std::move(piece));
      chains.insert(chains.end(), more.begin(), more.end());
    }
    remove_invalid(chains);
    sort_blocks(chains);
    blocks.insert(blocks.end(), chains.begin(), chains.end());
  }
  remove_invalid(blocks);
  return blocks;
}

// Decides which multi-line blocks are wrapped cells. The limits found for one block apply to those
// after it, so the result depends on the order of the blocks.
void mark_wrapped_cells(std::vector<Block>& blocks, int32_t line_total, float table_height) {
  constexpr float kMarkScore = 0.7f;
  int64_t gap_sum = 0;
  int64_t gap_blocks = 0;
  for (const Block& b : blocks) {
    gap_sum += b.mean_gap;
    gap_blocks += b.mean_gap != 0 ? 1 : 0;
  }
  // Averaged over blocks with a non-zero gap: 4, 0 and 8 give 6. Mean gaps below 3 then score 1,
  // those from 3 to 12 score 0.5 and larger ones 0.
  const int64_t gap_mean = gap_blocks > 0 ? gap_sum / gap_blocks : 0;
  float threshold = 0.0f;
  double min_score = 1.0;
  for (Block& b : blocks) {
    b.kind = 1;
    if (b.line_count == 1) continue;
    double gap_score = 0.0;
    if (0.5 * static_cast<double>(gap_mean) > b.mean_gap) {
      gap_score = 1.0;
    } else if (b.mean_gap <= 2 * gap_mean) {
      gap_score = 0.5;
    }
    // Height in the table dominates the score. For a table 200 high and 10 lines long, a two-line
    // block with its bottom at 40 and a gap score of 0.5 gets 0.05 + 0.64 + 0.08 = 0.77, just over
    // the mark.
    const double position = 1.0 - static_cast<double>(b.rect.bottom) / static_cast<double>(table_height);
    const double lines = 1.0 - static_cast<double>(b.line_count) / static_cast<double>(line_total);
    b.score = static_cast<double>(0.1f) * gap_score + static_cast<double>(0.8f) * position +
              static_cast<double>(0.1f) * lines;
    // Below the lowest cell marked by score alone, a block must beat the weakest such score.
    // Blocks marked here do not move either limit.
    if (threshold != 0.0f && b.rect.top > threshold) {
      if (b.score > min_score) b.kind = 2;
    } else if (b.score > static_cast<double>(kMarkScore)) {
      b.kind = 2;
      threshold = std::max(threshold, b.rect.bottom);
      min_score = std::min(min_score, b.score);
    }
  }
}

// Single-line blocks stay as they are, even with several words, and so do marked cells. The final
// sort puts the boxes in reading order.
void break_unmarked(std::vector<Block>& blocks) {
  const std::size_t original = blocks.size();
  for (std::size_t i = 0; i < original; ++i) {
    if (blocks[i].line_count < 2 || blocks[i].kind != 1) continue;
    // A copy is needed: clear() empties the block, and the push_back calls can move the vector's
    // storage.
    const std::vector<Unit> units = blocks[i].units;
    blocks[i].clear();
    for (const Unit& u : units) blocks.push_back({u.rect, 1, 1, 0, 0.0, {u}});
  }
  remove_invalid(blocks);
  sort_blocks(blocks);
}

}  // namespace

std::vector<Rect> stream_word_blocks(const std::vector<Rect>& words, const std::vector<Line>& horizontal,
                                     float table_height) {
  int32_t line_total = 0;
  // Must precede the grouping, since line counts and neighbour searches use these numbers.
  std::vector<Unit> units = numbered_units(words, line_total);
  std::vector<Block> blocks = cut_blocks(column_blocks(units), horizontal);
  mark_wrapped_cells(blocks, line_total, table_height);
  break_unmarked(blocks);
  std::vector<Rect> boxes;
  for (const Block& b : blocks) boxes.push_back(b.rect);
  return boxes;
}

}  // namespace veltable::detail
