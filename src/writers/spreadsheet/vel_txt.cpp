#include "writers/spreadsheet/vel_txt.h"

#include <fstream>

#include "analysis/text/object_text.h"
#include "model/string_utils.h"
#include "model/vel_logger.h"
#include "model/xml_chars.h"

namespace veltxt {
namespace {

using nimbel::common::TableObject;
using nimbel::common::TextObject;

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kRowCellSeparator[] = "  ";
// Lines and paragraphs of a cell stay on one line.
constexpr char kCellParagraphSeparator[] = " ";

}  // namespace

void VELTxt::AppendParagraph(const std::string& paragraph, bool newline) {
  text += paragraph;
  if (newline) text += '\n';
}

void VELTxt::AppendLineBreak(const std::string& line) { AppendParagraph(line, true); }

std::string VELTxt::CellText(const TableObject& table, std::size_t cell,
                             std::string_view separator) {
  std::string joined;
  if (cell >= table.cell_texts.size()) return joined;
  const std::vector<TextObject>& paragraphs = table.cell_texts[cell];
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    const std::string paragraph = morvent::utils::object_reading_text(paragraphs[i], kCellParagraphSeparator, true);
    if (i > 0 && morvent::utils::join_at_hyphen(joined, paragraph)) continue;
    if (i > 0) joined += separator;
    joined += paragraph;
  }
  return joined;
}

bool VELTxt::EndsRow(const TableObject& table, std::size_t cell) {
  return table.table_cells[cell].first.end_col == table.cols;
}

void VELTxt::AppendTable(const TableObject* table, bool row_mode) {
  if (table == nullptr) return;
  for (std::size_t i = 0; i < table->table_cells.size(); ++i) {
    const bool has_paragraphs = i < table->cell_texts.size() && !table->cell_texts[i].empty();
    text += CellText(*table, i, kCellParagraphSeparator);
    if (row_mode && EndsRow(*table, i)) {
      text += '\n';
    } else if (has_paragraphs) {
      text += row_mode ? kRowCellSeparator : "\n";
    }
  }
}

bool VELTxt::Save(const std::string& path) {
  std::string content = bom ? kByteOrderMark : "";
  content += morvent::utils::xml_safe_text(text);
  text.clear();
  std::ofstream file(morvent::utils::StringUtils::u8str_to_path(path),
                     std::ios::binary | std::ios::trunc);
  if (!file) {
    morvent::log_format(morvent::kLogError, "Failed to open file: {}", path);
    return false;
  }
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
  file.close();
  if (!file) {
    morvent::log_format(morvent::kLogError, "Failed to write file: {}", path);
    return false;
  }
  return true;
}

}  // namespace veltxt
