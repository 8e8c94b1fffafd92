#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/lists/match_record.h"
#include "model/list_object.h"
#include "model/page_object.h"
#include "model/text_object.h"

// Numbered clauses (1.2, 3.1.4, 5.) at the starts of paragraphs: their markers, the clause
// candidates the clause-list passes rebuild, and the checks of what the list parser made of them.
namespace morvent::core {

// One page object that opens with a clause number.
struct DocxDottedClauseCandidate {
  std::size_t object_index = 0;
  // The object holding the body: `object_index` unless the body stood beside the marker.
  std::size_t body_object_index = 0;
  std::vector<std::int32_t> segments;  // 1, 2, 3 for "1.2.3"; the number of a single decimal
  utils::MatchResult match;
  nimbel::common::TextObject text;  // marker and body combined when they came apart
  nimbel::common::Rect rect;
  float marker_left = 0.0f;
  float marker_right = 0.0f;
  float body_left = 0.0f;
  float font_size = 0.0f;  // of the marker line
  bool from_list = false;
};

// A dotted number of two or more numbers opening the line after white space only; unmatched
// otherwise (numbers beyond 32 bits included).
utils::MatchResult detect_docx_dotted_clause_marker(const nimbel::common::TextLine& line);
// A single decimal number above 0 (decimal, full-width, half-width, zero-padded or enclosed
// with a full stop) opening the line after white space only; unmatched otherwise.
utils::MatchResult detect_docx_single_decimal_marker(const nimbel::common::TextLine& line);

// The candidate of `objects[index]`: a paragraph, contents or title object (or a list, with
// `accept_lists`) whose first line opens with a dotted number, or with `allow_single_decimal`
// a single one. A marker standing alone takes the nearest body on its row as its body.
std::optional<DocxDottedClauseCandidate> make_docx_clause_candidate(
    const std::vector<nimbel::common::PageObject>& objects, std::size_t index, bool allow_single_decimal,
    bool accept_lists);

// The body with the marker's first line's runs put in front of its first line.
nimbel::common::TextObject combine_docx_marker_and_body(const nimbel::common::TextObject& marker,
                                                        const nimbel::common::TextObject& body);

// The rebuilt list numbers exactly the candidates' segments, in order, with one marker and one
// body per candidate.
bool validate_rebuilt_docx_clause_list(const nimbel::common::ListObject& list,
                                       const std::vector<DocxDottedClauseCandidate>& candidates);
// The rebuilt list is one item numbered exactly `expected`, not a bullet, with a body line; the
// items after it, if any, are bullets nested under it.
bool validate_rebuilt_docx_decimal_parent(const nimbel::common::ListObject& list, std::int32_t expected);

// A paragraph header for the list parser: the given number, confidence and box.
nimbel::common::Object make_docx_clause_header(std::int32_t number, float confidence, const nimbel::common::Rect& box);
// The list parser over `lines` with `flow` as container: the one list object it made, or none
// when it declined or made anything else.
std::optional<nimbel::common::PageObject> parse_docx_clause_list(const nimbel::common::Object& header,
                                                                const nimbel::common::Rect& flow,
                                                                std::vector<nimbel::common::TextLine> lines,
                                                                bool keep_dotted_quantity);

// The item's dotted path, else [number] for a numbered first-level item, else nothing.
std::vector<std::int32_t> resolve_docx_list_item_segments(const nimbel::common::ListItemInfo& item);
// The left edges of item `index`'s marker and body first lines; false when either is missing.
bool get_docx_list_item_geometry(const nimbel::common::ListObject& list, std::size_t index, float& marker_left,
                                 float& body_left);

// Text without inline images, turned by at most 0.001 radians.
bool is_upright_plain_text(const nimbel::common::TextObject& text);
// Two clause markers of one level stand this close (pt) for the font size: their marker edges,
// and their bodies' left edges.
float clause_marker_tolerance(float font_size);
float clause_body_tolerance(float font_size);

// The upper median of the line's positive run sizes, else its height.
float representative_line_font_size(const nimbel::common::TextLine& line);
// Some character is not Unicode white space.
bool has_non_space_text(std::string_view text);
// The boxes overlap by 35% of the shorter line, or their centres lie within 35% of the taller one.
bool text_line_is_same_visual_row(const nimbel::common::TextLine& a, const nimbel::common::TextLine& b);
// Sizes within 1.5 pt and, where both name one, the same family.
bool text_lines_have_compatible_style(const nimbel::common::TextLine& a, const nimbel::common::TextLine& b);

}  // namespace morvent::core
