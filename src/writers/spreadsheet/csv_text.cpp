/*
 * Writes tables as comma-separated text, passing each cell through Field so that its content
 * cannot be read as a separator or a formula.
 */
#include "writers/spreadsheet/csv_text.h"

#include "writers/spreadsheet/cell_number.h"
#include "writers/spreadsheet/vel_txt.h"

namespace veltxt {
namespace {

bool is_signed_number(const std::string& text) {
  // Reads text[0], so the caller must rule out empty text first.
  return (text[0] == '-' || text[0] == '+') && velxlsx::CellNumber::read(text.substr(1));
}

bool starts_formula(const std::string& text) {
  if (text.empty()) return false;
  const char first = text[0];
  const bool formula_lead = first == '=' || first == '+' || first == '-' || first == '@';
  return formula_lead && !is_signed_number(text);
}

}  // namespace

std::string CsvText::Field(const std::string& text) {
  // The apostrophe goes in before quoting and so ends up inside the quotes: =A1,B1 becomes
  // "'=A1,B1".
  const std::string literal = starts_formula(text) ? "'" + text : text;
  if (literal.find_first_of(",\"\r\n") == std::string::npos) return literal;
  std::string quoted = "\"";
  for (const char c : literal) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  quoted += '"';
  return quoted;
}

std::string CsvText::Table(const nimbel::common::TableObject& table) {
  std::string csv;
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    csv += Field(VELTxt::CellText(table, i, "\n"));
    // A row's last cell gets the line feed instead of a comma.
    csv += VELTxt::EndsRow(table, i) ? '\n' : ',';
  }
  return csv;
}

}  // namespace veltxt
