/*
 * Sorts OCR lines into groups that share one font size, each group naming its members by position
 * in the evidence list. resolve_docx_ocr_font_size_groups_impl splits the list by container, then
 * by source size, and clusters what is left by the sizes each line can fit. The splitting stages
 * call it again on sub-lists, whose positions append_mapped turns back into positions of the
 * longer list. A container whose line boxes mostly agree gets its size by vote instead. Lines that
 * neither start nor join a group are absent from the result.
 */
#include "font/ocr/ocr_font_size_groups.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <set>

#include "font/ocr/half_points.h"
#include "font/ocr/weighted_median.h"

namespace morvent::utils {
namespace {

using Evidence = std::vector<OcrFontSizeEvidence>;
using Indices = std::vector<uint64_t>;
using Groups = std::vector<OcrFontSizeGroup>;

// Slack for float rounding, so a size exactly on the edge of a range is accepted.
constexpr float kEpsilon = 0.0001f;
// Word's largest font size, in half points: fit ranges beyond it offer no candidates, which
// keeps the candidate walk bounded whatever the evidence holds.
constexpr int64_t kLargestHalfPoints = 3276;

bool valid(float value) { return std::isfinite(value) && value > 0.0f; }
bool accepts(const OcrSizeInterval& range, float v) { return range.low <= v + kEpsilon && range.high >= v - kEpsilon; }
bool overlaps(const OcrSizeInterval& a, const OcrSizeInterval& b) {
  return std::max(a.low, b.low) <= std::min(a.high, b.high) + kEpsilon;
}
float midpoint(const OcrSizeInterval& range) { return (range.low + range.high) / 2.0f; }

Evidence subset(const Evidence& evidence, const Indices& indices) {
  Evidence result;
  // Record i of the sub-list is record indices[i] of the list, which is what append_mapped relies
  // on to map members back.
  for (uint64_t index : indices) result.push_back(evidence[index]);
  return result;
}

// The groups of a sub-list with their members named by `positions` (the sub-list's records'
// positions in the current list), sorted, appended to `result`.
void append_mapped(Groups& result, Groups groups, const Indices& positions) {
  for (OcrFontSizeGroup& group : groups) {
    for (uint64_t& member : group.members) member = positions[member];
    std::sort(group.members.begin(), group.members.end());
    result.push_back(std::move(group));
  }
}

// The half points from ceil(2 (low - e)) to floor(2 (high + e)), within Word's sizes.
void add_candidates(const OcrSizeInterval& range, std::set<int64_t>& half_points) {
  // A range of 10.2 to 11.0 gives 21 and 22, so 10.5 and 11 points. A range of 10.1 to 10.4 holds
  // no half point and gives none.
  const double low = std::ceil(2.0 * (static_cast<double>(range.low) - kEpsilon));
  const double high = std::floor(2.0 * (static_cast<double>(range.high) + kEpsilon));
  if (!std::isfinite(low) || !std::isfinite(high)) return;
  const auto first = static_cast<int64_t>(std::max(1.0, low));
  const auto last = static_cast<int64_t>(std::min(static_cast<double>(kLargestHalfPoints), high));
  for (int64_t k = first; k <= last; ++k) half_points.insert(k);
}

// The default stands for no size chosen yet: its infinite cost loses to any finite one.
struct SizeScore {
  int64_t weight = 0;
  int64_t count = 0;
  double cost = std::numeric_limits<double>::infinity();
};

SizeScore score_size(const Evidence& evidence, const Indices& eligible, float size) {
  SizeScore score{0, 0, 0.0};
  for (uint64_t i : eligible) {
    const OcrFontSizeEvidence& record = evidence[i];
    if (!accepts(*record.fit_size_range, size)) continue;
    score.weight += record.weight;
    ++score.count;
    // Cost is the distance from each accepting line's target size, multiplied by its weight.
    score.cost += std::fabs(static_cast<double>(record.target_size) - size) * record.weight;
  }
  return score;
}

bool beats(const SizeScore& candidate, const SizeScore& best) {
  // Weight decides, then line count, then cost. Take a range of 10 to 11 with weight 20 and target
  // 10.6, and one of 10.5 to 12 with weight 30 and target 11.2. Both accept 10.5 and 11, at costs
  // of 23 and 14, so 11 wins.
  if (candidate.weight != best.weight) return candidate.weight > best.weight;
  if (candidate.count != best.count) return candidate.count > best.count;
  return best.cost > candidate.cost + kEpsilon;
}

// The ink midpoint most of the primary members' ink ranges accept.
std::optional<float> ink_anchor(const Evidence& evidence, const Indices& primary) {
  int64_t best_weight = 0;
  double best_cost = std::numeric_limits<double>::infinity();
  float anchor = 0.0f;
  for (uint64_t c : primary) {
    if (!evidence[c].ink_extent_range) continue;
    const float a = midpoint(*evidence[c].ink_extent_range);
    int64_t weight = 0;
    double cost = 0.0;
    for (uint64_t i : primary) {
      const OcrFontSizeEvidence& record = evidence[i];
      if (!record.ink_extent_range || record.weight <= 0 || !accepts(*record.ink_extent_range, a)) continue;
      weight += record.weight;
      cost += std::fabs(static_cast<double>(midpoint(*record.ink_extent_range)) - a) * record.weight;
    }
    // Equal weights go to the midpoint nearest the others, and a remaining tie to the earlier
    // member.
    if (weight > best_weight || (weight == best_weight && best_cost > cost + kEpsilon)) {
      best_weight = weight;
      best_cost = cost;
      anchor = a;
    }
  }
  // No weight was gathered when no primary member has an ink range, and then there is no anchor.
  if (best_weight > 0) return anchor;
  return std::nullopt;
}

// Whether `r` comes from the container of one of `reference` at a near size or with
// overlapping ink.
bool matches_source(const Evidence& evidence, const OcrFontSizeEvidence& r, const Indices& reference) {
  // Id 0 means no container, so two such lines never count as having the same source.
  if (r.container_id == 0) return false;
  const float h = font::half_point_size(r.source_size);
  return std::any_of(reference.begin(), reference.end(), [&](uint64_t index) {
    const OcrFontSizeEvidence& m = evidence[index];
    if (m.container_id != r.container_id) return false;
    // The odd limit is half a point plus room for rounding.
    if (valid(m.source_size) && std::fabs(font::half_point_size(m.source_size) - h) <= 0.5001f) return true;
    return r.container_grouped && m.container_grouped && r.ink_extent_range && m.ink_extent_range &&
           overlaps(*r.ink_extent_range, *m.ink_extent_range);
  });
}

bool joins_by_source(const Evidence& evidence, std::size_t index, const Indices& reference,
                     const std::set<int64_t>& primary_half_points, const std::optional<float>& anchor) {
  const OcrFontSizeEvidence& r = evidence[index];
  const bool matches = matches_source(evidence, r, reference);
  // Sizes are compared as whole numbers of half points, which avoids testing floats for equality.
  const bool in_sizes = primary_half_points.count(std::llround(2.0f * font::half_point_size(r.source_size))) != 0;
  const bool has_ink = r.ink_extent_range.has_value();
  if (!matches && !in_sizes) return false;
  if (!matches && !r.line_box_usable && !(has_ink && anchor)) return false;
  // With the check above, a line that matches only by size joins in two cases: it has a usable
  // line box and no ink range, or it has ink that accepts the anchor and no usable line box.
  if (r.line_box_usable && has_ink && !matches) return false;
  if (!matches && anchor && has_ink && !accepts(*r.ink_extent_range, *anchor)) return false;
  return true;
}

// Stage 3: size groups over the fit ranges, widened by ink and by source.
Groups cluster_by_size(const Evidence& evidence) {
  Groups result;
  std::vector<bool> grouped(evidence.size(), false);
  // Only an ungrouped line with a fit range and a positive weight can start a group; others can
  // still join one by ink or source.
  const auto seeds = [&](std::size_t i) { return !grouped[i] && evidence[i].fit_size_range && evidence[i].weight > 0; };
  while (true) {
    bool prefer_line_box = false;
    // While a line with a usable line box can still start a group, the size is chosen from such
    // lines alone.
    for (std::size_t i = 0; i < evidence.size(); ++i) prefer_line_box |= seeds(i) && evidence[i].line_box_usable;
    Indices eligible;
    std::set<int64_t> half_points;
    for (std::size_t i = 0; i < evidence.size(); ++i) {
      if (!seeds(i) || (prefer_line_box && !evidence[i].line_box_usable)) continue;
      eligible.push_back(i);
      add_candidates(*evidence[i].fit_size_range, half_points);
    }
    SizeScore best;
    float size = 0.0f;
    // The set runs upwards and a tie does not replace the best, so equal scores keep the smaller
    // size.
    for (int64_t k : half_points) {
      const SizeScore score = score_size(evidence, eligible, static_cast<float>(k) / 2.0f);
      if (beats(score, best)) {
        best = score;
        size = static_cast<float>(k) / 2.0f;
      }
    }
    // A best size with a count above 0 groups at least one more line, so every round makes
    // progress and the loop ends here.
    if (best.count == 0) break;
    OcrFontSizeGroup group{size, {}, false};
    std::set<int64_t> primary_half_points;
    for (uint64_t i : eligible) {
      if (!accepts(*evidence[i].fit_size_range, size)) continue;
      grouped[i] = true;
      group.members.push_back(i);
      if (valid(evidence[i].source_size)) {
        primary_half_points.insert(std::llround(2.0f * font::half_point_size(evidence[i].source_size)));
      }
    }
    const std::optional<float> anchor = ink_anchor(evidence, group.members);
    // Ink may bring in lines that could not vote on the size, including ones whose fit range
    // excludes it.
    if (anchor) {
      for (std::size_t i = 0; i < evidence.size(); ++i) {
        const OcrFontSizeEvidence& record = evidence[i];
        if (grouped[i] || record.weight <= 0 || !record.ink_extent_range || !accepts(*record.ink_extent_range, *anchor)) {
          continue;
        }
        grouped[i] = true;
        group.members.push_back(i);
      }
    }
    // Source matches are tested against this fixed copy, so a line that joins below cannot pull in
    // further lines.
    const Indices reference = group.members;
    for (std::size_t i = 0; i < evidence.size(); ++i) {
      if (grouped[i] || !valid(evidence[i].source_size)) continue;
      if (!joins_by_source(evidence, i, reference, primary_half_points, anchor)) continue;
      grouped[i] = true;
      group.members.push_back(i);
    }
    std::sort(group.members.begin(), group.members.end());
    result.push_back(std::move(group));
  }
  return result;
}

// Stage 1: per container of two or more lines, its line-box vote and size groups; then the
// lines of no such container together.
std::optional<Groups> split_by_containers(const Evidence& evidence) {
  // A vector keeps containers in the order they first appear, and the groups come out in that
  // order.
  std::vector<std::pair<uint64_t, Indices>> buckets;
  for (std::size_t i = 0; i < evidence.size(); ++i) {
    const OcrFontSizeEvidence& record = evidence[i];
    if (!record.container_grouped || record.container_id == 0) continue;
    auto bucket = std::find_if(buckets.begin(), buckets.end(), [&](const auto& b) { return b.first == record.container_id; });
    if (bucket == buckets.end()) bucket = buckets.insert(buckets.end(), {record.container_id, {}});
    bucket->second.push_back(i);
  }
  Groups result;
  std::vector<bool> handled(evidence.size(), false);
  for (const auto& [id, members] : buckets) {
    // A lone line stays unhandled and is grouped below with the lines of no container.
    if (members.size() < 2) continue;
    const Evidence sub = subset(evidence, members);
    for (uint64_t i : members) handled[i] = true;
    Groups bucket_groups;
    if (auto vote = resolve_docx_ocr_dominant_line_box_group(sub)) {
      Indices rest;
      for (uint64_t i = 0; i < sub.size(); ++i) {
        // Binary search works because the vote lists its members in ascending order.
        if (!std::binary_search(vote->members.begin(), vote->members.end(), i)) rest.push_back(i);
      }
      bucket_groups.push_back(std::move(*vote));
      // Positions are mapped twice, here from `rest` to the container and below from the container
      // to the list. With members 2, 5, 9 and rest 1, position 0 becomes 1 and then 5.
      append_mapped(bucket_groups, resolve_docx_ocr_font_size_groups_impl(subset(sub, rest), true, false), rest);
    } else {
      bucket_groups = resolve_docx_ocr_font_size_groups_impl(sub, true, false);
    }
    append_mapped(result, std::move(bucket_groups), members);
  }
  // With no groups from containers the caller goes on with the whole list.
  if (result.empty()) return std::nullopt;
  Indices rest;
  for (uint64_t i = 0; i < evidence.size(); ++i) {
    if (!handled[i]) rest.push_back(i);
  }
  // The remaining lines hold no container of two or more, so this call finds nothing to split by
  // container and does not recurse that way again.
  append_mapped(result, resolve_docx_ocr_font_size_groups_impl(subset(evidence, rest), true, true), rest);
  return result;
}

struct Window {
  int64_t weight = 0;
  int64_t count = 0;
  float start = 0.0f;
};

Window window_at(const Evidence& evidence, const std::vector<bool>& grouped, float start) {
  Window window{0, 0, start};
  for (std::size_t j = 0; j < evidence.size(); ++j) {
    const float h = font::half_point_size(evidence[j].source_size);
    // The window reaches one point up from its start: a start of 10 takes 10, 10.5 and 11 but
    // leaves 11.5.
    if (grouped[j] || h < start - kEpsilon || h > start + 1.0f + kEpsilon) continue;
    // A negative weight counts as 0, but the line still adds to the count.
    window.weight += std::max(0, evidence[j].weight);
    ++window.count;
  }
  return window;
}

bool better_window(const Window& candidate, const Window& best) {
  if (best.count == 0) return candidate.count > 0;
  if (candidate.weight != best.weight) return candidate.weight > best.weight;
  if (candidate.count != best.count) return candidate.count > best.count;
  return candidate.start < best.start;
}

// Two lines of one container with touching ink and near source sizes.
bool same_style(const OcrFontSizeEvidence& x, const OcrFontSizeEvidence& y) {
  if (!valid(x.source_size) || !valid(y.source_size) || !x.ink_extent_range || !y.ink_extent_range) return false;
  if (y.ink_extent_range->high + kEpsilon < x.ink_extent_range->low) return false;
  if (x.ink_extent_range->high + kEpsilon < y.ink_extent_range->low) return false;
  if (!x.container_grouped || !y.container_grouped || x.container_id == 0 || x.container_id != y.container_id) {
    return false;
  }
  const float d = std::fabs(font::half_point_size(x.source_size) - font::half_point_size(y.source_size));
  // Up to one point apart is near enough. Up to two points also passes if the ink midpoints are
  // within a quarter point: 10 and 12 match with midpoints 7.0 and 7.2, but not with 7.0 and 7.4.
  return d <= 1.0001f ||
         (d <= 2.0001f && std::fabs(midpoint(*x.ink_extent_range) - midpoint(*y.ink_extent_range)) <= 0.2501f);
}

std::vector<Indices> merge_same_style(const Evidence& evidence, const std::vector<Indices>& groups) {
  std::vector<std::size_t> parent(groups.size());
  std::iota(parent.begin(), parent.end(), 0);
  // Follows parents to the group's representative and shortens the path on the way.
  const auto root = [&parent](std::size_t g) {
    while (parent[g] != g) g = parent[g] = parent[parent[g]];
    return g;
  };
  for (std::size_t a = 0; a < groups.size(); ++a) {
    for (std::size_t b = a + 1; b < groups.size(); ++b) {
      const bool united = std::any_of(groups[a].begin(), groups[a].end(), [&](uint64_t x) {
        return std::any_of(groups[b].begin(), groups[b].end(),
                           [&](uint64_t y) { return same_style(evidence[x], evidence[y]); });
      });
      // Merging is transitive: if a matches b and b matches c, all three become one group even
      // when a and c differ too much.
      if (united) parent[root(b)] = root(a);
    }
  }
  std::vector<Indices> merged;
  std::vector<std::optional<std::size_t>> output_of(groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::size_t r = root(g);
    if (!output_of[r]) {
      output_of[r] = merged.size();
      merged.emplace_back();
    }
    Indices& out = merged[*output_of[r]];
    // Members are joined in group order and may be unsorted; append_mapped sorts them once they
    // are mapped.
    out.insert(out.end(), groups[g].begin(), groups[g].end());
  }
  return merged;
}

}  // namespace

std::optional<OcrFontSizeGroup> resolve_docx_ocr_dominant_line_box_group(const Evidence& evidence) {
  Indices voters;
  for (uint64_t i = 0; i < evidence.size(); ++i) {
    const OcrFontSizeEvidence& record = evidence[i];
    if (record.line_box_usable && record.line_box_extent_range && record.weight > 0 && valid(record.target_size)) {
      voters.push_back(i);
    }
  }
  if (voters.size() < 2) return std::nullopt;
  // The range test has no slack here, unlike accepts.
  const auto contains = [&](uint64_t voter, float m) {
    const OcrSizeInterval& range = *evidence[voter].line_box_extent_range;
    return range.low <= m && m <= range.high;
  };
  std::size_t best_count = 0;
  int64_t best_weight = 0;
  float best_midpoint = 0.0f;
  for (uint64_t candidate : voters) {
    const float m = midpoint(*evidence[candidate].line_box_extent_range);
    std::size_t count = 0;
    int64_t weight = 0;
    for (uint64_t voter : voters) {
      if (!contains(voter, m)) continue;
      ++count;
      weight += evidence[voter].weight;
    }
    if (count > best_count || (count == best_count && weight > best_weight)) {
      best_count = count;
      best_weight = weight;
      best_midpoint = m;
    }
  }
  // More than half must agree: 2 of 4 voters is not enough, 3 of 5 is.
  if (2 * best_count <= voters.size()) return std::nullopt;
  WeightedSizes sizes;
  for (uint64_t voter : voters) {
    if (contains(voter, best_midpoint)) sizes.emplace_back(evidence[voter].target_size, evidence[voter].weight);
  }
  const float median = weighted_median_positive(std::move(sizes));
  if (!valid(median)) return std::nullopt;
  // Only the agreeing lines set the size, but all voters become members. If 3 of 4 agree, the
  // median comes from 3 and the group has 4.
  return OcrFontSizeGroup{font::half_point_size(median), voters, true};
}

std::vector<Indices> resolve_docx_ocr_source_style_groups(const Evidence& evidence) {
  std::vector<Indices> groups;
  std::vector<bool> grouped(evidence.size(), false);
  while (true) {
    Window best;
    for (std::size_t i = 0; i < evidence.size(); ++i) {
      if (grouped[i] || !valid(evidence[i].source_size)) continue;
      const Window window = window_at(evidence, grouped, font::half_point_size(evidence[i].source_size));
      if (better_window(window, best)) best = window;
    }
    if (best.count == 0) break;
    Indices inside;
    for (std::size_t j = 0; j < evidence.size(); ++j) {
      const float h = font::half_point_size(evidence[j].source_size);
      // These bounds must stay the same as in window_at, so that the lines taken are the lines
      // that were counted.
      if (grouped[j] || h < best.start - kEpsilon || h > best.start + 1.0f + kEpsilon) continue;
      grouped[j] = true;
      inside.push_back(j);
    }
    groups.push_back(std::move(inside));
  }
  // The loop takes every line with a valid source size, so what is left has none and forms one
  // last group.
  Indices leftover;
  for (std::size_t i = 0; i < evidence.size(); ++i) {
    if (!grouped[i]) leftover.push_back(i);
  }
  if (!leftover.empty()) groups.push_back(std::move(leftover));
  if (groups.size() <= 1) return groups;
  return merge_same_style(evidence, groups);
}

Groups resolve_docx_ocr_font_size_groups_impl(const Evidence& evidence, bool split_by_source_style,
                                              bool split_by_container) {
  // Containers come first, so that lines of one container are not parted by source size before its
  // line-box vote.
  if (split_by_source_style && split_by_container) {
    if (auto groups = split_by_containers(evidence)) return std::move(*groups);
  }
  if (split_by_source_style) {
    const std::vector<Indices> styles = resolve_docx_ocr_source_style_groups(evidence);
    // Two or more styles make each sub-list shorter than this list, which ends the recursion. A
    // single style goes straight to clustering.
    if (styles.size() >= 2) {
      Groups result;
      for (const Indices& style : styles) {
        append_mapped(result, resolve_docx_ocr_font_size_groups_impl(subset(evidence, style), true, false), style);
      }
      return result;
    }
  }
  return cluster_by_size(evidence);
}

}  // namespace morvent::utils
