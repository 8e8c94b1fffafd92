#pragma once

#include <cstddef>
#include <vector>

#include "model/page.h"

namespace morvent::utils {

// Joins a table of contents that runs over consecutive pages into the catalogue of its first page.
class CataloguePageMerge {
 public:
  // Runs of consecutively numbered pages whose only section holds contents objects (catalogues,
  // text and pictures, one catalogue at least) are merged into the first catalogue of the run:
  // the entries of later catalogues and the text objects between them become its entries, the
  // pictures between them follow it in its column, and text after the run's last catalogue moves
  // to the end of that column. The later pages of each run lose their sections; their 0-based
  // positions are returned in ascending order. The pages themselves stay in the list.
  static std::vector<std::size_t> merge_catalogue_pages(std::vector<nimbel::common::Page>& pages);
};

}  // namespace morvent::utils
