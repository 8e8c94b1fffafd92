#pragma once

#include "model/page.h"

namespace morvent::utils {

// Turns small pictures that sit in text lines into image spans of those lines.
class InlineFigures {
 public:
  // Every figure that may flow with text (not page-level, not an OCR crop, not excluded) is
  // offered to the text, list and contents objects beside or around it; two one-line texts on
  // either side of it are joined first. An inlined figure keeps its place with an all-zero box;
  // text objects left without a valid box are removed.
  static void inline_page_figures(nimbel::common::Page& page);
};

}  // namespace morvent::utils
