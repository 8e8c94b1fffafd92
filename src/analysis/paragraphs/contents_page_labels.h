#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "model/page.h"

namespace morvent::core {

// A title and its page label stand at least this many label heights apart; less when the block
// building already set them apart as two objects on one row.
constexpr float kContentsLabelGapInHeights = 2.5f;
constexpr float kContentsPairGapInHeights = 1.0f;

// Where a contents line without a leader parts into its title and its page label.
struct ContentsLabelSplit {
  std::size_t title_length = 0;
  std::size_t label_begin = 0;
  std::size_t label_length = 0;
  nimbel::common::Rect label_box;
};

// Decimal digits, or a roman numeral's letters.
bool is_contents_page_label(std::wstring_view label);

// The whole line is a page label, blanks around it aside.
bool is_page_label_line(const nimbel::common::TextLine& line);

// The boxes overlap vertically by more than half the lower of them: one row of a contents page.
bool shares_contents_row(const nimbel::common::Rect& a, const nimbel::common::Rect& b);

// Where the label stands in the order of a book's pages: front matter in roman numerals before
// the body in decimal digits. None for a label that is neither a decimal number nor a well-formed
// roman numeral.
std::optional<long> contents_page_label_order(std::wstring_view label);

// The title and the page label that ends the line, set apart from each other by `min_gap` label
// heights or by a smaller size; none for any other line.
std::optional<ContentsLabelSplit> split_at_page_label(const nimbel::common::TextLine& line,
                                                      float min_gap = kContentsLabelGapInHeights);

// The lines of one row as one line, left to right, with a word space between two lines that
// meet without a blank. Empty lines are skipped; none gives an empty line.
nimbel::common::TextLine joined_row_line(std::vector<const nimbel::common::TextLine*> lines);

// A contents object of one entry in place of `object`: the line parted at `split`, the paragraph
// fields of `object`'s text.
nimbel::common::PageObject contents_entry_object(const nimbel::common::PageObject& object,
                                                 const nimbel::common::TextLine& line, const ContentsLabelSplit& split);

}  // namespace morvent::core
