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
// The spreadsheet library counts a rich string's fragments in eight bits: from 255 fragments on
// its scan of the list never ends or refuses the string, so a cell is written with fewer.
constexpr std::size_t kMaxRichFragments = 254;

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

// One run of a rich string: its text and the style of a new format, or none when it takes the
// format of the run before (the line breaks).
struct RichFragment {
  std::string text;
  const nimbel::common::Style* style = nullptr;
};

// The runs of the spans in line order, a line break between lines.
std::vector<RichFragment> rich_fragments(const TextObject& text) {
  std::vector<RichFragment> fragments;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const std::vector<std::string> texts = morvent::utils::line_span_texts(text.lines[i]);
    for (std::size_t k = 0; k < texts.size(); ++k) {
      std::string piece = morvent::utils::xml_safe_text(texts[k]);
      if (!piece.empty()) fragments.push_back({std::move(piece), &text.lines[i].spans[k].style});
    }
    if (i + 1 < text.lines.size()) fragments.push_back({"\n", nullptr});
  }
  return fragments;
}

// The style a fragment is written with: its own, or that of the latest styled one before it.
const nimbel::common::Style* written_style(const std::vector<RichFragment>& fragments, std::size_t index,
                                           const nimbel::common::Style* latest) {
  return fragments[index].style != nullptr ? fragments[index].style : latest;
}

std::string fragments_text(const std::vector<RichFragment>& fragments) {
  std::string text;
  for (const RichFragment& fragment : fragments) text += fragment.text;
  return text;
}

// Joins runs written alike (equal styles, line breaks into the run before) and then, if still
// too many, every run from the last allowed one on into it; all text is kept.
void bound_rich_fragments(std::vector<RichFragment>& fragments) {
  if (fragments.size() <= kMaxRichFragments) return;
  std::vector<RichFragment> joined;
  const nimbel::common::Style* latest = nullptr;
  for (std::size_t i = 0; i < fragments.size(); ++i) {
    const nimbel::common::Style* style = written_style(fragments, i, latest);
    if (!joined.empty() && style != nullptr && latest != nullptr && *style == *latest) {
      joined.back().text += fragments[i].text;
    } else {
      joined.push_back(std::move(fragments[i]));
    }
    latest = style;
  }
  if (joined.size() > kMaxRichFragments) {
    RichFragment& last = joined[kMaxRichFragments - 1];
    for (std::size_t i = kMaxRichFragments; i < joined.size(); ++i) last.text += joined[i].text;
    joined.resize(kMaxRichFragments);
  }
  fragments = std::move(joined);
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
  const std::optional<CellNumber> number =
      force_string ? std::nullopt : CellNumber::read(text);
  if (!number) {
    write_plain_text(row, col, text, format);
    return;
  }
  // The built-in whole-number format "0".
  constexpr std::uint8_t kWholeNumberFormat = 1;
  if (number->whole) format_set_num_format_index(format, kWholeNumberFormat);
  worksheet_write_number(worksheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                         number->value, format);
}

void VELXlsx::write_rich_text(int row, int col, const TextObject& text, lxw_format* format) {
  std::vector<RichFragment> fragments = rich_fragments(text);
  // The library wants at least two fragments for a rich string.
  if (fragments.size() < 2) {
    write_plain_text(row, col, text.get_text(false), format);
    return;
  }
  bound_rich_fragments(fragments);
  std::vector<lxw_rich_string_tuple> tuples(fragments.size());
  std::vector<lxw_rich_string_tuple*> pointers;
  lxw_format* latest = nullptr;
  for (std::size_t i = 0; i < fragments.size(); ++i) {
    if (fragments[i].style != nullptr) {
      latest = new_format();
      XlsxFormats::style_to_format(latest, *fragments[i].style);
    }
    tuples[i] = {latest, fragments[i].text.data()};
    pointers.push_back(&tuples[i]);
  }
  pointers.push_back(nullptr);
  // Joined into one run, or refused for XML longer than a cell holds: the text goes in unstyled.
  if (fragments.size() < 2 ||
      worksheet_write_rich_string(worksheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                  pointers.data(), format) != LXW_NO_ERROR) {
    write_plain_text(row, col, fragments_text(fragments), format);
  }
}

void VELXlsx::write_plain_text(int row, int col, const std::string& text, lxw_format* format) {
  worksheet_write_string(worksheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                         morvent::utils::xml_safe_text(text).c_str(), format);
}

}  // namespace velxlsx
