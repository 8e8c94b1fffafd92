#pragma once

#include <optional>
#include <string>

#include "analysis/page_numbers/page_num_series.h"
#include "docx/model/fields.h"

// Texts of detected page numbers as a Word page-number field shows them.
namespace morvent::conversion::docx {

// The Word page-number format of a detected value format; empty for an unknown format.
std::optional<razizov::model::PageNumberFormat> word_page_number_format(common::PageNumValueFormat format);

// Decimal digits, or a lower- or upper-case Roman numeral; empty below 1, for Roman values of
// 4000 or more and for an unknown format.
std::string format_page_number_value(int value, common::PageNumValueFormat format);

// The characters the value takes in its format (Roman values capped at 3999); 0 below 1.
int pagenum_value_char_count(int value, common::PageNumValueFormat format);

}  // namespace morvent::conversion::docx
