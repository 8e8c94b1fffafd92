// VELXlsx: text objects into cells.
#include <xlsxwriter.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/text/object_text.h"
#include "model/xml_chars.h"
#include "writers/spreadsheet/cell_number.h"
#include "writers/spreadsheet/vel_xlsx.h"
#include "writers/spreadsheet/xlsx_formats.h"

namespace velxlsx {
namespace {

using nimbel::common::TextObject;

// The largest indent level a cell format takes.
constexpr int kMaxIndent = 15;

bool is_single_run(const TextObject& text) {
  return text.lines.size() == 1 && text.lines[0].spans.size() == 1;
}

// Fill, alignment (only for a format made here) and indent of the cell.
void finish_cell_format(lxw_format* format, const TextObject& text, bool own_format,
                        const nimbel::common::Color* fill, int indent) {
  XlsxFormats::set_fill(format, fill);
  if (own_format) {
    format_set_align(format, XlsxFormats::horizontal_alignment(text.horizontal_alignment));
    format_set_align(format, text.lines.size() >= 2 ? LXW_ALIGN_VERTICAL_JUSTIFY
                                                    : LXW_ALIGN_VERTICAL_TOP);
  }
  if (indent > 0) format_set_indent(format, static_cast<std::uint8_t>(std::min(indent, kMaxIndent)));
}

}  // namespace

void VELXlsx::AppendParagraph(int row, int col, const TextObject& text, lxw_format* format,
                              const nimbel::common::Color* fill, bool force_string, int indent) {
  if (!can_write(row, col)) return;
  const bool own_format = format == nullptr;
  lxw_format* cell_format = own_format ? new_format() : format;
  if (!is_single_run(text)) {
    if (text.lines.size() >= 2) format_set_text_wrap(cell_format);
    finish_cell_format(cell_format, text, own_format, fill, indent);
    write_rich_text(row, col, text, cell_format);
    return;
  }
  const nimbel::common::TextSpan& span = text.lines[0].spans[0];
  XlsxFormats::style_to_format(cell_format, span.style);
  finish_cell_format(cell_format, text, own_format, fill, indent);
  write_text(row, col, span.text, cell_format, force_string);
}

void VELXlsx::write_text(int row, int col, const std::string& text, lxw_format* format,
                         bool force_string) {
  const auto cell_row = static_cast<lxw_row_t>(row);
  const auto cell_col = static_cast<lxw_col_t>(col);
  const std::optional<CellNumber> number =
      force_string ? std::nullopt : CellNumber::read(text);
  if (!number) {
    worksheet_write_string(worksheet, cell_row, cell_col,
                           morvent::utils::xml_safe_text(text).c_str(), format);
    return;
  }
  // The built-in whole-number format "0".
  constexpr std::uint8_t kWholeNumberFormat = 1;
  if (number->whole) format_set_num_format_index(format, kWholeNumberFormat);
  worksheet_write_number(worksheet, cell_row, cell_col, number->value, format);
}

void VELXlsx::write_rich_text(int row, int col, const TextObject& text, lxw_format* format) {
  std::vector<std::string> pieces;
  std::vector<lxw_format*> piece_formats;
  lxw_format* latest = nullptr;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const std::vector<std::string> texts = morvent::utils::line_span_texts(text.lines[i]);
    for (std::size_t k = 0; k < texts.size(); ++k) {
      std::string piece = morvent::utils::xml_safe_text(texts[k]);
      if (piece.empty()) continue;
      latest = new_format();
      XlsxFormats::style_to_format(latest, text.lines[i].spans[k].style);
      pieces.push_back(std::move(piece));
      piece_formats.push_back(latest);
    }
    if (i + 1 < text.lines.size()) {
      pieces.emplace_back("\n");
      piece_formats.push_back(latest);
    }
  }
  // The library wants at least two fragments for a rich string.
  if (pieces.size() < 2) {
    worksheet_write_string(worksheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                           morvent::utils::xml_safe_text(text.get_text(false)).c_str(), format);
    return;
  }
  std::vector<lxw_rich_string_tuple> tuples(pieces.size());
  std::vector<lxw_rich_string_tuple*> fragments;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    tuples[i] = {piece_formats[i], pieces[i].data()};
    fragments.push_back(&tuples[i]);
  }
  fragments.push_back(nullptr);
  worksheet_write_rich_string(worksheet, static_cast<lxw_row_t>(row),
                              static_cast<lxw_col_t>(col), fragments.data(), format);
}

}  // namespace velxlsx
