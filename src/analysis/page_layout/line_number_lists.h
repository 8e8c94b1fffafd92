#pragma once

#include <optional>
#include <vector>

#include "analysis/page_layout/line_number_rows.h"
#include "model/page_object.h"

// Margin line numbers of contracts, court papers and listings: a column of consecutive numbers
// found on a page, and lists and lines made of them turned back into numbered text lines.
namespace morvent::core {

// The column of at least 16 consecutive numbers, aligned within 2 pt on one edge and spaced
// evenly, among the page's rows; none otherwise.
std::optional<DocxLineNumberColumn> detect_docx_line_number_column(
    const std::vector<nimbel::common::PageObject>& objects);

// With a column on the page: number lines standing alone join the body line beside them, lists
// whose markers are only line numbers become one paragraph of "number, tab, body" lines, and
// numbers opening body lines are set apart by a tab. Without one the objects stay as they are.
void downgrade_docx_line_number_lists(std::vector<nimbel::common::PageObject>& objects);

}  // namespace morvent::core
