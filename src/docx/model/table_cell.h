#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "docx/model/node.h"
#include "docx/model/paragraph_style.h"

namespace razizov::model {

class Paragraph;

enum class CellVMerge : std::int32_t { None = 0, Restart = 1, Continue = 2 };

// A grid position: row, then column.
using CellPosition = std::pair<std::int32_t, std::int32_t>;
// A length with its unit text ("dxa", "pct", "auto").
using TypedLength = std::pair<std::int32_t, std::string>;

// One table cell; its blocks are paragraphs in practice.
class TableCell {
 public:
  TableCell() = default;
  TableCell(TableCell&&) noexcept = default;
  TableCell& operator=(TableCell&&) noexcept = default;

  void setColSpan(int span) { colSpan = span < 2 ? 1 : span; }
  void setRowSpan(int span) { rowSpan = span < 2 ? 1 : span; }
  void setVMerge(CellVMerge merge) { vMerge = merge; }
  void setWidth(int value, std::string type) { width = TypedLength{value, std::move(type)}; }
  void setHeight(int value, std::string rule) { height = TypedLength{value, std::move(rule)}; }
  void setFillColor(std::string color) { fillColor = std::move(color); }

  Paragraph& appendParagraph();
  Paragraph& appendParagraph(const std::string& text);

  std::int32_t colSpan = 1;
  std::int32_t rowSpan = 1;
  CellVMerge vMerge = CellVMerge::None;
  bool covered = false;  // swallowed by a horizontal merge; not written
  std::optional<CellPosition> mergeRoot;
  std::optional<TypedLength> width;
  std::optional<TypedLength> height;  // value and height rule text
  std::optional<std::string> fillColor;
  std::optional<std::int32_t> vAlign;         // 0 top, 1 center, 2 bottom
  std::optional<std::int32_t> textDirection;  // 0 bottom-to-top, other top-to-bottom
  DocxBorder topBorder;
  DocxBorder bottomBorder;
  DocxBorder leftBorder;
  DocxBorder rightBorder;
  DocxBorder tl2brBorder;
  DocxBorder tr2blBorder;
  BlockList blocks;
};

}  // namespace razizov::model
