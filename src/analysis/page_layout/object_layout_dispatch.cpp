/*
 * Picks the layout routine for one page object by the first payload getter that returns non-null,
 * handing on the container and previous bottom; an object with none of the four payloads is left
 * unchanged.
 */
#include <algorithm>

#include "analysis/lists/list_parser.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/paragraphs/catalogue_parser.h"
#include "analysis/paragraphs/text_parser.h"
#include "analysis/tables/table_parser.h"

namespace morvent::core {

using nimbel::common::ConvertType;
using nimbel::common::PageObject;
using nimbel::common::Rect;

void PageLayout::lay_out_object(const Rect& container, float previous_bottom, ConvertType type, PageObject& object) {
  if (auto* text = object.get_text()) {
    TextParser::process_layout(container, previous_bottom, type, text, false);
  } else if (auto* list = object.get_list()) {
    // The gap is set before the parser runs and never goes negative: a list whose top is 100 after
    // a previous bottom of 104 gets 0, not -4.
    list->space_before = std::max(0.0f, list->rect.top - previous_bottom);
    ListParser::process_layout(container, previous_bottom, type, list);
  } else if (auto* catalogue = object.get_catalogue()) {
    CatalogueParser::process_layout(container, previous_bottom, type, catalogue);
  } else if (auto* table = object.get_table()) {
    TableParser::process_layout(container, previous_bottom, type, table);
  }
}

}  // namespace morvent::core
