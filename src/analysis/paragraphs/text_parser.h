#pragma once

#include <vector>

#include "analysis/paragraphs/tab_advance_predictor.h"
#include "model/enums.h"
#include "model/page.h"
#include "model/text_object.h"

namespace morvent::core {

// Builds paragraphs from the lines of layout objects and lays them out in their containers:
// tab stops, line breaks and generated space tabs.
class TextParser {
 public:
  TextParser() = delete;

  // Appends to the page's objects one paragraph holding the object's lines (moved out of
  // `lines`); the page object keeps the layout object's type. Always true.
  static bool parse(const nimbel::common::Object& object, nimbel::common::Page& page,
                    std::vector<nimbel::common::TextLine>& lines);
  static bool parse(const nimbel::common::Object& object, std::vector<nimbel::common::PageObject>& objects,
                    std::vector<nimbel::common::TextLine>& lines);

  // Lays the paragraph out in its container: clean-up, the gap above it (from previous_bottom),
  // the horizontal layout and, for every format but DOCX, the line spacing. Null is ignored.
  static void process_layout(const nimbel::common::Rect& container, float previous_bottom,
                             nimbel::common::ConvertType type, nimbel::common::TextObject* text, bool in_table_cell);
  // Alignment, indents, vertical placement, spaces, tab stops and line breaks of a paragraph.
  static void parse_horizontal_layout(const nimbel::common::Rect& container, nimbel::common::ConvertType type,
                                      nimbel::common::TextObject* text, bool in_table_cell);
  // One line, no taller than a single line of its dominant metric line height.
  static bool is_single_visual_row(const nimbel::common::TextObject& text);

  // Decides the paragraph's tab stops (points from the container's left edge) and which spans
  // begin at a tab stop with how many tabs before them. DOCX first resets and recomputes the
  // OCR marks (cutting OCR spans at their gaps when split_explicit_gaps); every format then adds
  // stops and counts from the geometry. The predictor may be null.
  static void parse_tab_stop(const nimbel::common::Rect& container, nimbel::common::ConvertType type,
                             nimbel::common::TextObject* text, const DocxTabAdvancePredictor* predictor,
                             bool ocr_tab_gaps, bool split_explicit_gaps);
  // The DOCX tab stops again once text objects have been merged.
  static void process_docx_tab_stops_after_object_merges(const nimbel::common::Rect& container,
                                                         nimbel::common::TextObject* text,
                                                         const DocxTabAdvancePredictor* predictor,
                                                         bool ocr_tab_gaps, bool split_explicit_gaps);

  // Sets every line's break flag; for DOCX joined lines get a space span where two words meet
  // and a split word's hyphen becomes a soft hyphen.
  static void parse_line_break(const nimbel::common::Rect& container, nimbel::common::ConvertType type,
                               nimbel::common::TextObject* text, bool in_table_cell);
  // The DOCX joining space after every OCR line without a break flag that needs one.
  static void append_docx_ocr_seam_spaces(std::vector<nimbel::common::TextLine>& lines);

  // DOCX: where generated spaces stand in a gap that a picture or drawing fills, the spaces go
  // and the text after them begins at a tab stop.
  static void restore_docx_generated_space_tabs(nimbel::common::Page& page);
};

}  // namespace morvent::core
