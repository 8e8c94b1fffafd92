#pragma once

#include <vector>

#include "model/object.h"
#include "model/table_object.h"
#include "model/text_model.h"

namespace morvent::core {

// Boxes of the table-title and table-caption objects that lie over the top of the table:
// overlapping at least 45 % of the narrower width, not far above the reference box (the
// object's, else the table's) and not below the first row.
std::vector<nimbel::common::Rect> collect_caption_boxes(const nimbel::common::Rect& object_rect,
                                                        const nimbel::common::TableObject& table,
                                                        const std::vector<nimbel::common::Object>& layout_objects);
// Smallest bottom of the first-row cells, starting from the bottom of the table.
float first_row_bottom(const nimbel::common::TableObject& table);

// The span's centre lies in a caption box grown by 1 point, or more than half of it lies in one.
bool is_caption_span(const nimbel::common::TextSpan& span, const std::vector<nimbel::common::Rect>& caption_rects);
// One flag per character: 1 for caption characters (over a caption box, or above `border_y`
// under one when the top was set by a rule); blanks between two caption characters on their
// line go with them.
std::vector<char> resolve_caption_char_mask(const std::vector<nimbel::common::Char>& chars,
                                            const std::vector<nimbel::common::Rect>& caption_rects, float border_y,
                                            bool top_adjusted);
// A copy of the span holding the characters whose mask entry equals `flag`, cleaned; none when
// there are none.
bool span_part(const nimbel::common::TextSpan& span, const std::vector<char>& mask, char flag,
               nimbel::common::TextSpan* part);
// Moves caption characters of the first-row cells to `out_spans`; true when any moved.
bool extract_caption_chars_from_first_row_cells(nimbel::common::TableObject* table,
                                                const std::vector<nimbel::common::Rect>& caption_rects,
                                                float border_y, bool top_adjusted,
                                                std::vector<nimbel::common::TextSpan>* out_spans);
// Caption characters of the table's spans go to the page's spans, whole caption spans too.
void move_caption_spans(std::vector<nimbel::common::TextSpan>& spans,
                        const std::vector<nimbel::common::Rect>& caption_rects, float border_y, bool top_adjusted,
                        std::vector<nimbel::common::TextSpan>& page_spans);

}  // namespace morvent::core
