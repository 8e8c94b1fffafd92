#pragma once

#include <vector>

#include "model/page.h"

namespace morvent::utils {

// A table that runs on from the foot of one page to the head of the next is one table for a
// reader: its second part joins the first.
class TableContinuation {
 public:
  // For each pair of consecutive pages of one size where the last body object of the first is
  // a table in its lower quarter and the first body object of the second is a table in its
  // upper quarter with the same columns (count, edges and widths): the second table's rows
  // join the first table, less the header rows it repeats, and a first row that holds nothing
  // in its first column merges into the first table's last row (a row the page break split).
  // The second table leaves its page, which is marked as continuing the previous one. Body
  // objects are those of sections in one column or in one flow; runs over several pages join
  // into the first table.
  static void join_tables_across_pages(std::vector<nimbel::common::Page>& pages);
};

}  // namespace morvent::utils
