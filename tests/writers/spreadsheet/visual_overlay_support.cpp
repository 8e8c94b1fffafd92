#include "visual_overlay_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>

namespace morvent::testing {
namespace {

using fixtures::PageWords;
using fixtures::WordBox;

constexpr std::size_t kExamples = 8;
// How far a line may reach past the rendered page's edges and still count as inside: a cell's
// inner margin and the error of the fitted map, in rendered points.
constexpr double kEdgeSlack = 6;

// A plain decimal number (digits with at most one inner point), as the value a sheet shows for it.
std::optional<double> decimal_value(const std::string& text) {
  std::size_t digits = 0, points = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1 || text.front() == '.' || text.back() == '.') return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

// Equal words; a number stored in a cell shows without its trailing zeros, so 1.20 and 1.2 agree.
bool same_text(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const auto x = decimal_value(a), y = decimal_value(b);
  return x && y && *x == *y;
}

std::string describe(const WordBox& word) {
  return "\"" + word.text + "\" at (" + std::to_string(std::lround(word.left)) + ", " +
         std::to_string(std::lround(word.top)) + ")";
}

// The shift of a word found exactly once on each page.
struct Anchor {
  const WordBox* from;
  double dx, dy;
};

std::vector<Anchor> unique_anchors(const std::vector<WordBox>& source, const std::vector<WordBox>& rendered) {
  std::map<std::string, std::pair<int, const WordBox*>> in_source, in_rendered;
  for (const WordBox& word : source) in_source[word.text] = {in_source[word.text].first + 1, &word};
  for (const WordBox& word : rendered) in_rendered[word.text] = {in_rendered[word.text].first + 1, &word};
  std::vector<Anchor> anchors;
  for (const auto& [text, seen] : in_source) {
    const auto other = in_rendered.find(text);
    if (seen.first != 1 || other == in_rendered.end() || other->second.first != 1) continue;
    const WordBox& to = *other->second.second;
    const WordBox& from = *seen.second;
    anchors.push_back({&from, to.centre_x() - from.centre_x(), to.centre_y() - from.centre_y()});
  }
  return anchors;
}

// Where a source word should show: moved like the nearest anchor, one on its own line first, so
// that repeated words follow the local drift of rows and columns.
std::pair<double, double> expected_centre(const std::vector<Anchor>& anchors, const WordBox& word) {
  const Anchor* nearest = nullptr;
  double best = 0;
  for (const Anchor& anchor : anchors) {
    const double apart =
        std::hypot(anchor.from->centre_x() - word.centre_x(), anchor.from->centre_y() - word.centre_y()) +
        (anchor.from->line == word.line ? 0.0 : 1e6);
    if (nearest == nullptr || apart < best) {
      nearest = &anchor;
      best = apart;
    }
  }
  if (nearest == nullptr) return {word.centre_x(), word.centre_y()};
  return {word.centre_x() + nearest->dx, word.centre_y() + nearest->dy};
}

// Pairs every source word with the nearest rendered word of the same text, closest pairs first;
// the rendered index of each source word, or -1.
std::vector<int> match_words(const std::vector<WordBox>& source, const std::vector<WordBox>& rendered) {
  const std::vector<Anchor> anchors = unique_anchors(source, rendered);
  std::vector<std::tuple<double, std::size_t, std::size_t>> candidates;
  for (std::size_t s = 0; s < source.size(); ++s) {
    const auto [x, y] = expected_centre(anchors, source[s]);
    for (std::size_t r = 0; r < rendered.size(); ++r) {
      if (same_text(source[s].text, rendered[r].text)) {
        candidates.emplace_back(std::hypot(x - rendered[r].centre_x(), y - rendered[r].centre_y()), s, r);
      }
    }
  }
  std::sort(candidates.begin(), candidates.end());
  std::vector<int> match(source.size(), -1);
  std::vector<bool> taken(rendered.size(), false);
  for (const auto& [gap, s, r] : candidates) {
    if (match[s] >= 0 || taken[r]) continue;
    match[s] = static_cast<int>(r);
    taken[r] = true;
  }
  return match;
}

// Least-squares fit of rendered = scale * source + shift; the identity for fewer than two
// distinct source values.
AxisMap fit(const std::vector<std::pair<double, double>>& pairs) {
  const double n = static_cast<double>(pairs.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const auto& [from, to] : pairs) {
    sx += from;
    sy += to;
    sxx += from * from;
    sxy += from * to;
  }
  const double spread = n * sxx - sx * sx;
  if (pairs.size() < 2 || spread <= 1e-9) return {};
  const double scale = (n * sxy - sx * sy) / spread;
  return {scale, (sy - scale * sx) / n};
}

// The fit, refitted once without the pairs the first fit leaves farther off than `limit`.
AxisMap robust_fit(std::vector<std::pair<double, double>> pairs, double limit) {
  const AxisMap first = fit(pairs);
  std::erase_if(pairs, [&](const auto& pair) { return std::abs(first(pair.first) - pair.second) > limit; });
  return pairs.size() >= 2 ? fit(pairs) : first;
}

// Whether each source word is the leftmost of its line.
std::vector<bool> line_starts(const std::vector<WordBox>& source) {
  std::map<int, std::size_t> first;
  for (std::size_t s = 0; s < source.size(); ++s) {
    const auto [at, added] = first.emplace(source[s].line, s);
    if (!added && source[s].left < source[at->second].left) at->second = s;
  }
  std::vector<bool> starts(source.size(), false);
  for (const auto& [line, s] : first) starts[s] = true;
  return starts;
}

void fit_maps(Overlay& overlay, const std::vector<WordBox>& source, const std::vector<WordBox>& rendered,
              const std::vector<int>& match, const std::vector<bool>& starts,
              const OverlayTolerance& tolerance) {
  std::vector<std::pair<double, double>> xs, ys;
  double height = 0;
  for (std::size_t s = 0; s < source.size(); ++s) {
    if (match[s] < 0) continue;
    const WordBox& to = rendered[static_cast<std::size_t>(match[s])];
    ys.emplace_back(source[s].centre_y(), to.centre_y());
    height = std::max(height, source[s].height());
    if (starts[s]) xs.emplace_back(source[s].left, to.left);
  }
  overlay.x = robust_fit(xs, 2 * tolerance.points_across);
  overlay.y = robust_fit(ys, 2 * tolerance.rows * std::max(height, 1.0));
}

bool misplaced(const Overlay& overlay, const WordBox& from, const WordBox& to, bool line_start,
               const OverlayTolerance& tolerance) {
  const double row_height = std::max(from.height() * overlay.y.scale, 1.0);
  if (std::abs(overlay.y(from.centre_y()) - to.centre_y()) > tolerance.rows * row_height) return true;
  return line_start && std::abs(overlay.x(from.left) - to.left) > tolerance.points_across * overlay.x.scale;
}

// Whether each source word lies on a line that shows wholly inside the rendered page: the line
// starts where its first word shows (where the map puts it when that word was not found) and
// keeps its size from there. The renderer prints a sheet's data area only, so text running past
// its last column is cut there and its lines cannot be compared.
std::vector<bool> inside_rendered_page(const Overlay& overlay, const std::vector<WordBox>& source,
                                       const PageWords& rendered, const std::vector<int>& match) {
  struct Extent {
    std::size_t first = 0;
    double right = -INFINITY, top = INFINITY, bottom = -INFINITY;
  };
  std::map<int, Extent> lines;
  for (std::size_t s = 0; s < source.size(); ++s) {
    const auto [at, added] = lines.emplace(source[s].line, Extent{s});
    Extent& line = at->second;
    if (source[s].left < source[line.first].left) line.first = s;
    line.right = std::max(line.right, source[s].right);
    line.top = std::min(line.top, source[s].top);
    line.bottom = std::max(line.bottom, source[s].bottom);
  }
  std::vector<bool> inside(source.size());
  for (std::size_t s = 0; s < source.size(); ++s) {
    const Extent& line = lines[source[s].line];
    const WordBox& first = source[line.first];
    const int shown = match[line.first];
    const double left = shown >= 0 ? rendered.words[static_cast<std::size_t>(shown)].left : overlay.x(first.left);
    const double top = overlay.y(line.top);
    inside[s] = left >= -kEdgeSlack && left + (line.right - first.left) <= rendered.width + kEdgeSlack &&
                top >= -kEdgeSlack && top + (line.bottom - line.top) <= rendered.height + kEdgeSlack;
  }
  return inside;
}

bool same_row(const WordBox& a, const WordBox& b) {
  return std::abs(a.centre_y() - b.centre_y()) <= 0.5 * std::max({a.height(), b.height(), 1.0});
}

// Each source line: its matched words left to right, its extent, and the mean rendered height.
struct SourceLine {
  std::vector<std::size_t> words;
  double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
  double rendered_y = 0;
};

std::vector<SourceLine> matched_lines(const std::vector<WordBox>& source, const std::vector<WordBox>& rendered,
                                      const std::vector<int>& match, const std::vector<bool>& compared) {
  std::map<int, SourceLine> by_id;
  for (std::size_t s = 0; s < source.size(); ++s) {
    if (match[s] < 0 || !compared[s]) continue;
    SourceLine& line = by_id[source[s].line];
    line.words.push_back(s);
    line.left = std::min(line.left, source[s].left);
    line.right = std::max(line.right, source[s].right);
    line.top = std::min(line.top, source[s].top);
    line.bottom = std::max(line.bottom, source[s].bottom);
    line.rendered_y += rendered[static_cast<std::size_t>(match[s])].centre_y();
  }
  std::vector<SourceLine> lines;
  for (auto& [id, line] : by_id) {
    line.rendered_y /= static_cast<double>(line.words.size());
    std::sort(line.words.begin(), line.words.end(),
              [&](std::size_t a, std::size_t b) { return source[a].left < source[b].left; });
    lines.push_back(std::move(line));
  }
  return lines;
}

// Neighbours on one source line stay on one rendered row, in the same left-to-right order.
void check_rows(Overlay& overlay, const std::vector<SourceLine>& lines, const std::vector<WordBox>& source,
                const std::vector<WordBox>& rendered, const std::vector<int>& match) {
  overlay.source_lines = static_cast<int>(lines.size());
  for (const SourceLine& line : lines) {
    bool whole = true;
    for (std::size_t k = 1; k < line.words.size(); ++k) {
      const WordBox& before = rendered[static_cast<std::size_t>(match[line.words[k - 1]])];
      const WordBox& after = rendered[static_cast<std::size_t>(match[line.words[k]])];
      const std::string pair = describe(source[line.words[k - 1]]) + " and " + describe(source[line.words[k]]);
      if (!same_row(before, after)) {
        overlay.split_rows.add(pair);
        whole = false;
      } else if (before.centre_x() >= after.centre_x()) {
        overlay.swapped.add(pair + " right to left");
      }
    }
    if (whole) ++overlay.whole_lines;
  }
}

// Down the page: of two lines sharing a stretch of the page's width, the upper one shows higher.
void check_line_order(Overlay& overlay, const std::vector<SourceLine>& lines,
                      const std::vector<WordBox>& source) {
  for (const SourceLine& upper : lines) {
    for (const SourceLine& lower : lines) {
      const bool shares_width = std::min(upper.right, lower.right) > std::max(upper.left, lower.left);
      if (upper.bottom <= lower.top && shares_width && upper.rendered_y >= lower.rendered_y) {
        overlay.swapped.add("line of " + describe(source[upper.words.front()]) + " not above line of " +
                            describe(source[lower.words.front()]));
      }
    }
  }
}

}  // namespace

void Findings::add(const std::string& example) {
  ++count;
  if (examples.size() < kExamples) examples.push_back(example);
}

std::string Findings::text() const {
  std::string out = std::to_string(count);
  for (const std::string& example : examples) out += "\n  " + example;
  return out;
}

Overlay overlay_words(const PageWords& source, const PageWords& rendered, const OverlayTolerance& tolerance) {
  Overlay overlay;
  const std::vector<int> match = match_words(source.words, rendered.words);
  const std::vector<bool> starts = line_starts(source.words);
  fit_maps(overlay, source.words, rendered.words, match, starts, tolerance);
  const std::vector<bool> compared = inside_rendered_page(overlay, source.words, rendered, match);
  std::vector<bool> taken(rendered.words.size(), false);
  for (std::size_t s = 0; s < source.words.size(); ++s) {
    const WordBox& from = source.words[s];
    if (match[s] >= 0) taken[static_cast<std::size_t>(match[s])] = true;
    if (!compared[s]) {
      overlay.off_page.add(describe(from));
      continue;
    }
    if (match[s] < 0) {
      overlay.missing.add(describe(from));
      continue;
    }
    ++overlay.matched;
    const WordBox& to = rendered.words[static_cast<std::size_t>(match[s])];
    if (misplaced(overlay, from, to, starts[s], tolerance)) {
      overlay.misplaced.add(describe(from) + " shown at (" + std::to_string(std::lround(to.left)) + ", " +
                            std::to_string(std::lround(to.top)) + ")");
    }
  }
  for (std::size_t r = 0; r < rendered.words.size(); ++r) {
    if (!taken[r]) overlay.extra.add(describe(rendered.words[r]));
  }
  const std::vector<SourceLine> lines = matched_lines(source.words, rendered.words, match, compared);
  check_rows(overlay, lines, source.words, rendered.words, match);
  check_line_order(overlay, lines, source.words);
  return overlay;
}

}  // namespace morvent::testing
