/*
 * Finds the vertical rules that merely run through the gaps of continuous text, so that they do
 * not cut it. Glyph rows are split into runs, and each run records the rules crossing its gaps and
 * those touching its glyphs. For each path, the runs it hits are ordered from the top and linked
 * into chains of consecutive lines. A chain with enough evidence adds its crossings to the
 * context, which the source flow break tests then consult.
 */
#include "analysis/rows/source_flow_path_context.h"

#include <algorithm>
#include <optional>

#include "analysis/rows/source_flow_breaks.h"
#include "analysis/rows/source_flow_char_rows.h"
#include "analysis/rows/vertical_rule.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::PathObject;
using nimbel::common::Rect;

float centre_y(const Rect& box) { return (box.top + box.bottom) * 0.5f; }

// Unsigned, to compare directly with the entries of the paint order list.
uint32_t paint_order(const Char* c) { return static_cast<uint32_t>(c->source_order); }

// Only direct neighbours are paired, so the characters must already be ordered from left to right.
void add_crossings(const std::vector<const Char*>& chars, const std::vector<PathObject>& paths,
                   SourceFlowPathRow& row) {
  if (chars.size() < 2) return;
  for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
    const Char& l = *chars[i];
    const Char& r = *chars[i + 1];
    // Touching or overlapping glyphs leave no gap for a rule to pass through.
    if (!l.box.valid() || !r.box.valid() || !(l.box.right < r.box.left)) continue;
    for (const PathObject& path : paths) {
      const std::optional<VerticalRule> rule = read_vertical_rule(path);
      if (rule && rule_stands_between(*rule, l, r)) {
        // Stores the address of the path element, so the path vector must neither move nor be
        // resized while the context is in use.
        row.crossings.push_back({&path, source_flow_identity(l), source_flow_identity(r)});
      }
    }
  }
}

void add_glyph_paths(const std::vector<const Char*>& chars, const std::vector<PathObject>& paths,
                     SourceFlowPathRow& row) {
  for (const PathObject& path : paths) {
    const bool touches = std::any_of(chars.begin(), chars.end(), [&path](const Char* c) {
      return vertical_path_overlaps_glyph_box(*c, path);
    });
    if (touches) row.glyph_paths.push_back(&path);
  }
}

// A run ends at a wide gap, or where two different source objects have other text painted between
// them. Two columns on the same height thus become separate runs.
bool starts_new_run(const Char& last, const Char& c, const std::vector<uint32_t>& paint_orders) {
  if (!source_flow_chars_are_visually_adjacent(last, c)) return true;
  return last.has_source_flow_identity() && c.has_source_flow_identity() &&
         last.source_object_id != c.source_object_id &&
         !paint_orders_are_source_continuous(paint_order(&last), paint_order(&c), paint_orders);
}

bool crosses_with(const SourceFlowPathRow& row, const PathObject& path) {
  return std::any_of(row.crossings.begin(), row.crossings.end(),
                     [&path](const SourceFlowPathCrossing& c) { return c.path == &path; });
}

bool touches_glyphs_with(const SourceFlowPathRow& row, const PathObject& path) {
  return std::find(row.glyph_paths.begin(), row.glyph_paths.end(), &path) != row.glyph_paths.end();
}

// Ordering the hits from top to bottom lets the chain search compare each one only with the hit
// before it.
std::vector<const SourceFlowPathRow*> rows_hit_by(const std::vector<SourceFlowPathRow>& rows,
                                                  const PathObject& path) {
  std::vector<const SourceFlowPathRow*> hits;
  for (const SourceFlowPathRow& row : rows) {
    if (source_flow_path_intersects_row(path, row)) hits.push_back(&row);
  }
  std::sort(hits.begin(), hits.end(), [](const SourceFlowPathRow* a, const SourceFlowPathRow* b) {
    return a->bounds.top < b->bounds.top ||
           (a->bounds.top == b->bounds.top && a->bounds.left < b->bounds.left);
  });
  return hits;
}

}  // namespace

// Keeps the run's earliest and latest painted characters, which need not be its leftmost and
// rightmost. On equal orders, first takes the smaller left edge and last the larger right edge.
// Glyphs painted 7, 5, 9 from left to right give first 5 and last 9.
void include_source_flow_row_char(SourceFlowPathRow& row, const Char& c) {
  if (!c.has_source_flow_identity()) return;
  const uint32_t order = paint_order(&c);
  if (row.first == nullptr || order < paint_order(row.first) ||
      (order == paint_order(row.first) && c.box.left < row.first->box.left)) {
    row.first = &c;
  }
  if (row.last == nullptr || order > paint_order(row.last) ||
      (order == paint_order(row.last) && c.box.right > row.last->box.right)) {
    row.last = &c;
  }
}

bool vertical_path_overlaps_glyph_box(const Char& c, const PathObject& path) {
  if (!c.box.valid()) return false;
  const std::optional<VerticalRule> rule = read_vertical_rule(path);
  return rule && rule_band_overlaps(*rule, c.box);
}

// Tests the bounds of the whole run, so a hit may lie in a gap or on a glyph; the run's crossings
// and glyph paths tell which.
bool source_flow_path_intersects_row(const PathObject& path, const SourceFlowPathRow& row) {
  if (!row.bounds.valid()) return false;
  const std::optional<VerticalRule> rule = read_vertical_rule(path);
  return rule && rule_band_overlaps(*rule, row.bounds);
}

void append_source_flow_path_row(const std::vector<const Char*>& chars,
                                 const std::vector<PathObject>& paths,
                                 std::vector<SourceFlowPathRow>& rows) {
  if (chars.empty()) return;
  SourceFlowPathRow row;
  for (const Char* c : chars) {
    row.bounds.union_rect(c->box, false);
    include_source_flow_row_char(row, *c);
  }
  // Without a first and last character the run could not be placed in paint order, so it is left
  // out.
  if (!row.bounds.valid() || row.first == nullptr || row.last == nullptr) return;
  add_crossings(chars, paths, row);
  add_glyph_paths(chars, paths, row);
  rows.push_back(std::move(row));
}

// The returned rows point into both spans and paths, so neither may change while they are in use.
std::vector<SourceFlowPathRow> build_source_flow_path_rows(
    const std::vector<nimbel::common::TextSpan>& spans, const std::vector<PathObject>& paths,
    const std::vector<uint32_t>& paint_orders) {
  std::vector<SourceFlowPathRow> rows;
  for (const SourceFlowCharRow& char_row : build_source_flow_char_rows(spans)) {
    std::vector<const Char*> run;
    for (const Char* c : char_row.chars) {
      if (!run.empty() && starts_new_run(*run.back(), *c, paint_orders)) {
        append_source_flow_path_row(run, paths, rows);
        run.clear();
      }
      run.push_back(c);
    }
    // The last run of a row has no following glyph to close it.
    append_source_flow_path_row(run, paths, rows);
  }
  return rows;
}

// The lower run must have its centre further down, start within one height of the taller run, and
// come next in paint order. Heights 10 and 12 allow a gap of up to 12; overlapping bounds give a
// negative gap and pass.
bool source_flow_path_rows_are_consecutive(const SourceFlowPathRow& upper,
                                           const SourceFlowPathRow& lower,
                                           const std::vector<uint32_t>& paint_orders) {
  if (!upper.bounds.valid() || !lower.bounds.valid() || upper.last == nullptr ||
      lower.first == nullptr || !(centre_y(upper.bounds) < centre_y(lower.bounds)) ||
      !(lower.bounds.top - upper.bounds.bottom <=
        std::max(upper.bounds.height(), lower.bounds.height()))) {
    return false;
  }
  const uint32_t upper_order = paint_order(upper.last);
  const uint32_t lower_order = paint_order(lower.first);
  // One order for both runs means continuous text only if they also share the source object.
  if (upper_order == lower_order)
    return upper.last->source_object_id == lower.first->source_object_id;
  // With orders 4, 7, 9 and an upper run ending at 4, a lower run starting at 7 follows on, while
  // one starting at 9 does not.
  const auto next = std::upper_bound(paint_orders.begin(), paint_orders.end(), upper_order);
  return lower_order > upper_order && next != paint_orders.end() && *next == lower_order;
}

// Exempts the path's crossings in hits [first, end) when it crosses gaps in two or more runs, or
// in one run while touching glyphs of another. A rule found in the gap of a single run, with no
// such support, still separates.
void append_path_crossing_chain(const std::vector<const SourceFlowPathRow*>& hits,
                                std::size_t first, std::size_t end, const PathObject& path,
                                SourceFlowPathContext& context) {
  int crossed_rows = 0;
  bool touches_glyphs = false;
  for (std::size_t i = first; i < end; ++i) {
    const bool crossed = crosses_with(*hits[i], path);
    if (crossed) ++crossed_rows;
    // Glyph contact counts only on a run the path does not cross, so one run cannot supply both
    // kinds of evidence.
    touches_glyphs = touches_glyphs || (!crossed && touches_glyphs_with(*hits[i], path));
  }
  if (crossed_rows < 2 && !(crossed_rows == 1 && touches_glyphs)) return;
  for (std::size_t i = first; i < end; ++i) {
    // A run may also hold crossings of other paths; those are judged in their own chains.
    for (const SourceFlowPathCrossing& crossing : hits[i]->crossings) {
      if (crossing.path == &path) context.crossings.push_back(crossing);
    }
  }
}

SourceFlowPathContext build_source_flow_path_context(
    const std::vector<nimbel::common::TextSpan>& spans, const std::vector<PathObject>* paths,
    const std::vector<uint32_t>& paint_orders) {
  SourceFlowPathContext context;
  if (paths == nullptr || paths->empty()) return context;
  const std::vector<SourceFlowPathRow> rows =
      build_source_flow_path_rows(spans, *paths, paint_orders);
  for (const PathObject& path : *paths) {
    const std::vector<const SourceFlowPathRow*> hits = rows_hit_by(rows, path);
    std::size_t first = 0;
    // Running i up to hits.size() closes the last chain. With three hits and a break between the
    // second and third, the chains are [0, 2) and [2, 3).
    for (std::size_t i = 1; i <= hits.size(); ++i) {
      if (i == hits.size() ||
          !source_flow_path_rows_are_consecutive(*hits[i - 1], *hits[i], paint_orders)) {
        append_path_crossing_chain(hits, first, i, path, context);
        first = i;
      }
    }
  }
  return context;
}

}  // namespace morvent::utils
