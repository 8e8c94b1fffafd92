#pragma once

#include <string>
#include <vector>

#include "analysis/page_numbers/page_num_series.h"
#include "model/page.h"

// Small text objects of a page that read as running page numbers.
namespace morvent::conversion::common::detail {

// The texts of all spans of all lines, joined with nothing between them.
std::string get_text_object_text(const nimbel::common::TextObject& text_object);
// Size and family of the first span of the first line that has one; false (outputs untouched)
// without spans.
bool get_text_object_style(const nimbel::common::TextObject& text_object, float& size, std::string& family);
// 0 left third, 1 middle, 2 right third of the page.
int estimate_alignment(float center_x, float page_width);
bool text_object_has_ocr_source(const nimbel::common::TextObject& text_object);
// 1 or 2 lines, at most 6 spans and at most 0.4 of the page width.
bool is_short_page_number_candidate(const nimbel::common::TextObject& text_object, float page_width);

// The candidates of one page: header objects, footer objects, then the objects of every column
// of every section and of every fat object that stand in the page's top or bottom fifth.
std::vector<FooterPageNumCandidate> extract_page_candidates(const nimbel::common::Page& page, int page_index);
// Removes the page's numbers that stand in a column of three or more (margin line numbers).
void drop_margin_line_numbers(std::vector<FooterPageNumCandidate>& page);
// OCR-misread numbers survive only when confirmed from an earlier and a later page; every
// candidate left without a match is removed.
void confirm_ocr_ambiguous_candidates(std::vector<std::vector<FooterPageNumCandidate>>& per_page);

}  // namespace morvent::conversion::common::detail
