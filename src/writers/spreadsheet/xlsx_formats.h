#pragma once

#include <xlsxwriter.h>

#include "model/table_object.h"
#include "model/text_model.h"

namespace velxlsx {

// Page-model styles, alignments and borders as workbook cell formats.
class XlsxFormats {
 public:
  // Bold, italic, single underline, background, hyperlink, strike-through, font size, text
  // colour, font family and text wrap of the style.
  static void style_to_format(lxw_format* format, const nimbel::common::Style& style);
  // A solid fill of `fill`; nothing when it is null or fully transparent.
  static void set_fill(lxw_format* format, const nimbel::common::Color* fill);
  static std::uint8_t horizontal_alignment(nimbel::common::AlignmentType alignment);
  static std::uint8_t vertical_alignment(nimbel::common::AlignmentType alignment);
  // The four sides of the record, each with its own colour and the border kind its style,
  // width and coverage call for.
  static void set_borders(lxw_format* format, const nimbel::common::CellBorderInfo& borders);
  static std::uint8_t border_style(const nimbel::common::BorderInfo& side);
};

}  // namespace velxlsx
