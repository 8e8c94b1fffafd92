#pragma once

#include "model/page.h"

namespace morvent::core {

// Entries of a contents page that come without leaders: the page is headed by a contents title
// and its rows end in page numbers, the number, title and page number often set in columns of
// their own.
class ContentsPageRows {
 public:
  ContentsPageRows() = delete;

  // On a page with a contents title (a line of its own, see is_contents_title), each row below it
  // whose text objects, read left to right, end in a page label (decimal or roman) set apart from
  // the title, with the labels of the rows aligned at one edge, becomes a contents object of one
  // entry holding the row's number, title and label. The rows run down from the first entry while
  // the page labels do not fall; a row that is no entry ends them unless an entry or a contents
  // object follows it (a title that wraps). A page without a contents title but with contents
  // objects continues the contents of the page before: its rows run from the entries set close
  // above its first contents object. The lines taken leave their text objects, the rest of which
  // stay in order; a list of one item on one row among the rows ("7 Known Issues") reads as text.
  // Any other page is left as it is.
  static void take_entry_rows(nimbel::common::Page& page);
};

}  // namespace morvent::core
