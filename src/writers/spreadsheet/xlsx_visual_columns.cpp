/*
 * Builds the x positions that cut a page into sheet columns. Section, table and background lines
 * enter the result directly, while text and object edges are queued as weighted candidates that
 * build_visual_boundaries folds in later. Positions from sections, tables and the content's left
 * edge are also recorded as protected, with their vertical band where one is known, and two merge
 * passes consult that record before moving or dropping a close neighbour. A copy taken before the
 * text edges join serves as the fallback when those edges cut too finely.
 */
#include "writers/spreadsheet/xlsx_visual_columns.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <unordered_set>

#include "writers/spreadsheet/xlsx_visual_boundaries.h"
#include "writers/spreadsheet/xlsx_visual_text_blocks.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::PageObject;
using nimbel::common::Rect;

// A position within this distance of a protected value is protected.
constexpr float kSameBoundary = 1.0f;

// What the merge passes must not move lightly, and the bands those positions delimit.
struct Protection {
  std::vector<float> values;  // sorted once the candidates are in
  std::vector<ProtectedVisualBoundaryGroup> groups;

  bool covers(float x) const {
    return VisualBoundaries::has_boundary_near(values, x, kSameBoundary);
  }
};

// The state of one page's column search.
struct PageColumns {
  float width = 0.0f;
  std::vector<float> result;
  // Weighted positions still to be judged; they are moved into build_visual_boundaries and must
  // not be read after that call.
  std::vector<VisualBoundaryCandidate> candidates;
  Protection protection;
};

// Index of the group's value nearest to x within 1 pt (the later on a tie).
std::optional<std::size_t> group_index_near(const ProtectedVisualBoundaryGroup& group, float x) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < group.xs.size(); ++i) {
    const float distance = std::fabs(group.xs[i] - x);
    // With xs of 100 and 101 and x at 100.5, both distances are 0.5 and the <= lets index 1
    // replace index 0.
    if (distance <= kSameBoundary && (!best || distance <= std::fabs(group.xs[*best] - x))) {
      best = i;
    }
  }
  return best;
}

// Edges are collected apart from page.result so that the band holds this section's columns alone.
// Without a valid section rectangle they are still protected but bring no band, and
// can_merge_protected_visual_boundaries refuses a value that no band has within 1 pt.
void add_section_edges(PageColumns& page, const nimbel::common::Section& section) {
  std::vector<float> edges;
  for (const nimbel::common::Column& column : section.columns) {
    if (!column.rect.valid()) continue;
    VisualBoundaries::add_boundary(edges, column.rect.left, 0.0f, page.width);
    VisualBoundaries::add_boundary(edges, column.rect.right, 0.0f, page.width);
  }
  if (edges.empty()) return;
  VisualBoundaries::normalize_boundaries(edges, 0.0f, page.width);
  page.result.insert(page.result.end(), edges.begin(), edges.end());
  page.protection.values.insert(page.protection.values.end(), edges.begin(), edges.end());
  if (section.rect.valid()) {
    page.protection.groups.push_back({edges, section.rect.top, section.rect.bottom});
  }
}

// These edges get no protection, so the merge passes may average them with a neighbour or give
// them up to a protected one.
void add_background_edges(PageColumns& page, const std::vector<VisualBackground>& backgrounds,
                          const std::vector<PageObject*>& objects, float height) {
  for (const VisualBackground& background : backgrounds) {
    const Rect& b = background.rect;
    if (!VisualBoundaries::background_bounds_grid(b, objects, {0.0f, 0.0f, page.width, height})) {
      continue;
    }
    VisualBoundaries::add_boundary(page.result, b.left, 0.0f, page.width);
    VisualBoundaries::add_boundary(page.result, b.right, 0.0f, page.width);
  }
}

// The new grid lines are taken to be the tail of page.result beyond its old size, which holds only
// while add_table_grid_boundaries appends and leaves earlier entries in place. They are copied out
// before normalize_boundaries later works on the whole result.
void add_table_lines(PageColumns& page, const nimbel::common::TableObject& table,
                     const Rect& range) {
  const std::size_t before = page.result.size();
  std::vector<float> scratch;
  VisualBoundaries::add_table_grid_boundaries(page.result, scratch, table, range);
  const std::vector<float> lines(page.result.begin() + static_cast<std::ptrdiff_t>(before),
                                 page.result.end());
  page.protection.values.insert(page.protection.values.end(), lines.begin(), lines.end());
  page.protection.groups.push_back({lines, table.rect.top, table.rect.bottom});
}

// Infinite and NaN positions are dropped, because clamp would turn the first into a page edge and
// let the second through. A finite x off the page moves to the nearer edge.
void add_candidate(PageColumns& page, float x, float weight) {
  if (std::isfinite(x)) page.candidates.push_back({std::clamp(x, 0.0f, page.width), weight});
}

void add_object_edges(PageColumns& page, const std::vector<PageObject*>& objects,
                      const std::unordered_set<const PageObject*>& in_block, bool has_table,
                      const Rect& range) {
  for (const PageObject* object : objects) {
    if (object == nullptr || !object->rect.valid() || object->get_image() != nullptr) continue;
    if (const nimbel::common::TableObject* table = object->get_table()) {
      add_table_lines(page, *table, range);
      continue;
    }
    // add_block_edges speaks for the members of a block, so their own edges would count twice
    // here.
    if (in_block.contains(object)) continue;
    const nimbel::common::TextObject* text = object->get_text();
    const bool right_aligned =
        text != nullptr && text->horizontal_alignment == nimbel::common::AlignmentType::kRight;
    add_candidate(page, object->rect.left, 1.0f);
    // Weight 1 is below the last argument given to build_visual_boundaries, 1.5 with a table and
    // 1.9 without; weight 2 is above it.
    add_candidate(page, object->rect.right, has_table && right_aligned ? 2.0f : 1.0f);
  }
}

void add_block_edges(PageColumns& page, const std::vector<StableVisualTextBlock>& blocks) {
  for (const StableVisualTextBlock& block : blocks) {
    // A block of five weighs 5, and the floor gives even a block of one a weight of 2.
    const float weight = std::max(static_cast<float>(block.members.size()), 2.0f);
    add_candidate(page, block.mean_left, weight);
    add_candidate(page, block.bounds.right, weight);
  }
}

void add_content_left(PageColumns& page, std::optional<float> content_left, float tolerance) {
  // The 1e-6 keeps a boundary exactly one tolerance away from blocking the new one, in line with
  // merge_pass, which keeps values at that distance.
  if (!content_left ||
      VisualBoundaries::has_boundary_near(page.result, *content_left, tolerance - 1e-6f)) {
    return;
  }
  page.result.push_back(*content_left);
  page.protection.values.push_back(*content_left);
  VisualBoundaries::normalize_boundaries(page.result, 0.0f, page.width);
}

// Summed heights of the bands that have a boundary at x.
float band_height_at(const std::vector<ProtectedVisualBoundaryGroup>& groups, float x) {
  float sum = 0.0f;
  for (const ProtectedVisualBoundaryGroup& group : groups) {
    if (group_index_near(group, x)) sum += std::max(group.bottom - group.top, 0.0f);
  }
  return sum;
}

// Resolves values closer than `tolerance` to the last kept one; `second` selects the rules of
// the wider second pass.
std::vector<float> merge_pass(const std::vector<float>& values, const Protection& protection,
                              float tolerance, bool second) {
  // Values must come in ascending order, since each is compared with the last kept one only.
  // Replacing that one moves it right, so its distance from the value before it never shrinks. The
  // moved position is what the next value is measured against: with a tolerance of 4.76, 100 and
  // 103 become 101.5, and 106 is then 4.5 away and gives 103.75.
  std::vector<float> kept;
  for (const float v : values) {
    if (kept.empty() || v - kept.back() >= tolerance) {
      kept.push_back(v);
      continue;
    }
    // A reference into kept, not to be used after a push_back, which may reallocate the storage.
    float& p = kept.back();
    const bool p_protected = protection.covers(p);
    const bool v_protected = protection.covers(v);
    if (p_protected && v_protected) {
      // Two protected values that may merge become one: the first pass keeps the left one, the
      // second the one whose bands are taller in sum, the left one on a tie.
      if (!VisualColumns::can_merge_protected_visual_boundaries(p, v, protection.groups)) {
        kept.push_back(v);
      } else if (second &&
                 band_height_at(protection.groups, v) > band_height_at(protection.groups, p)) {
        p = v;
      }
    } else if (v_protected) {
      p = v;
    } else if (p_protected) {
      continue;
    } else if (second) {
      // Two unprotected values this close survived the narrower first pass, so the wider tolerance
      // alone does not join them.
      kept.push_back(v);
    } else {
      p = (p + v) * 0.5f;
    }
  }
  return kept;
}

// Text edges that cut many narrow columns are noise: the page falls back to the snapshot.
bool adds_narrow_columns(const std::vector<float>& result, const std::vector<float>& snapshot,
                         float width) {
  // A page 595 wide gives 11.9; the clamp takes over below 400 and above 800.
  const float narrow = std::clamp(0.02f * width, 8.0f, 16.0f);
  int examined = 0;
  int narrow_count = 0;
  // Only inner boundaries are examined, as each needs a neighbour on both sides.
  for (std::size_t i = 1; i + 1 < result.size(); ++i) {
    if (VisualBoundaries::has_boundary_near(snapshot, result[i], kSameBoundary)) continue;
    ++examined;
    if (std::min(result[i + 1] - result[i], result[i] - result[i - 1]) < narrow) ++narrow_count;
  }
  // One narrow boundary among five new ones is still accepted, two among eight (0.25) are not. The
  // test for examined also prevents a division by zero.
  return examined > 0 && (static_cast<float>(narrow_count) / static_cast<float>(examined) > 0.2f ||
                          result.size() > snapshot.size() + 4);
}

}  // namespace

// The pointers refer to elements inside the page's vectors, so adding or removing column objects
// afterwards invalidates the list.
std::vector<PageObject*> VisualColumns::collect_visual_objects(nimbel::common::Page& page) {
  std::vector<PageObject*> objects;
  for (nimbel::common::Section& section : page.sections) {
    for (nimbel::common::Column& column : section.columns) {
      for (PageObject& object : column.objects) objects.push_back(&object);
    }
  }
  return objects;
}

// Each band yields at most one index per position, and every pair of hits must agree. For example,
// 200 in a band from 100 to 300 and 205 in one from 300 to 500 may merge, but if the second band
// starts at 250 the shared 50 pt forbid it.
bool VisualColumns::can_merge_protected_visual_boundaries(
    float a, float b, const std::vector<ProtectedVisualBoundaryGroup>& groups) {
  struct Hit {
    std::size_t group;
    std::size_t index;
  };
  std::vector<Hit> hits_a;
  std::vector<Hit> hits_b;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (const auto index = group_index_near(groups[g], a)) hits_a.push_back({g, *index});
    if (const auto index = group_index_near(groups[g], b)) hits_b.push_back({g, *index});
  }
  if (hits_a.empty() || hits_b.empty()) return false;
  for (const Hit& ha : hits_a) {
    for (const Hit& hb : hits_b) {
      if (ha.group == hb.group) {
        // Both positions may lie within 1 pt of the same line, in which case this band has no
        // objection.
        if (ha.index != hb.index) return false;
        continue;
      }
      const ProtectedVisualBoundaryGroup& ga = groups[ha.group];
      const ProtectedVisualBoundaryGroup& gb = groups[hb.group];
      const float overlap =
          std::max(std::min(ga.bottom, gb.bottom) - std::max(ga.top, gb.top), 0.0f);
      if (overlap > kSameBoundary) return false;
    }
  }
  return true;
}

std::vector<float> VisualColumns::build_visual_page_x_boundaries(
    const nimbel::common::Page& page, const std::vector<PageObject*>& objects,
    const std::vector<VisualBackground>& backgrounds, bool catalogue_expanded) {
  const float w = page.page_width;
  const float h = page.page_height;
  // Written as a negated comparison so that a NaN size is refused too; isfinite then catches
  // infinity.
  if (!(w > 0.0f && h > 0.0f) || !std::isfinite(w) || !std::isfinite(h)) return {};
  const Rect range{0.0f, 0.0f, w, h};
  const bool has_table = std::any_of(objects.begin(), objects.end(), [](const PageObject* object) {
    return object != nullptr && object->get_table() != nullptr;
  });
  const std::vector<StableVisualTextBlock> blocks =
      VisualTextBlocks::build_stable_visual_text_blocks(objects, range);
  std::unordered_set<const PageObject*> in_block;
  for (const StableVisualTextBlock& block : blocks)
    in_block.insert(block.members.begin(), block.members.end());

  PageColumns columns{w, {}, {}, {}};
  // On a page with a table the table's grid lines stand in for the section columns as protected
  // positions.
  if (!has_table) {
    for (const nimbel::common::Section& section : page.sections)
      add_section_edges(columns, section);
  }
  add_background_edges(columns, backgrounds, objects, h);
  add_object_edges(columns, objects, in_block, has_table, range);
  add_block_edges(columns, blocks);
  VisualBoundaries::normalize_boundaries(columns.result, 0.0f, w);
  const float tolerance1 = std::clamp(0.008f * w, 4.0f, 8.0f);
  add_content_left(columns, VisualBoundaries::visual_page_content_left(objects, range), tolerance1);
  // Taken after normalising and before any text edge is folded in, because adds_narrow_columns
  // measures what those edges added.
  const std::vector<float> snapshot = columns.result;
  VisualBoundaries::build_visual_boundaries(columns.result, std::move(columns.candidates), 0.0f, w,
                                            std::clamp(0.004f * w, 2.0f, 4.0f),
                                            has_table ? 1.5f : 1.9f);
  // With the page edges protected, a close unprotected neighbour yields to 0 or w instead of
  // pulling it inward by averaging.
  columns.protection.values.push_back(0.0f);
  columns.protection.values.push_back(w);
  std::sort(columns.protection.values.begin(), columns.protection.values.end());
  std::vector<float>& result = columns.result;
  if (result.size() >= 3) result = merge_pass(result, columns.protection, tolerance1, false);
  // The wider pass works on the output of the first; at a width of 595 the tolerances are 10.71
  // and 4.76.
  if (result.size() >= 3) {
    result = merge_pass(result, columns.protection, std::clamp(0.018f * w, 8.0f, 12.0f), true);
  }
  if (!has_table && !catalogue_expanded && result.size() >= 3 && snapshot.size() >= 2 &&
      adds_narrow_columns(result, snapshot, w)) {
    result = snapshot;
  }
  // Runs last, so a page that fell back to the snapshot also gets its side-by-side texts
  // separated.
  if (result.size() >= 2) add_separating_boundaries_for_visual_text(result, objects, range);
  return result;
}

}  // namespace morvent::conversion::xlsx
