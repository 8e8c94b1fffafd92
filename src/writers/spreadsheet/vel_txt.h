#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/table_object.h"

namespace veltxt {

// UTF-8 text gathered in memory and written to one file at a time: the buffer of the CSV and
// the plain-text outputs. Line ends are single line feeds.
class VELTxt {
 public:
  explicit VELTxt(bool bom) : bom(bom) {}

  void AppendParagraph(const std::string& text, bool newline);
  void AppendLineBreak(const std::string& text);
  // The cell texts in cell order: in row mode one line per table row with two spaces between
  // cells (an empty cell inside a row leaves no trace); otherwise one line per cell with text.
  void AppendTable(const nimbel::common::TableObject* table, bool row_mode);
  // Writes the byte-order mark (when asked for) and the buffer to `path`, replacing the file.
  // The buffer is emptied either way, so a failed file never hands its text to the next one;
  // false (logged) when the file cannot be opened or written.
  bool Save(const std::string& path);

  const std::string& Text() const { return text; }

  // The texts of cell `cell`'s paragraphs (rows joined by a space or at a hyphen, as
  // `morvent::utils::object_reading_text` joins them) joined by `separator`, or at a hyphen in
  // the same way;
  // empty for a cell without any.
  static std::string CellText(const nimbel::common::TableObject& table, std::size_t cell,
                              std::string_view separator);
  // True when the cell ends its table row.
  static bool EndsRow(const nimbel::common::TableObject& table, std::size_t cell);

 private:
  bool bom;
  std::string text;
};

}  // namespace veltxt
