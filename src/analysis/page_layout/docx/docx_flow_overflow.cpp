/*
 * Accounts for a column's flow height and the whitespace it can give back, then takes an overflow
 * out of the sections from last to first. The accounting comes in as a function, and its entries
 * point at live objects, so shrinking edits spacers and spaces before in place. A column's objects
 * must therefore not be added, removed or moved between accounting and shrinking. Amounts are
 * counted in twips while the edited fields hold points, hence the factor 20.
 */
#include "analysis/page_layout/docx/docx_flow_overflow.h"

#include <algorithm>

#include "analysis/page_layout/docx/docx_flow_geometry.h"
#include "analysis/page_layout/docx/docx_flow_height.h"
#include "analysis/page_layout/docx/docx_flow_spacer.h"
#include "analysis/page_layout/docx/docx_flow_units.h"

namespace morvent::core {
namespace {

using nimbel::common::Column;
using nimbel::common::PageObject;
using nimbel::common::Section;
using nimbel::common::TextObject;

// A spacer never shrinks below 1 pt.
constexpr int64_t kSpacerFloorTwips = 20;
constexpr int64_t kBaseReserveTwips = 6;

TextObject* spacer_of(PageObject& object) {
  auto* text = object.get_text();
  return text != nullptr && is_docx_flow_spacer(*text) ? text : nullptr;
}

// Gives up to `excess` twips of the entry; returns what it gave.
int64_t shrink(const DocxFlowShrinkableWhitespace& entry, int64_t excess) {
  // An entry never goes below its floor: a spacer of 100 twips with floor 20 gives at most 80.
  const int64_t take = std::min(entry.amount - entry.floor, excess);
  if (take <= 0) return 0;
  if (entry.spacer != nullptr) {
    entry.spacer->line_spacing -= static_cast<float>(take) / 20.0f;
    return take;
  }
  // The space is read afresh, and if it is now smaller than the amount to take, nothing is given.
  const auto current = docx_twips(get_docx_flow_before_space(*entry.object));
  if (!current || *current < take) return 0;
  set_docx_flow_before_space(*entry.object, static_cast<float>(*current - take) / 20.0f);
  return take;
}

void shrink_column(const DocxFlowColumnAccount& account, int64_t excess) {
  // Runs against the order in which the entries were gathered, so whitespace at the bottom of the
  // column goes first and the upper objects move last.
  for (auto it = account.whitespace.rbegin(); it != account.whitespace.rend() && excess >= 1; ++it) {
    excess -= shrink(*it, excess);
  }
}

// Cuts the section's tallest columns down by up to `overflow`, giving back what `account`
// finds shrinkable; returns the cut.
int64_t rebalance_section(Section& section, int64_t overflow, const DocxFlowColumnAccounting& account) {
  std::vector<DocxFlowColumnAccount> accounts;
  int64_t tallest = 0;
  int64_t floor = 0;
  for (Column& column : section.columns) {
    accounts.push_back(account(column));
    tallest = std::max(tallest, accounts.back().flow_height);
    // A section is as tall as its tallest column, so it can shrink no further than the tallest
    // remainder. Columns of 1000 (300 shrinkable) and 900 (50 shrinkable) have floor 850; an
    // overflow of 200 is cut by 150, taking 150 from the first and 50 from the second.
    floor = std::max(floor, accounts.back().flow_height - accounts.back().shrinkable);
  }
  const int64_t cut = std::min(tallest - floor, overflow);
  if (cut <= 0) return 0;
  for (const auto& account : accounts) {
    const int64_t excess = account.flow_height + cut - tallest;
    if (excess > 0) shrink_column(account, excess);
  }
  return cut;
}

}  // namespace

DocxFlowColumnAccount account_docx_column_flow(Column& column) {
  DocxFlowColumnAccount account;
  for (PageObject& object : column.objects) {
    if (!is_docx_flow_object(object)) continue;
    const int64_t height = estimate_docx_flow_object_height_twips_impl(object, true);
    account.flow_height += height;
    TextObject* spacer = spacer_of(object);
    const auto before = docx_twips(get_docx_flow_before_space(object));
    // A spacer's own space before is left out; it takes part only through its height.
    if (spacer == nullptr && before && *before > 0) {
      account.flow_height += *before;
      account.shrinkable += *before;
      account.whitespace.push_back({nullptr, &object, *before, 0});
    }
    if (object.get_table() != nullptr && object.rect.valid()) {
      const auto box = docx_twips(object.rect.height());
      if (box) account.table_excess += std::max<int64_t>(height - *box, 0);
    }
    // A spacer at or below the floor still counts in the flow height but offers nothing to shrink.
    if (spacer != nullptr && height > kSpacerFloorTwips) {
      account.whitespace.push_back({spacer, nullptr, height, kSpacerFloorTwips});
      account.shrinkable += height - kSpacerFloorTwips;
    }
  }
  return account;
}

int64_t rebalance_docx_section_flow_overflow(std::vector<Section>& sections, int64_t overflow,
                                             const DocxFlowColumnAccounting& account) {
  if (overflow <= 0 || sections.empty()) return overflow;
  for (auto it = sections.rbegin(); it != sections.rend() && overflow >= 1; ++it) {
    overflow -= rebalance_section(*it, overflow, account);
  }
  // What is left after all sections have given what they can; 0 when the overflow was absorbed in
  // full.
  return overflow;
}

int64_t docx_flow_rounding_reserve_twips(const nimbel::common::Page& page) {
  const auto& sections = page.sections;
  if (sections.empty() || (sections.size() == 1 && sections.front().columns.size() == 1)) return kBaseReserveTwips;
  int64_t reserve = kBaseReserveTwips;
  for (const Section& section : sections) {
    // Sections with one and two columns add 2 and 3 to the base of 6, giving 11; a section without
    // columns counts as having one.
    reserve += std::max<int64_t>(static_cast<int64_t>(section.columns.size()), 1) + 1;
  }
  return reserve;
}

}  // namespace morvent::core
