/*
 * Turns numbered headings into one-item lists when other lists of the page show that they continue
 * the numbering. For each catalogue or title object the code derives the neighbouring numbers and
 * looks for them in the lists before and behind it. The aligned previous item must be found,
 * together with the one before that or a follower. Previous item and heading are then parsed
 * together as a check, and the result is cut down to the heading. A converted heading counts as a
 * list for the headings after it.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "analysis/lists/marker_removal.h"
#include "analysis/merging/non_blank_text.h"
#include "analysis/page_layout/clause_candidates.h"
#include "analysis/page_layout/clause_lists.h"

namespace morvent::core {

using nimbel::common::ListItemInfo;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using utils::first_valid_text_line;
using Path = std::vector<std::int32_t>;

namespace {

// The path with its last number moved by delta; none when that leaves 32 bits.
std::optional<Path> with_last_changed(Path path, std::int32_t delta) {
  // The sum is taken in 64 bits so that a number at the 32-bit limit can be tested instead of
  // overflowing. The path must not be empty.
  const std::int64_t last = static_cast<std::int64_t>(path.back()) + delta;
  if (last < std::numeric_limits<std::int32_t>::min() || last > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  path.back() = static_cast<std::int32_t>(last);
  return path;
}

// The numbers around heading S: the item before it (and the one before that), after it, after its
// parent (3.2 gives 4) and its first child (5 gives 5.1).
struct NeighbourPaths {
  Path previous;  // S's last number is at least 2
  std::optional<Path> before_previous;
  std::optional<Path> next;
  std::optional<Path> parent_next;
  std::optional<Path> first_child;

  // The path must not be empty and its last number must be at least 2, which heading_as_list
  // checks first; the previous path therefore exists. For 3.2 the neighbours are 3.1, 3.3 and 4,
  // and for 5 they are 4, 3, 6 and 5.1.
  explicit NeighbourPaths(const Path& s) : previous(*with_last_changed(s, -1)), next(with_last_changed(s, 1)) {
    // Items count from 1, so 3.2 has nothing before 3.1 and has to rely on a follower as evidence.
    if (previous.back() >= 2) before_previous = with_last_changed(previous, -1);
    if (s.size() >= 2) {
      parent_next = with_last_changed(Path(s.begin(), s.end() - 1), 1);
    } else {
      first_child = Path{s.front(), 1};
    }
  }
};

struct ListEvidence {
  std::optional<TextObject> previous_item;  // marker and body of the item before the heading
  bool before_previous = false;
  bool after = false;  // the next item, the parent's next one or the first child
};

// Item k of `list` is the heading's previous item standing where the heading does.
std::optional<TextObject> aligned_previous_item(const ListObject& list, std::size_t k,
                                                const DocxDottedClauseCandidate& heading) {
  if (k >= list.marker_objects.size() || k >= list.item_objects.size()) return std::nullopt;
  const TextLine* marker = first_valid_text_line(list.marker_objects[k]);
  const TextLine* body = first_valid_text_line(list.item_objects[k]);
  const float fs = heading.font_size;
  // The negated comparisons also turn down a NaN position or tolerance, which would slip through a
  // plain "greater than" test.
  if (marker == nullptr || body == nullptr ||
      !(std::fabs(marker->rect.left - heading.marker_left) <= clause_marker_tolerance(fs)) ||
      !(std::fabs(body->rect.left - heading.body_left) <= clause_body_tolerance(fs))) {
    return std::nullopt;
  }
  return combine_docx_marker_and_body(list.marker_objects[k], list.item_objects[k]);
}

ListEvidence gather_evidence(const std::vector<PageObject>& objects, std::size_t heading_index,
                             const DocxDottedClauseCandidate& heading, const NeighbourPaths& paths) {
  ListEvidence evidence;
  for (std::size_t s = 0; s < objects.size(); ++s) {
    const ListObject* list = objects[s].get_list();
    if (list == nullptr || s == heading_index) continue;
    for (std::size_t k = 0; k < list->items.size(); ++k) {
      const Path path = resolve_docx_list_item_segments(list->items[k]);
      if (s < heading_index) {
        if (path == paths.previous) {
          // A later aligned match replaces an earlier one, so the item of the last matching list
          // before the heading is used. A match that is not aligned leaves the earlier one in
          // place.
          if (auto item = aligned_previous_item(*list, k, heading)) evidence.previous_item = std::move(item);
        }
        evidence.before_previous |= paths.before_previous && path == *paths.before_previous;
      } else {
        // One follower is enough: 3.3 or 4 behind heading 3.2, and 6 or 5.1 behind heading 5.
        evidence.after |= (paths.next && path == *paths.next) || (paths.parent_next && path == *paths.parent_next) ||
                          (paths.first_child && path == *paths.first_child);
      }
    }
  }
  return evidence;
}

// The heading as the list's only item: its marker and body apart, numbered by its path.
bool make_single_item(ListObject& list, const DocxDottedClauseCandidate& heading, const Path& path) {
  TextObject body = heading.text;
  TextObject marker;
  float marker_right = 0.0f;
  if (!body.lines.empty()) {
    // The marker is cut out of the body copy, so heading.text still holds the whole heading for
    // list.body below.
    marker_right = utils::removeListPrefixWithMatcher(body.lines.front(), heading.match, marker);
    body.cleanup(false);
  }
  // Up to here `list` is unchanged; on failure the caller discards it and the heading stays as it
  // was.
  if (!heading.match.matched || body.lines.empty() || body.lines.front().spans.empty()) return false;
  // The first line has lost its marker, so the body's box is taken again from the lines.
  Rect box;
  for (const TextLine& line : body.lines) box.union_rect(line.rect, false);
  body.rect = box;
  ListItemInfo item;
  // Levels count from 0: the path 3.2 gives level 1 and marker value 2, and the path 5 gives level
  // 0 and value 5.
  item.level = static_cast<std::int32_t>(path.size()) - 1;
  item.first_marker_value = path.back();
  item.second_marker_value = path.back();
  item.num_fmt = heading.match.format;
  item.number_path = path;
  // The gap has to be read before the body is moved into the list; a body starting left of the
  // marker's end gives 0.
  const float gap = std::max(0.0f, body.lines.front().rect.left - marker_right);
  list.rect = heading.rect;
  list.body = heading.text;
  list.item_objects = {std::move(body)};
  list.marker_objects = {std::move(marker)};
  list.items = {std::move(item)};
  list.marker_positions = {gap};
  // One empty group keeps this vector as long as the items.
  list.item_groups = {{}};
  return true;
}

// The numbered heading at `b` as a one-item list continuing a list of the page; none otherwise.
std::optional<PageObject> heading_as_list(const std::vector<PageObject>& objects, std::size_t b, const Rect& flow) {
  const auto heading = make_docx_clause_candidate(objects, b, true, false);
  if (!heading || heading->segments.empty() || heading->segments.back() < 2) return std::nullopt;
  const Path& path = heading->segments;
  const NeighbourPaths paths(path);
  ListEvidence evidence = gather_evidence(objects, b, *heading, paths);
  // The previous item alone is not enough, since a lone match could be chance; a second neighbour
  // has to back it.
  if (!evidence.previous_item || !(evidence.before_previous || evidence.after)) return std::nullopt;

  const TextObject& previous = *evidence.previous_item;
  Rect box = heading->rect;
  box.union_rect(previous.rect, false);
  std::vector<TextLine> lines = previous.lines;
  // The heading's lines follow those of the previous item, so the parser meets the numbers in
  // rising order.
  lines.insert(lines.end(), heading->text.lines.begin(), heading->text.lines.end());
  auto made = parse_docx_clause_list(make_docx_clause_header(objects[b].num, objects[b].confidence, box), flow,
                                     std::move(lines), false);
  if (!made) return std::nullopt;
  ListObject& list = *made->get_list();
  // The parsed list must still hold the previous number; otherwise the two were not read as one
  // sequence and the heading is left alone.
  const bool continues_previous = std::any_of(list.items.begin(), list.items.end(), [&](const auto& item) {
    return resolve_docx_list_item_segments(item) == paths.previous;
  });
  if (!continues_previous || !make_single_item(list, *heading, path)) return std::nullopt;
  // The header box also covered the previous item, so the rectangle goes back to the heading's
  // own.
  made->rect = heading->rect;
  // The new object takes the heading's place on the page, so its bookmark data has to be carried
  // over.
  made->is_bookmark_target = objects[b].is_bookmark_target;
  made->bookmark_point = objects[b].bookmark_point;
  return made;
}

}  // namespace

void attach_docx_numbered_headings_to_lists(std::vector<PageObject>& objects, const Rect& flow) {
  for (std::size_t b = 0; b < objects.size(); ++b) {
    if (objects[b].type != ObjectType::kCatalogue && objects[b].type != ObjectType::kTitle) continue;
    // Replacing in place keeps the order and indices of the objects, on which the split into lists
    // before and behind a heading rests.
    if (auto list = heading_as_list(objects, b, flow)) objects[b] = std::move(*list);
  }
}

}  // namespace morvent::core
