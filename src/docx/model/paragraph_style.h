#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "docx/model/run_style.h"
#include "model/enums.h"

namespace razizov::model {

// One border line of a paragraph, a table or a table cell; written only when enabled.
struct DocxBorder {
  nimbel::common::CellBorderStyle style = nimbel::common::CellBorderStyle::kSingle;
  double width = 0.5;          // points
  std::string color = "auto";  // written unchanged
  bool enabled = false;
};

struct TabStop {
  std::int32_t position = 0;  // twips from the text margin
  nimbel::common::CatalogueTabType leader = nimbel::common::CatalogueTabType::kNone;
  std::string alignment = "left";
};

// Paragraph properties in the units that are written (twips, hundredths of a line or of a
// character). Every optional member is unset by default.
struct ParagraphStyle {
  std::optional<std::string> styleId;
  std::optional<std::int32_t> jc;  // AlignmentType numbering: 1 center, 2 right, 3 justify
  std::optional<bool> autoSpaceDE;
  std::optional<bool> autoSpaceDN;
  bool bidi = false;  // right-to-left paragraph: start and end sides are the right and the left
  std::optional<bool> widowControl;
  std::optional<bool> overflowPunct;
  bool pageBreakBefore = false;
  std::optional<std::int32_t> spacingBefore;
  std::optional<std::int32_t> spacingAfter;
  std::optional<bool> beforeAutospacing;
  std::optional<bool> afterAutospacing;
  std::optional<std::int32_t> beforeLines;
  std::optional<std::int32_t> afterLines;
  std::optional<std::int32_t> line;  // 240ths of a line for rule "auto", twips otherwise
  std::optional<std::string> lineRule;
  std::optional<std::int32_t> indentLeft;
  std::optional<std::int32_t> indentRight;
  std::optional<std::int32_t> indentFirstLine;
  std::optional<std::int32_t> indentHanging;
  std::optional<std::int32_t> indentLeftChars;
  std::optional<std::int32_t> indentRightChars;
  std::optional<std::int32_t> indentFirstLineChars;
  std::optional<std::int32_t> indentHangingChars;
  DocxBorder topBorder;
  DocxBorder bottomBorder;
  DocxBorder leftBorder;
  DocxBorder rightBorder;
  std::vector<TabStop> tabStops;
  std::optional<RunStyle> markRunStyle;
};

}  // namespace razizov::model
