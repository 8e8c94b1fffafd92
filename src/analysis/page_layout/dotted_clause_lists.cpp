#include <algorithm>
#include <optional>
#include <set>

#include "analysis/lists/list_marker_geometry.h"
#include "analysis/page_layout/clause_candidates.h"
#include "analysis/page_layout/clause_lists.h"

namespace morvent::core {

using nimbel::common::LevelNumFmt;
using nimbel::common::ListObject;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;

namespace {

using Candidates = std::vector<DocxDottedClauseCandidate>;

// The parent list ends at most this far below the first clause's top (pt) and at most this many
// font sizes (at least the floor, pt) above it.
constexpr float kParentOverlap = 1.0f;
constexpr float kParentReachPerFontSize = 12.0f;
constexpr float kParentReachFloor = 80.0f;
// A bullet list nested between clauses starts at most this far left of their bodies (pt).
constexpr float kNestedListLeftSlack = 4.0f;
constexpr std::size_t kMinRun = 3;

Candidates collect_candidates(const std::vector<PageObject>& objects, bool accept_lists) {
  Candidates candidates;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (auto candidate = make_docx_clause_candidate(objects, i, false, accept_lists)) {
      candidates.push_back(std::move(*candidate));
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
    if (a.rect.top != b.rect.top) return a.rect.top < b.rect.top;
    return a.marker_left < b.marker_left;
  });
  return candidates;
}

utils::ListMarkerGeometry marker_geometry(const DocxDottedClauseCandidate& c) {
  return {c.marker_left, c.marker_right, c.body_left};
}

// b is the clause after a: as many numbers, the same but the last, which is one higher; lower on
// the page, its marker and body where a's stand.
bool continues(const DocxDottedClauseCandidate& a, const DocxDottedClauseCandidate& b) {
  if (a.segments.size() < 2 || b.segments.size() != a.segments.size() || !(a.rect.top < b.rect.top)) return false;
  if (!std::equal(a.segments.begin(), a.segments.end() - 1, b.segments.begin()) ||
      static_cast<std::int64_t>(b.segments.back()) != static_cast<std::int64_t>(a.segments.back()) + 1) {
    return false;
  }
  const auto ga = marker_geometry(a);
  const auto gb = marker_geometry(b);
  return utils::isSameListLevelGeometry(ga, gb, utils::inferListMarkerAlignment({ga, gb}),
                                        clause_marker_tolerance(a.font_size), clause_body_tolerance(a.font_size));
}

// The candidates from `start` on that continue one another.
Candidates run_from(const Candidates& candidates, std::size_t start) {
  Candidates run{candidates[start]};
  for (std::size_t k = start + 1; k < candidates.size() && continues(run.back(), candidates[k]); ++k) {
    run.push_back(candidates[k]);
  }
  return run;
}

// The path of the list's last item that has one; none when no item has a path.
std::optional<std::vector<std::int32_t>> last_item_path(const ListObject& list) {
  for (auto item = list.items.rbegin(); item != list.items.rend(); ++item) {
    auto path = resolve_docx_list_item_segments(*item);
    if (!path.empty()) return path;
  }
  return std::nullopt;
}

// The nearest list above the run that ends just above it decides: its last numbered item must
// be the run's parent.
bool has_parent_list(const std::vector<PageObject>& objects, const Candidates& run) {
  const DocxDottedClauseCandidate& first = run.front();
  const std::vector<std::int32_t> parent(first.segments.begin(), first.segments.end() - 1);
  const float reach = std::max(kParentReachPerFontSize * first.font_size, kParentReachFloor);
  for (std::size_t k = first.object_index; k-- > 0;) {
    const ListObject* list = objects[k].get_list();
    const float bottom = objects[k].rect.bottom;
    if (list == nullptr || !(bottom <= first.rect.top + kParentOverlap) || !(first.rect.top - bottom <= reach)) {
      continue;
    }
    if (const auto path = last_item_path(*list)) return *path == parent;
  }
  return false;
}

std::set<std::size_t> run_object_indices(const Candidates& run) {
  std::set<std::size_t> indices;
  for (const auto& member : run) {
    indices.insert(member.object_index);
    indices.insert(member.body_object_index);
  }
  return indices;
}

// A bullet list with text, not sticking out left of the clause bodies.
bool is_nested_bullet_list(const PageObject& object, float body_left) {
  const ListObject* list = object.get_list();
  if (list == nullptr || list->items.empty() || list->body.lines.empty() ||
      !(object.rect.left >= body_left - kNestedListLeftSlack)) {
    return false;
  }
  return std::all_of(list->items.begin(), list->items.end(),
                     [](const auto& item) { return item.num_fmt == LevelNumFmt::kBullet; });
}

struct GatheredRange {
  std::size_t lo = 0;
  std::size_t hi = 0;
  std::vector<TextLine> lines;
  Rect rect;
  const PageObject* bookmark = nullptr;
};

// The lines and box of the objects from the run's first to its last, or none when something
// other than a nested bullet list stands between its members.
std::optional<GatheredRange> gather_run(const std::vector<PageObject>& objects, const Candidates& run) {
  const std::set<std::size_t> indices = run_object_indices(run);
  GatheredRange range{*indices.begin(), *indices.rbegin(), {}, {}, nullptr};
  if (range.hi >= objects.size()) return std::nullopt;
  for (std::size_t i = range.lo; i <= range.hi; ++i) {
    const PageObject& object = objects[i];
    if (range.bookmark == nullptr && object.is_bookmark_target) range.bookmark = &object;
    const auto member = std::find_if(run.begin(), run.end(), [i](const auto& m) { return m.object_index == i; });
    if (member != run.end()) {
      range.lines.insert(range.lines.end(), member->text.lines.begin(), member->text.lines.end());
      range.rect.union_rect(member->rect, false);
    } else if (indices.count(i) == 0) {
      if (!is_nested_bullet_list(object, run.front().body_left)) return std::nullopt;
      const auto& nested = object.get_list()->body.lines;
      range.lines.insert(range.lines.end(), nested.begin(), nested.end());
      range.rect.union_rect(object.rect, false);
    }
  }
  if (range.lines.empty() || !range.rect.valid()) return std::nullopt;
  return range;
}

void copy_bookmark(const PageObject* from, PageObject& to) {
  if (from == nullptr) return;
  to.is_bookmark_target = true;
  to.bookmark_point = from->bookmark_point;
}

// One run under its parent list becomes one list object.
bool try_rebuild_docx_dotted_clause_group(std::vector<PageObject>& objects, const Rect& flow) {
  const Candidates candidates = collect_candidates(objects, false);
  for (std::size_t s = 0; s < candidates.size(); ++s) {
    const Candidates run = run_from(candidates, s);
    if (run.size() < kMinRun || !has_parent_list(objects, run)) continue;
    auto range = gather_run(objects, run);
    if (!range) continue;
    auto rebuilt = parse_docx_clause_list(make_docx_clause_header(-1, 1.0f, range->rect), flow,
                                          std::move(range->lines), false);
    if (!rebuilt || !validate_rebuilt_docx_clause_list(*rebuilt->get_list(), run)) continue;
    copy_bookmark(range->bookmark, *rebuilt);
    const auto lo = objects.begin() + static_cast<std::ptrdiff_t>(range->lo);
    objects.erase(lo, objects.begin() + static_cast<std::ptrdiff_t>(range->hi) + 1);
    objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(range->lo), std::move(*rebuilt));
    return true;
  }
  return false;
}

bool numbers_clause(const ListObject& list, const std::vector<std::int32_t>& segments) {
  return std::any_of(list.items.begin(), list.items.end(),
                     [&](const auto& item) { return resolve_docx_list_item_segments(item) == segments; });
}

// The clause's object becomes the one-item list; a body object of its own goes.
void replace_clause_object(std::vector<PageObject>& objects, const DocxDottedClauseCandidate& member,
                           PageObject list) {
  const PageObject& object = objects[member.object_index];
  const PageObject& body = objects[member.body_object_index];
  list.is_bookmark_target = object.is_bookmark_target;
  list.bookmark_point = object.bookmark_point;
  if (!object.is_bookmark_target && member.body_object_index != member.object_index && body.is_bookmark_target) {
    copy_bookmark(&body, list);
  }
  list.rect = member.rect;
  std::size_t at = member.object_index;
  if (member.body_object_index != at) {
    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(member.body_object_index));
    if (member.body_object_index < at) --at;
  }
  objects[at] = std::move(list);
}

// One clause of a run becomes a one-item list of its own.
bool try_promote_docx_confirmed_dotted_clause(std::vector<PageObject>& objects, const Rect& flow) {
  const Candidates candidates = collect_candidates(objects, true);
  for (std::size_t s = 0; s < candidates.size(); ++s) {
    const Candidates run = run_from(candidates, s);
    if (run.size() < kMinRun) continue;
    for (const DocxDottedClauseCandidate& member : run) {
      if (member.from_list) continue;
      const PageObject& object = objects[member.object_index];
      auto promoted = parse_docx_clause_list(make_docx_clause_header(object.num, object.confidence, member.rect),
                                             flow, member.text.lines, true);
      if (!promoted || !numbers_clause(*promoted->get_list(), member.segments)) continue;
      replace_clause_object(objects, member, std::move(*promoted));
      return true;
    }
  }
  return false;
}

}  // namespace

void rebuild_docx_uncovered_dotted_clause_lists(std::vector<PageObject>& objects, const Rect& flow) {
  while (try_rebuild_docx_dotted_clause_group(objects, flow)) {
  }
  while (try_promote_docx_confirmed_dotted_clause(objects, flow)) {
  }
}

}  // namespace morvent::core
