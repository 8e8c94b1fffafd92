#pragma once

#include "model/page.h"

namespace morvent::utils {

// What is left of a page whose analysis failed part way.
class PlainPageFallback {
 public:
  // Rebuilds the page as one full-page column of plain paragraphs: every text object found in
  // its objects, bands, frames and sections (list items, contents entries and table cells
  // included), or, when there is none, one paragraph per extracted span. Pictures, paths and
  // every other object are dropped.
  static void keep_text_as_paragraphs(nimbel::common::Page& page);
};

}  // namespace morvent::utils
