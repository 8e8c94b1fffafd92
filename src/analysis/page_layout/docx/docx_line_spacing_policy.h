#pragma once

#include <cstddef>
#include <vector>

#include "model/list_object.h"
#include "model/path_records.h"
#include "model/text_object.h"

// Which Word line rule and value reproduce the source line pitch of a paragraph, a list body or
// a text frame once the output fonts are frozen, and the form of a paragraph's spacing that the
// Word writer expects.
namespace morvent::core {

// One line-spacing decision; an unresolved one changes nothing.
struct DocxLineSpacingDecision {
  bool resolved = false;
  nimbel::common::TextLineSpacingType type = nimbel::common::TextLineSpacingType::kExact;
  float value = 0.0f;  // points for exact, lines for multiple and single
};

// A body paragraph: exact lines at the source pitch (a one-line paragraph with `ink_floor`
// tall enough for its ink or font size), single spacing for inline overlays.
DocxLineSpacingDecision resolve_docx_line_spacing_after_font_metrics(const nimbel::common::TextObject& text,
                                                                     bool ink_floor);
// One decision per item body: a uniformly pitched list of one-line single-spaced items on one
// level gets the multiple of its Word line height that gives the source pitch.
std::vector<DocxLineSpacingDecision> resolve_docx_list_body_line_spacing_after_font_metrics(
    const nimbel::common::ListObject& list);
// The Word height (points) of item `index`'s body line; 0 when it cannot be told.
float resolve_docx_list_item_line_height_after_font_metrics(const nimbel::common::ListObject& list,
                                                            std::size_t index);
// A paragraph written in a text frame: a one-line title gets the exact line that puts Word's
// baseline on the source one; OCR text shares the frame height out.
DocxLineSpacingDecision resolve_docx_text_frame_line_spacing_after_font_metrics(const nimbel::common::TextObject& text);
// A one-line upright paragraph standing on a rule or inside a shape keeps its line height as an
// exact line; true when it set the spacing.
bool constrain_docx_line_spacing_to_source_paths(nimbel::common::TextObject& text,
                                                 const nimbel::common::PathComponents& paths);
// Spaces before and after in whole twips (at least 0); a rule other than multiple or single
// becomes exact; an unusable value becomes one twip (exact) or one line.
void finalize_docx_paragraph_spacing(nimbel::common::TextObject& text);

}  // namespace morvent::core
