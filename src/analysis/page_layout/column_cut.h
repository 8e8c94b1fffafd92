#pragma once

#include <vector>

#include "model/page.h"

namespace morvent::core {

// Cuts the objects that start inside the block and run on below its bottom edge S: a text
// block becomes an upper paragraph (lines centred above S - 0.5, ending at S - 1) and a lower one
// (starting at S), both keeping the block's inline images, indents and tab stops; a list keeps
// the items above the edge and hands the lines below it (each item's first line prefixed with
// its marker) to a paragraph; a table of contents keeps its heading and the entries above the
// edge and hands the entries below it to a table of contents of their own; tables and other
// objects move whole into a new floating frame of the page, and so does a formula holding its
// picture; images stay whole. Pieces are appended to the list.
void cut_and_remove_object(std::vector<nimbel::common::PageObject>& objects, const nimbel::common::Column& block,
                           nimbel::common::Page* page);

}  // namespace morvent::core
