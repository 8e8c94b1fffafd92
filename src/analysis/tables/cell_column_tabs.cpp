// Column tabs in OCR cell text: a gap that recurs at one x across the lines of a column of
// cells puts a tab before the span after it, and the authored spaces that made the gap go.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

#include "analysis/geometry/glyph_box_union.h"
#include "analysis/tables/cell_tab_boundaries.h"
#include "analysis/tables/table_parser.h"
#include "model/span_text.h"

namespace morvent::core {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

struct LineRun {
  std::size_t first = 0;
  std::size_t last = 0;
  std::size_t length() const { return last - first + 1; }
};

// What the marking works with: the lines, which of them take part, and how many do.
struct TabContext {
  std::vector<TextLine>& lines;
  std::vector<bool> taking;
  std::size_t taking_with_spans = 0;
};

// How far apart two right edges may lie and still mark one column edge.
float edge_tolerance(float font_size) {
  constexpr float kEdgeEm = 0.5f;
  constexpr float kEdgeMin = 4.0f;
  return std::max(kEdgeEm * font_size, kEdgeMin);
}

void mark_tab(TextSpan& span) {
  span.leading_tab = 1;
  span.leading_tab_count = 1;
}

int mark_compact_boundaries(TabContext& context, const std::vector<CompactBoundary>& boundaries) {
  constexpr float kToleranceEm = 0.15f;
  constexpr float kMinTolerance = 1.0f;
  const int support = static_cast<int>(std::ceil(0.25 * static_cast<double>(context.taking_with_spans))) >= 3 ? 3 : 2;
  int marked = 0;
  for (const CompactBoundary& own : boundaries) {
    std::set<std::size_t> lines;
    for (const CompactBoundary& other : boundaries) {
      const float tolerance = std::max(kToleranceEm * std::min(own.font_size, other.font_size), kMinTolerance);
      if (std::fabs(other.previous_right - own.previous_right) <= tolerance &&
          std::fabs(other.left - own.left) <= tolerance) {
        lines.insert(other.line);
      }
    }
    TextSpan& span = context.lines[own.line].spans[own.span];
    if (static_cast<int>(lines.size()) < support || span.has_leading_tab()) continue;
    mark_tab(span);
    ++marked;
  }
  return marked;
}

// The longest stretch of consecutive line indices, among `lines`, that holds `line`.
LineRun run_through(std::set<std::size_t> lines, std::size_t line) {
  lines.insert(line);
  LineRun run{line, line};
  while (run.first > 0 && lines.count(run.first - 1) != 0) --run.first;
  while (lines.count(run.last + 1) != 0) ++run.last;
  return run;
}

// The guide's run of lines with a boundary at its glyph origin (origin mode) or at its right
// edge (edge mode); origin mode wins a tie.
std::pair<LineRun, bool> guide_run(const AuthoredSpaceBoundary& guide, const std::vector<AuthoredSpaceBoundary>& all) {
  constexpr float kOriginEm = 0.2f;
  constexpr float kOriginMin = 1.0f;
  std::set<std::size_t> by_origin;
  std::set<std::size_t> by_edge;
  for (const AuthoredSpaceBoundary& other : all) {
    const float size = std::min(other.font_size, guide.font_size);
    if (std::fabs(other.origin_x - guide.origin_x) <= std::max(kOriginEm * size, kOriginMin)) by_origin.insert(other.line);
    if (std::fabs(other.right_edge - guide.right_edge) <= edge_tolerance(size)) by_edge.insert(other.line);
  }
  const LineRun origin = run_through(by_origin, guide.line);
  const LineRun edge = run_through(by_edge, guide.line);
  return edge.length() > origin.length() ? std::pair{edge, true} : std::pair{origin, false};
}

// A span of the run whose glyphs reach across the guide's x on both sides: the gap is no column.
bool run_is_straddled(const std::vector<TextLine>& lines, LineRun run, const AuthoredSpaceBoundary& guide,
                      bool edge_mode) {
  constexpr float kStraddleEm = 0.2f;
  constexpr float kStraddleMin = 1.0f;
  const float tolerance = std::max(kStraddleEm * guide.font_size, kStraddleMin);
  const float edge_slack = edge_tolerance(guide.font_size);
  for (std::size_t i = run.first; i <= run.last && i < lines.size(); ++i) {
    for (const TextSpan& span : lines[i].spans) {
      const Char* first = CellTabGaps::first_visible_glyph(span);
      const Char* last = CellTabGaps::last_visible_glyph(span);
      if (first == nullptr || first->box.left >= guide.origin_x - tolerance ||
          last->box.right <= guide.origin_x + tolerance) {
        continue;
      }
      if (edge_mode && std::fabs(last->box.right - guide.right_edge) <= edge_slack) continue;
      return true;
    }
  }
  return false;
}

struct Anchor {
  float right = 0.0f;
  float font_size = 0.0f;
};

std::vector<Anchor> line_anchors(const TextLine& line) {
  std::vector<Anchor> anchors;
  for (const TextSpan& span : line.spans) {
    const Char* first = CellTabGaps::first_visible_glyph(span);
    const Char* last = CellTabGaps::last_visible_glyph(span);
    if (!CellTabGaps::is_plain_span(span) || !first->box.valid() || !last->box.valid()) continue;
    anchors.push_back({last->box.right, span.style.font_size});
  }
  return anchors;
}

// Whether the guide's line boundaries, in order, meet the anchors of `line` in order, at least
// two of them and the guide among them.
bool boundaries_meet_anchors(const std::vector<const AuthoredSpaceBoundary*>& own, const AuthoredSpaceBoundary& guide,
                             const std::vector<Anchor>& anchors) {
  std::size_t next = 0;
  int matched = 0;
  bool guide_matched = false;
  for (const AuthoredSpaceBoundary* boundary : own) {
    for (std::size_t a = next; a < anchors.size(); ++a) {
      const float tolerance = edge_tolerance(std::min(anchors[a].font_size, boundary->font_size));
      if (std::fabs(anchors[a].right - boundary->right_edge) > tolerance) continue;
      next = a + 1;
      ++matched;
      guide_matched = guide_matched || boundary == &guide;
      break;
    }
  }
  return matched >= 2 && guide_matched;
}

// A short-run guide may stand on a nearby line whose span ends line up with the boundaries of
// the guide's own line; gives the run from the guide's line to that line.
std::optional<LineRun> neighbour_run(const TabContext& context, const AuthoredSpaceBoundary& guide,
                                     const std::vector<AuthoredSpaceBoundary>& all) {
  constexpr std::size_t kReach = 3;
  std::vector<const AuthoredSpaceBoundary*> own;
  for (const AuthoredSpaceBoundary& boundary : all) {
    if (boundary.line == guide.line) own.push_back(&boundary);
  }
  if (own.size() < 2) return std::nullopt;
  const std::size_t first = guide.line >= kReach ? guide.line - kReach : 0;
  const std::size_t last = std::min(context.lines.size() - 1, guide.line + kReach);
  for (std::size_t i = first; i <= last; ++i) {
    if (i == guide.line || !context.taking[i] || !CellTabGaps::is_tab_line(context.lines[i])) continue;
    const std::vector<Anchor> anchors = line_anchors(context.lines[i]);
    if (anchors.size() < own.size() + 2 || !boundaries_meet_anchors(own, guide, anchors)) continue;
    return LineRun{std::min(i, guide.line), std::max(i, guide.line)};
  }
  return std::nullopt;
}

bool stands(const TabContext& context, const AuthoredSpaceBoundary& guide, const std::vector<AuthoredSpaceBoundary>& all) {
  const std::size_t min_run =
      std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(0.15 * static_cast<double>(context.taking_with_spans))), 2, 4);
  const auto [run, edge_mode] = guide_run(guide, all);
  if (run.length() >= min_run) return !run_is_straddled(context.lines, run, guide, edge_mode);
  const std::optional<LineRun> nearby = neighbour_run(context, guide, all);
  return nearby && !run_is_straddled(context.lines, *nearby, guide, edge_mode);
}

// Removes the authored spaces at one end of the span, walking inward over 0 and line breaks up
// to a visible glyph; false when a tab or generated space is in the way or nothing went.
bool trim_authored_spaces(TextSpan& span, bool at_end) {
  std::vector<Char> kept;
  bool removed = false;
  bool reached_glyph = false;
  auto walk = [&](const Char& c) {
    const uint32_t cp = c.code_point;
    if (reached_glyph || cp == 0 || cp == 10 || cp == 13) {
      kept.push_back(c);
    } else if (cp == 9) {
      return false;
    } else if (cp == 32 || cp == 0xA0 || cp == 0x3000) {
      if (c.generated) return false;
      removed = true;
    } else {
      reached_glyph = true;
      kept.push_back(c);
    }
    return true;
  };
  if (at_end) {
    for (auto it = span.chars.rbegin(); it != span.chars.rend(); ++it) {
      if (!walk(*it)) return false;
    }
    std::reverse(kept.begin(), kept.end());
  } else {
    for (const Char& c : span.chars) {
      if (!walk(c)) return false;
    }
  }
  if (!removed) return false;
  span.chars = std::move(kept);
  utils::set_span_text(span);
  span.rect = utils::get_max_rect(span.chars, &Char::box);
  span.char_count = static_cast<int32_t>(span.chars.size());
  return true;
}

// Marks the guide's span with a tab and drops the spaces the gap was made of.
bool apply_guide(TextLine& line, const AuthoredSpaceBoundary& guide) {
  TextSpan previous = line.spans[guide.span - 1];
  TextSpan span = line.spans[guide.span];
  if (span.has_leading_tab()) return false;
  if (guide.previous_ends_with_spaces && !trim_authored_spaces(previous, true)) return false;
  if (guide.starts_with_spaces && !trim_authored_spaces(span, false)) return false;
  mark_tab(span);
  line.spans[guide.span - 1] = std::move(previous);
  line.spans[guide.span] = std::move(span);
  return true;
}

}  // namespace

int TableParser::mark_docx_stable_cell_column_tabs(std::vector<TextLine>* lines,
                                                   const std::vector<AlignmentType>* alignments) {
  if (lines == nullptr || lines->size() < 2 || alignments == nullptr || alignments->size() != lines->size()) return 0;
  TabContext context{*lines, std::vector<bool>(lines->size()), 0};
  for (std::size_t i = 0; i < lines->size(); ++i) {
    context.taking[i] = (*alignments)[i] != AlignmentType::kJustify;
    if (context.taking[i] && !(*lines)[i].spans.empty()) ++context.taking_with_spans;
  }
  const CellTabBoundaries boundaries = CellTabGaps::collect(*lines, context.taking);
  int marked = mark_compact_boundaries(context, boundaries.compact);
  std::set<std::size_t> trimmed;
  for (const AuthoredSpaceBoundary& guide : boundaries.authored) {
    if (!stands(context, guide, boundaries.authored) || !apply_guide((*lines)[guide.line], guide)) continue;
    trimmed.insert(guide.line);
    ++marked;
  }
  for (std::size_t i : trimmed) {
    TextLine& line = (*lines)[i];
    line.rect = utils::get_max_rect(line.spans, &TextSpan::rect);
  }
  return marked;
}

}  // namespace morvent::core
