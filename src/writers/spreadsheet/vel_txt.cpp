#include "writers/spreadsheet/vel_txt.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <fstream>

#include "analysis/text/span_word_gaps.h"
#include "analysis/vel_algorithm.h"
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

bool is_line_end_hyphen(UChar32 c) { return c == 0x2D || c == 0xAD || c == 0x2010 || c == 0x2011; }

// Joins the next row's text to `joined` when `joined` ends in a hyphen after a letter or digit: a
// word split across the rows (a letter before the hyphen, a lower-case letter after it) loses the
// hyphen, any other such hyphen stays and the rows join directly. False when there is no such hyphen.
bool join_at_hyphen(std::string& joined, std::string_view next) {
  int32_t hyphen_start = static_cast<int32_t>(joined.size());
  UChar32 hyphen = U_SENTINEL;
  if (hyphen_start > 0) U8_PREV(joined.data(), 0, hyphen_start, hyphen);
  int32_t before_start = hyphen_start;
  UChar32 before = U_SENTINEL;
  if (before_start > 0) U8_PREV(joined.data(), 0, before_start, before);
  if (!is_line_end_hyphen(hyphen) || !u_isalnum(before)) return false;
  int32_t offset = 0;
  UChar32 first = U_SENTINEL;
  if (!next.empty()) U8_NEXT(next.data(), offset, static_cast<int32_t>(next.size()), first);
  if (u_isalpha(before) && u_islower(first)) joined.resize(static_cast<std::size_t>(hyphen_start));
  joined += next;
  return true;
}

// The line's span texts, with a space between spans that the page sets a word gap apart.
std::string line_text(const nimbel::common::TextLine& line) {
  std::string text;
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    if (i > 0 && line.horizontal && morvent::utils::needs_word_space(line.spans[i - 1], line.spans[i])) text += ' ';
    text += line.spans[i].text;
  }
  return text;
}

}  // namespace

void VELTxt::AppendParagraph(const std::string& paragraph, bool newline) {
  text += paragraph;
  if (newline) text += '\n';
}

void VELTxt::AppendLineBreak(const std::string& line) { AppendParagraph(line, true); }

std::string VELTxt::LinesText(const TextObject& text, std::string_view separator,
                              bool join_hyphenated) {
  // Lines on one visual row further apart than this share of their height are separate words.
  constexpr float kWordGapShare = 0.25f;
  std::string joined;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const nimbel::common::TextLine& line = text.lines[i];
    const std::string text_of_line = line_text(line);
    if (i > 0) {
      const nimbel::common::Rect& before = text.lines[i - 1].rect;
      const bool same_row = morvent::utils::VELAlgorithm::is_same_line(before, line.rect, line.horizontal);
      const float gap = line.rect.left - before.right;
      if (!same_row) {
        if (join_hyphenated && join_at_hyphen(joined, text_of_line)) continue;
        joined += separator;
      } else if (gap > kWordGapShare * line.rect.height()) {
        joined += ' ';
      }
    }
    joined += text_of_line;
  }
  return joined;
}

std::string VELTxt::CellText(const TableObject& table, std::size_t cell,
                             std::string_view separator) {
  std::string joined;
  if (cell >= table.cell_texts.size()) return joined;
  const std::vector<TextObject>& paragraphs = table.cell_texts[cell];
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    const std::string paragraph = LinesText(paragraphs[i], kCellParagraphSeparator, true);
    if (i > 0 && join_at_hyphen(joined, paragraph)) continue;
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
