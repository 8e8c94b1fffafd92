#pragma once

#include <cstdint>
#include <vector>

#include "analysis/page_layout/docx/docx_text_frame_policy.h"
#include "model/list_object.h"
#include "model/page.h"

// What Word needs of the page layout's sections and columns: a page body top the first line
// boxes fit under, column widths and gaps in twips, alignments and right indents that survive
// Word's own line breaking, and list indents relative to the Word column.
namespace morvent::core {

// The first flowed object of a column: its top (twips from the page top) and the Word line box
// its first line needs above that top.
struct DocxPageTopLineBoxAnchor {
  int64_t flow_top_twips = 0;
  int64_t leading_twips = 0;
};

// One column as Word gets it.
struct DocxExportColumnLayout {
  float right = 0.0f;        // the column's export right edge (points)
  int32_t start_twips = 0;   // Word column's left edge from the page's left edge
  int32_t width_twips = 1;   // at least 1
  int32_t gap_twips = 0;     // to the next column; 0 for the last
  int32_t offset_twips = 0;  // Word column's left edge minus the source column's
};

// The top margin (twips, at least 0), lowered so that every anchored first line box fits.
int64_t resolve_docx_page_body_top_twips(int64_t top_twips, const std::vector<DocxPageTopLineBoxAnchor>& anchors);

// Whether the object may shape the columns: false only for an upright one-line text of
// punctuation standing on the row of another text's line (a leader or a separator).
bool is_docx_section_column_evidence(const nimbel::common::PageObject& object,
                                     const std::vector<nimbel::common::PageObject>& page_objects);

// The columns in Word twips from the page's left margin: a column overlapping its neighbour
// ends at its content, and one whose lines end in tracked runs gains their tracking.
std::vector<DocxExportColumnLayout> resolve_docx_export_column_layout(const std::vector<nimbel::common::Column>& columns,
                                                                      float page_left_margin);

// A justified paragraph of more than two lines whose visible lines read as left-aligned in the
// column becomes left-aligned; every other alignment stays.
nimbel::common::AlignmentType resolve_docx_column_text_alignment(const nimbel::common::TextObject& text,
                                                                 const nimbel::common::Rect& column);
// The paragraph's right indent in its column: negative when the text runs past the column's
// edge, the distance from its flow right to the edge when it had one.
float resolve_docx_column_text_right_space(const nimbel::common::TextObject& text, float column_right);
// The right indent that leaves room before the column edge for the last line's final tab stop
// and the runs after it.
float resolve_docx_terminal_tab_right_space(const nimbel::common::TextObject& text, const nimbel::common::Rect& column,
                                            const DocxRunWidth& width);
// Moves the list's level indents, positive level tab positions and body tab stops left by
// offset / 20 points.
void rebase_docx_list_to_export_column(nimbel::common::ListObject& list, int32_t offset_twips);

}  // namespace morvent::core
