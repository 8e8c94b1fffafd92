#pragma once

#include "model/table_object.h"

namespace morvent::conversion::docx {

// A table is written as a Word table only when its grid is within the bounds below and every
// cell record lies inside the grid; otherwise its text is written as paragraphs.
class DocxTableAcceptance {
 public:
  static constexpr int kMaxColumns = 63;  // the widest table a word processor opens
  static constexpr int kMaxRows = 4096;   // far beyond the rows a page can hold

  static bool accepts(const nimbel::common::TableObject& table);
};

}  // namespace morvent::conversion::docx
