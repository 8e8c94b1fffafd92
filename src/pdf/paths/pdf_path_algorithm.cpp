/*
 * Finds table borders among a page's rules. Each rule joins the first cluster it crosses or starts
 * a new one; clusters that cross one another are then merged, and groups that do not look like a
 * frame with inner divisions are dropped. Only crossings between a vertical and a horizontal rule
 * connect anything. The order of the rules matters, since clusters are searched and merged in the
 * order in which they were created, which is why the input is sorted first.
 */
#include "pdf/paths/pdf_path_algorithm.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <set>

#include "pdf/paths/float_guards.h"
#include "pdf/paths/line_segment_lists.h"
#include "pdf/paths/line_segment_queries.h"

namespace morvent::base {
namespace {

using nimbel::common::LineSegmentType;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::Rect;

constexpr std::size_t kMinimumBorderPaths = 4;
constexpr std::size_t kMinimumRowsOrColumns = 3;
constexpr float kFrameSlack = 3.0f;  // how far widths and ends may stray from the frame
constexpr float kLevelTolerance = 1.5f;  // rules whose centres lie this close stand level

// A point with a negative coordinate is read as no crossing.
bool crosses(const PathObject& a, const PathObject& b) {
  const Point p = LineSegmentQueries::get_intersection_point(a, b, PDFPathAlgorithm::kCrossingTolerance);
  return p.x >= 0.0f && p.y >= 0.0f;
}

bool any_crossing(const std::vector<PathObject>& first, const std::vector<PathObject>& second) {
  for (const PathObject& a : first) {
    for (const PathObject& b : second) {
      if (crosses(a, b)) return true;
    }
  }
  return false;
}

// The vertical and horizontal rules of a border group, dotted lines included.
struct AxisRules {
  std::vector<PathObject> vertical;
  std::vector<PathObject> horizontal;

  // Called when a group is taken into a border, so that later candidates are tested against the
  // grown set of rules.
  void append(const AxisRules& other) {
    vertical.insert(vertical.end(), other.vertical.begin(), other.vertical.end());
    horizontal.insert(horizontal.end(), other.horizontal.begin(), other.horizontal.end());
  }
};

AxisRules axis_rules_of(const PathGroup& group) {
  return {LineSegmentLists::get_vertical_line_segments(group.paths, true),
          LineSegmentLists::get_horizontal_line_segments(group.paths, true)};
}

// Parallel rules are not compared, so two groups that only touch end to end along one line stay
// apart.
bool are_connected(const AxisRules& a, const AxisRules& b) {
  return any_crossing(a.vertical, b.horizontal) || any_crossing(a.horizontal, b.vertical);
}

// The groups a growing border could connect to, in order: a group is tested only when it has
// vertical rules and the border horizontal ones, or the other way round; any other group cannot
// cross it. Skipping those keeps the scan short on pages of many dots or stray marks.
class CandidateGroups {
 public:
  // Indices are added in ascending order, which the binary search in first_after needs. A group
  // with rules of both directions is in both lists.
  explicit CandidateGroups(const std::vector<AxisRules>& rules) {
    for (std::size_t i = 0; i < rules.size(); ++i) {
      if (!rules[i].vertical.empty()) with_vertical_.push_back(i);
      if (!rules[i].horizontal.empty()) with_horizontal_.push_back(i);
    }
  }

  // The first group after `after` that `border` could connect to; past the end when none.
  std::size_t next(const AxisRules& border, std::size_t after) const {
    // kNone is the largest size_t: any real index wins the min, and the caller's loop condition
    // fails when none is found.
    std::size_t found = kNone;
    if (!border.horizontal.empty()) found = std::min(found, first_after(with_vertical_, after));
    if (!border.vertical.empty()) found = std::min(found, first_after(with_horizontal_, after));
    return found;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  static std::size_t first_after(const std::vector<std::size_t>& indices, std::size_t after) {
    // upper_bound gives the first index strictly greater than `after`, so the scan moves on with
    // each call: from 1, 4, 6 with `after` 4 it returns 6.
    const auto it = std::upper_bound(indices.begin(), indices.end(), after);
    return it == indices.end() ? kNone : *it;
  }

  std::vector<std::size_t> with_vertical_;
  std::vector<std::size_t> with_horizontal_;
};

PathGroup border_group_of(const PathObject& path) {
  PathGroup group;
  group.layer_index = 0xFFFFFFFFu;
  // The box stays at its default; merging does not update it, and the border test reads the boxes
  // of the single rules instead.
  group.bbox = Rect{};
  group.paths.push_back(path);
  return group;
}

// A group under construction with the segment type of each of its rules.
struct BorderCluster {
  PathGroup group;
  // types[i] belongs to group.paths[i], so the two lists must grow together. Keeping the type
  // saves classifying a rule again for each comparison.
  std::vector<LineSegmentType> types;

  bool has_crossing_rule(const PathObject& rule, LineSegmentType wanted) const {
    for (std::size_t i = 0; i < types.size(); ++i) {
      if (types[i] == wanted && crosses(rule, group.paths[i])) return true;
    }
    return false;
  }
};

std::optional<LineSegmentType> crossing_partner_type(LineSegmentType type) {
  if (type == LineSegmentType::kVertical) return LineSegmentType::kHorizontal;
  if (type == LineSegmentType::kHorizontal) return LineSegmentType::kVertical;
  // A path that is neither vertical nor horizontal has no partner, so it starts a cluster of its
  // own and no later rule joins it.
  return std::nullopt;
}

std::size_t distinct_centres(const std::vector<PathObject>& rules, bool vertical_centre) {
  std::set<std::int32_t> centres;
  for (const PathObject& rule : rules) {
    const Rect& box = rule.bbox;
    const float centre = vertical_centre ? box.top + (box.bottom - box.top) * 0.5f
                                         : box.left + (box.right - box.left) * 0.5f;
    // Centres are compared by their whole part: 100.2 and 100.9 count as one position, 100.9 and
    // 101.1 as two. A centre without a 32-bit value is not counted.
    if (const auto key = truncate_to_int32(centre)) centres.insert(*key);
  }
  return centres.size();
}

float centre_y(const Rect& box) { return box.top + (box.bottom - box.top) * 0.5f; }

// Width of the rules that lie level with `y`: a rule drawn in pieces (each cell's edge in its
// own colour) is as wide as its pieces together.
float level_width(const std::vector<PathObject>& rules, float y) {
  // Pieces from 50 to 150 and from 160 to 300 at the same level give 250, the gap included. When
  // no rule lies level with `y`, the starting values stay in place and the result is 0.
  float left = FLT_MAX;
  float right = -FLT_MAX;
  for (const PathObject& rule : rules) {
    if (std::fabs(centre_y(rule.bbox) - y) > kLevelTolerance) continue;
    left = std::min(left, rule.bbox.left);
    right = std::max(right, rule.bbox.right);
  }
  return right > left ? right - left : 0.0f;
}

bool passes_border_test(const PathGroup& group) {
  if (group.paths.size() < kMinimumBorderPaths) return false;
  const std::vector<PathObject> h = LineSegmentLists::get_horizontal_line_segments(group.paths, true);
  const std::vector<PathObject> v = LineSegmentLists::get_vertical_line_segments(group.paths, true);
  Rect top_rule;
  Rect bottom_rule;
  float top = FLT_MAX;
  float bottom = -FLT_MAX;
  float longest = -FLT_MAX;
  for (const PathObject& rule : h) {
    if (rule.bbox.top < top) {
      top = rule.bbox.top;
      top_rule = rule.bbox;
    }
    if (rule.bbox.bottom > bottom) {
      bottom = rule.bbox.bottom;
      bottom_rule = rule.bbox;
    }
    // The longest level is taken over all the horizontal rules, so an inner rule may be shorter
    // than the frame but not more than 3 longer.
    longest = std::max(longest, level_width(h, centre_y(rule.bbox)));
  }
  float v_top = FLT_MAX;
  float v_bottom = -FLT_MAX;
  for (const PathObject& rule : v) {
    v_top = std::min(v_top, rule.bbox.top);
    v_bottom = std::max(v_bottom, rule.bbox.bottom);
  }
  const float top_width = level_width(h, centre_y(top_rule));
  const float bottom_width = level_width(h, centre_y(bottom_rule));
  // Top, bottom and longest widths must agree within 3: 400, 398 and 401 pass, 400, 400 and 405
  // fail. Without horizontal rules both widths are 0 and `longest` is still -FLT_MAX, so such a
  // group is refused here too.
  if (std::fabs(top_width - bottom_width) > kFrameSlack ||
      std::fabs(top_width - longest) > kFrameSlack ||
      std::fabs(bottom_width - longest) > kFrameSlack) {
    return false;
  }
  // Vertical rules may stick out of the frame by up to 3 at either end.
  if (v_bottom > bottom + kFrameSlack || v_top < top - kFrameSlack) return false;
  // Without vertical rules, v_top and v_bottom keep their starting values and pass the test above,
  // so this case needs its own check.
  if (v.empty()) return false;
  // Three vertical positions enclose two columns and three horizontal ones two rows; one of the
  // two is enough. A plain box with two of each is refused.
  return distinct_centres(v, false) >= kMinimumRowsOrColumns ||
         distinct_centres(h, true) >= kMinimumRowsOrColumns;
}

}  // namespace

std::vector<PathGroup> PDFPathAlgorithm::find_table_borders(std::vector<PathObject>& paths) {
  // Sorts the caller's own vector, which stays in the new order after the call.
  LineSegmentLists::sort_path_objects_for_h_default(paths, true);
  std::vector<BorderCluster> clusters;
  // The clusters holding a vertical rule and those holding a horizontal one, each in creation
  // order: the first cluster with a crossing rule of a type is among those holding that type.
  std::vector<std::size_t> holding_vertical;
  std::vector<std::size_t> holding_horizontal;
  // Gives null for types that cannot cross anything. The lookup by partner below is safe to
  // dereference because a partner is always vertical or horizontal.
  const auto holders = [&](LineSegmentType type) -> std::vector<std::size_t>* {
    if (type == LineSegmentType::kVertical) return &holding_vertical;
    if (type == LineSegmentType::kHorizontal) return &holding_horizontal;
    return nullptr;
  };
  for (const PathObject& rule : paths) {
    const LineSegmentType type = LineSegmentQueries::get_line_segment_type(rule);
    const auto partner = crossing_partner_type(type);
    std::optional<std::size_t> joined;
    if (partner) {
      for (const std::size_t index : *holders(*partner)) {
        if (clusters[index].has_crossing_rule(rule, *partner)) {
          // The rule joins only the first cluster it crosses. If it crosses a second one as well,
          // the two stay separate here and are joined by merge_connected_table_borders.
          joined = index;
          break;
        }
      }
    }
    // Taken before the push below, so without a match this is the position of the new cluster.
    std::size_t index = clusters.size();
    if (joined) {
      index = *joined;
      clusters[index].group.paths.push_back(rule);
      clusters[index].types.push_back(type);
    } else {
      clusters.push_back({border_group_of(rule), {type}});
    }
    if (std::vector<std::size_t>* list = holders(type)) {
      // A plain push_back would break the creation order when a rule joins an old cluster. If
      // `holding_vertical` is {1} and a vertical rule joins cluster 0, the list must become {0,
      // 1}. The equality test keeps an index from being listed twice.
      const auto at = std::lower_bound(list->begin(), list->end(), index);
      if (at == list->end() || *at != index) list->insert(at, index);
    }
  }
  std::vector<PathGroup> groups;
  groups.reserve(clusters.size());
  for (BorderCluster& cluster : clusters) groups.push_back(std::move(cluster.group));
  std::vector<PathGroup> borders = merge_connected_table_borders(groups);
  // The test has to follow the merge: a table spread over several clusters may pass only once they
  // are together.
  std::erase_if(borders, [](const PathGroup& group) { return !passes_border_test(group); });
  return borders;
}

std::vector<PathGroup> PDFPathAlgorithm::merge_connected_table_borders(
    const std::vector<PathGroup>& groups) {
  std::vector<AxisRules> rules;
  rules.reserve(groups.size());
  // The rules of each group are extracted once up front and reused by index, so a crossing test
  // does not filter the paths again.
  for (const PathGroup& group : groups) rules.push_back(axis_rules_of(group));
  const CandidateGroups candidates(rules);
  std::vector<PathGroup> result;
  std::vector<bool> used(groups.size(), false);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (used[i]) continue;
    PathGroup merged = groups[i];
    AxisRules merged_rules = rules[i];
    used[i] = true;
    // The next candidate is worked out from the grown rules, so a group just taken in can make
    // further groups eligible. The scan only moves forward: a group already passed over is not
    // tested again for this border.
    for (std::size_t a = candidates.next(merged_rules, i); a < groups.size();
         a = candidates.next(merged_rules, a)) {
      if (used[a] || !are_connected(merged_rules, rules[a])) continue;
      merged.paths.insert(merged.paths.end(), groups[a].paths.begin(), groups[a].paths.end());
      merged_rules.append(rules[a]);
      used[a] = true;
    }
    result.push_back(std::move(merged));
  }
  return result;
}

// Tests for a direct crossing only, not for a link through a third group, and extracts the rules
// of both groups on each call.
bool PDFPathAlgorithm::is_connected_table_border(const PathGroup& a, const PathGroup& b) {
  return are_connected(axis_rules_of(a), axis_rules_of(b));
}

}  // namespace morvent::base
