#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/image_object.h"
#include "model/table_object.h"
#include "model/text_object.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace velxlsx {

// One workbook and the worksheet being written: page-model objects become cells, formats,
// merged ranges, row heights, column widths and pictures. Rows and columns are 0-based; sizes
// come in page points. Every operation does nothing without a workbook, and every write into
// a sheet does nothing without a current worksheet or at a negative row or column.
class VELXlsx {
 public:
  struct MergedRange {
    std::int32_t first_row = 0;
    std::int32_t last_row = 0;
    std::int32_t first_col = 0;
    std::int32_t last_col = 0;
  };

  explicit VELXlsx(const std::string& path);
  // Closes the workbook when Close() has not, ignoring the result.
  ~VELXlsx();
  VELXlsx(const VELXlsx&) = delete;
  VELXlsx& operator=(const VELXlsx&) = delete;

  // Writes the file and releases the workbook: 0; 8 when the file cannot be created (or the
  // workbook never existed); 9 when it cannot be written.
  int Close();

  // A new worksheet (an empty name lets the library choose) becomes the current one.
  void AppendSheet(const std::string& name);
  // Merges the inclusive range; true for a single cell (nothing merged); false for a range that
  // is empty, negative, overlaps an earlier merge of this sheet or that the library refuses.
  bool TryMergeRange(int first_row, int last_row, int first_col, int last_col,
                     lxw_format* format);
  // TryMergeRange with a solid fill of `fill` when given with non-zero alpha.
  void MergeRange(int first_row, int last_row, int first_col, int last_col,
                  const nimbel::common::Color* fill);
  // Every cell of the inclusive range blank with a solid fill of `fill`; nothing for an empty
  // or negative range or a transparent colour.
  void SetRangeBackground(int first_row, int last_row, int first_col, int last_col,
                          const nimbel::common::Color& fill);
  // One text object into one cell: a single run as a string or, for a numeric text (unless
  // force_string), a number; several runs as a rich string.
  void AppendParagraph(int row, int col, const nimbel::common::TextObject& text,
                       lxw_format* format, const nimbel::common::Color* fill, bool force_string,
                       int indent);
  // The image as a PNG picture anchored at the cell (offsets in pixels; a scale that is not
  // positive becomes 0.7).
  void AppendImage(int row, int col, const nimbel::common::ImageObject& image, int x_offset,
                   int y_offset, double x_scale, double y_scale);
  // Every cell of the table from (row, col): styles, borders, merged spans, texts and the
  // table's pictures that lie in a cell. `indents` gives per-cell indent levels (may be null).
  void AppendTable(int row, int col, const nimbel::common::TableObject& table,
                   const std::vector<int>* indents);
  // Height in points shown at 1.125 times its size, rounded up to 0.05; ignored unless finite
  // and positive.
  void SetRowHeight(int row, float height);
  // Width in points as pixels at 1.5 pixels per point.
  void SetColWidth(int col, float width);

 private:
  bool can_write(int row, int col) const;
  lxw_format* new_format();
  void write_text(int row, int col, const std::string& text, lxw_format* format,
                  bool force_string);
  // The cell's runs as a rich string; its plain text when the library refuses the string.
  void write_rich_text(int row, int col, const nimbel::common::TextObject& text,
                       lxw_format* format);
  void write_plain_text(int row, int col, const std::string& text, lxw_format* format);
  void place_table_images(int row, int col, const nimbel::common::TableObject& table,
                          std::size_t cell);

  lxw_workbook* workbook = nullptr;
  lxw_worksheet* worksheet = nullptr;
  std::vector<MergedRange> merged_ranges;
};

}  // namespace velxlsx
