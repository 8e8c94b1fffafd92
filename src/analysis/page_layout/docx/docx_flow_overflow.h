#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/page.h"

// How much of the Word flow of a column is whitespace the page may give back, and giving it
// back when the flow runs past the page body. Heights are in twips.
namespace morvent::core {

// A spacer paragraph (with a floor of 1 pt), a one-line exact paragraph, or an object's space
// before (floor 0) that can shrink by amount - floor. `spacer` names the one-line paragraph
// whose exact line height shrinks.
struct DocxFlowShrinkableWhitespace {
  nimbel::common::TextObject* spacer = nullptr;
  nimbel::common::PageObject* object = nullptr;
  int64_t amount = 0;
  int64_t floor = 0;
};

struct DocxFlowColumnAccount {
  int64_t flow_height = 0;   // estimated heights of the flow objects plus their spaces before
  int64_t shrinkable = 0;    // what the whitespace entries can give up
  int64_t table_excess = 0;  // how far the tables' estimates exceed their source boxes
  std::vector<DocxFlowShrinkableWhitespace> whitespace;  // in column order
};

// The column's flow, whose whitespace entries point into the column.
DocxFlowColumnAccount account_docx_column_flow(nimbel::common::Column& column);

using DocxFlowColumnAccounting = std::function<DocxFlowColumnAccount(nimbel::common::Column&)>;

// Shrinks what `account` finds shrinkable in the sections (whitespace unless told), last section
// first, to absorb `overflow`; returns the part of the overflow that remains.
int64_t rebalance_docx_section_flow_overflow(std::vector<nimbel::common::Section>& sections, int64_t overflow,
                                             const DocxFlowColumnAccounting& account = account_docx_column_flow);

// Twips kept free below the flow for Word's rounding: 6, plus room for every section and
// column boundary of a page with more than one column in all.
int64_t docx_flow_rounding_reserve_twips(const nimbel::common::Page& page);

}  // namespace morvent::core
