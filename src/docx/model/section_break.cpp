/*
 * Turns parallel lists of widths and gaps into a section's explicit columns, replacing the earlier
 * column list and count.
 */
#include "docx/model/section_break.h"

namespace razizov::model {

void SectionBreak::setPageColumnsCustomTwips(const std::vector<int>& widths,
                                             const std::vector<int>& gaps) {
  constexpr int kNoColumns = 0;
  constexpr int kCustomColumns = 2;
  pageSetup.columnCount.reset();
  pageSetup.columns.clear();
  if (widths.size() < 2) {
    pageSetup.columnMode = kNoColumns;
    return;
  }
  pageSetup.columnMode = kCustomColumns;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    SectionColumn column;
    column.width = widths[i];
    // The last column gets no gap, and missing gaps leave hasSpace false: widths {3000, 3000,
    // 3000} with gaps {400} give only the first column a gap.
    if (i + 1 < widths.size() && i < gaps.size()) {
      column.space = gaps[i];
      column.hasSpace = true;
    }
    pageSetup.columns.push_back(column);
  }
}

}  // namespace razizov::model
