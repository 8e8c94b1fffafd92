/*
 * Reads numbered clauses out of page objects and checks lists rebuilt from them. A candidate is
 * made from one object: its first valid line yields the marker and number segments, and the body
 * is either the rest of that text or a separate paragraph beside a lone marker. Candidates carry
 * copies of their text, so the page objects stay untouched. After a list is parsed from such
 * lines, the validators compare its numbers and part counts with what was expected, so that a
 * misread list can be refused.
 */
#include "analysis/page_layout/clause_candidates.h"

#include <algorithm>
#include <cmath>

#include "analysis/lists/line_start_markers.h"
#include "analysis/lists/list_parser.h"
#include "analysis/lists/marker_removal.h"
#include "analysis/merging/non_blank_text.h"

namespace morvent::core {

using nimbel::common::LevelNumFmt;
using nimbel::common::ListItemInfo;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using utils::first_valid_text_line;

namespace {

// A body beside a lone marker starts at least this far right of it (pt), and at most
// 10 font sizes away, within these bounds.
constexpr float kBodyGapMin = 3.0f;
constexpr float kBodyGapPerFontSize = 10.0f;
constexpr float kBodyGapLimitMin = 30.0f;
constexpr float kBodyGapLimitMax = 100.0f;

// The paragraph a candidate reads: a list's own block, else its first marker and body joined
// (made in `joined`); a text object's own text. Null when it holds images.
const TextObject* clause_paragraph(const PageObject& object, bool as_list, std::optional<TextObject>& joined) {
  if (as_list) {
    const ListObject& list = *object.get_list();
    // A block with a valid line decides alone: if it holds images the result is null, and the
    // marker and item are not tried.
    if (first_valid_text_line(list.body) != nullptr) return list.body.images.empty() ? &list.body : nullptr;
    if (list.marker_objects.empty() || list.item_objects.empty()) return nullptr;
    joined = combine_docx_marker_and_body(list.marker_objects.front(), list.item_objects.front());
    // The result points into the caller's optional, which must outlive it.
    return joined->images.empty() ? &*joined : nullptr;
  }
  const TextObject* text = object.get_text();
  return text != nullptr && text->images.empty() ? text : nullptr;
}

bool may_hold_clause(ObjectType type) {
  return type == ObjectType::kParagraph || type == ObjectType::kCatalogue || type == ObjectType::kTitle;
}

// The marker and its numbers: a dotted number, or with `allow_single` a single decimal.
utils::MatchResult clause_marker(const TextLine& line, bool allow_single, std::vector<std::int32_t>& segments) {
  utils::MatchResult match = detect_docx_dotted_clause_marker(line);
  segments = utils::parseDottedNumberingSegments(match.token);
  // The dotted reading wins when it gives two or more segments. Otherwise the single decimal
  // replaces it entirely, and a failed second try leaves the segments empty.
  if (allow_single && (!match.matched || segments.size() < 2)) {
    match = detect_docx_single_decimal_marker(line);
    segments.clear();
    if (match.matched) segments = {match.value};
  }
  return match;
}

// The nearest paragraph on the marker line's row, in its style and a short gap to its right,
// that carries no clause number of its own.
std::optional<std::size_t> nearest_body_beside(const std::vector<PageObject>& objects, std::size_t marker_index,
                                               const TextLine& marker_line, float font_size) {
  // At 5 pt the limit is 50, at 2 pt it is raised to 30, and at 12 pt it is cut to 100.
  const float limit = std::clamp(kBodyGapPerFontSize * font_size, kBodyGapLimitMin, kBodyGapLimitMax);
  std::optional<std::size_t> best;
  float best_gap = 0.0f;
  for (std::size_t k = 0; k < objects.size(); ++k) {
    if (k == marker_index || objects[k].type != ObjectType::kParagraph) continue;
    const TextObject* text = objects[k].get_text();
    if (text == nullptr || !is_upright_plain_text(*text)) continue;
    const TextLine* line = first_valid_text_line(*text);
    if (line == nullptr || !text_line_is_same_visual_row(marker_line, *line) ||
        !text_lines_have_compatible_style(marker_line, *line)) {
      continue;
    }
    const float gap = line->rect.left - marker_line.rect.right;
    // Written as a negated range so that a gap that is not a number is refused too. A paragraph
    // with a dotted number of its own is a clause in its own right, not the body of this one.
    if (!(gap >= kBodyGapMin && gap <= limit) || detect_docx_dotted_clause_marker(*line).matched) continue;
    // On equal gaps the earlier object stays.
    if (!best || gap < best_gap) {
      best = k;
      best_gap = gap;
    }
  }
  return best;
}

}  // namespace

std::optional<DocxDottedClauseCandidate> make_docx_clause_candidate(const std::vector<PageObject>& objects,
                                                                    std::size_t index, bool allow_single_decimal,
                                                                    bool accept_lists) {
  if (index >= objects.size()) return std::nullopt;
  const PageObject& object = objects[index];
  const bool is_list = object.get_list() != nullptr;
  // A list passes only when the caller accepts lists or its type is one of those that may hold a
  // clause.
  if (!(accept_lists && is_list) && !may_hold_clause(object.type)) return std::nullopt;
  std::optional<TextObject> joined;
  const TextObject* text = clause_paragraph(object, is_list, joined);
  if (text == nullptr || !is_upright_plain_text(*text)) return std::nullopt;
  const TextLine* first = first_valid_text_line(*text);
  if (first == nullptr) return std::nullopt;

  DocxDottedClauseCandidate candidate;
  candidate.match = clause_marker(*first, allow_single_decimal, candidate.segments);
  // A one-segment number such as 2 counts only with allow_single_decimal; 2.1 gives two segments
  // and passes either way.
  if (!candidate.match.matched || candidate.segments.empty() ||
      (candidate.segments.size() < 2 && !allow_single_decimal)) {
    return std::nullopt;
  }
  // Both indices start on the same object; they differ only when the body is found in a separate
  // paragraph, which tells the caller that two objects are used up.
  candidate.object_index = candidate.body_object_index = index;
  candidate.rect = object.rect;
  candidate.font_size = representative_line_font_size(*first);
  candidate.from_list = is_list;

  // The marker is stripped from a copy, because only the positions of the two parts are wanted
  // here; the candidate's text keeps its marker.
  TextLine stripped = *first;
  TextObject removed;
  utils::removeListPrefixWithMatcher(stripped, candidate.match, removed);
  candidate.marker_left = removed.rect.valid() ? removed.rect.left : first->rect.left;
  // Without a valid box for the removed part, the marker shrinks to zero width at the line's left
  // edge.
  candidate.marker_right = removed.rect.valid() ? removed.rect.right : first->rect.left;
  if (has_non_space_text(candidate.match.bodyText) && stripped.rect.valid() && !stripped.spans.empty()) {
    candidate.body_left = stripped.rect.left;
    // The line and text pointers may point into the joined text, so it is moved out only here,
    // after their last use.
    candidate.text = joined ? std::move(*joined) : *text;
    return candidate;
  }
  // From here the marker stands alone on its line. A text with further lines is not a lone marker,
  // so no neighbour is sought for it.
  if (text->lines.size() != 1) return std::nullopt;
  const auto body = nearest_body_beside(objects, index, *first, candidate.font_size);
  if (!body) return std::nullopt;
  const TextObject& body_text = *objects[*body].get_text();
  candidate.body_object_index = *body;
  candidate.body_left = first_valid_text_line(body_text)->rect.left;
  candidate.text = combine_docx_marker_and_body(*text, body_text);
  // The box now has to cover the marker and the body paragraph, not just the marker's object.
  candidate.rect = candidate.text.rect;
  return candidate;
}

TextObject combine_docx_marker_and_body(const TextObject& marker, const TextObject& body) {
  TextObject result = body;
  const TextLine* marker_line = first_valid_text_line(marker);
  if (marker_line != nullptr && !result.lines.empty()) {
    TextLine& first = result.lines.front();
    // The marker's spans go in front before the stable sort, so a marker span that shares its left
    // edge with a body span still comes first.
    first.spans.insert(first.spans.begin(), marker_line->spans.begin(), marker_line->spans.end());
    std::stable_sort(first.spans.begin(), first.spans.end(),
                     [](const auto& a, const auto& b) { return a.rect.left < b.rect.left; });
    first.rect.union_rect(marker_line->rect, false);
  }
  result.rect.union_rect(marker.rect, false);
  // Recomputed last, since the first line has gained spans from another object.
  result.recompute_source_paint_order();
  return result;
}

nimbel::common::Object make_docx_clause_header(std::int32_t number, float confidence, const nimbel::common::Rect& box) {
  return nimbel::common::Object(ObjectType::kParagraph, box, confidence, number);
}

std::optional<PageObject> parse_docx_clause_list(const nimbel::common::Object& header,
                                                 const nimbel::common::Rect& flow, std::vector<TextLine> lines,
                                                 bool keep_dotted_quantity) {
  std::vector<PageObject> made;
  if (!ListParser::parse(header, made, flow, lines, keep_dotted_quantity)) return std::nullopt;
  // Anything but exactly one list is refused: further objects would mean that some of the lines
  // fell outside the list.
  if (made.size() != 1 || made.front().get_list() == nullptr) return std::nullopt;
  return std::move(made.front());
}

std::vector<std::int32_t> resolve_docx_list_item_segments(const ListItemInfo& item) {
  if (!item.number_path.empty()) return item.number_path;
  // A nested item without a path gives no segments, since its own value does not tell its parents'
  // numbers. A top item with value 3 gives just 3.
  if (item.level == 0 && item.first_marker_value > 0) return {item.first_marker_value};
  return {};
}

bool validate_rebuilt_docx_clause_list(const ListObject& list,
                                       const std::vector<DocxDottedClauseCandidate>& candidates) {
  std::vector<std::vector<std::int32_t>> paths;
  for (const ListItemInfo& item : list.items) {
    if (!item.number_path.empty()) paths.push_back(item.number_path);
  }
  // Items without a path are left out of the paths, but the marker and item counts must still
  // equal the candidates', so the comparison below pairs them one to one.
  if (paths.size() != candidates.size() || list.item_objects.size() != candidates.size() ||
      list.marker_objects.size() != candidates.size()) {
    return false;
  }
  for (std::size_t k = 0; k < paths.size(); ++k) {
    // Order matters as well as content: paths 2.1, 2.3 against candidates 2.1, 2.2 fail at the
    // second.
    if (paths[k] != candidates[k].segments) return false;
  }
  return true;
}

bool validate_rebuilt_docx_decimal_parent(const ListObject& list, std::int32_t expected) {
  if (list.items.empty() || list.item_objects.size() != list.items.size() ||
      list.marker_objects.size() != list.items.size()) {
    return false;
  }
  const ListItemInfo& parent = list.items.front();
  // The list was checked to be non-empty, so begin() + 1 is valid. A parent with no further items
  // passes this test.
  const bool nested_bullets = std::all_of(list.items.begin() + 1, list.items.end(), [&](const auto& item) {
    return item.num_fmt == LevelNumFmt::kBullet && item.level > parent.level;
  });
  // The whole path must be the expected number: for 3, a parent numbered 3 passes and one numbered
  // 3.1 fails.
  return nested_bullets && resolve_docx_list_item_segments(parent) == std::vector<std::int32_t>{expected} &&
         parent.num_fmt != LevelNumFmt::kBullet && first_valid_text_line(list.item_objects.front()) != nullptr;
}

// The two outputs are written only on success; on false they keep the caller's values.
bool get_docx_list_item_geometry(const ListObject& list, std::size_t index, float& marker_left, float& body_left) {
  if (index >= list.marker_objects.size() || index >= list.item_objects.size()) return false;
  const TextLine* marker = first_valid_text_line(list.marker_objects[index]);
  const TextLine* body = first_valid_text_line(list.item_objects[index]);
  if (marker == nullptr || body == nullptr) return false;
  marker_left = marker->rect.left;
  body_left = body->rect.left;
  return true;
}

}  // namespace morvent::core
