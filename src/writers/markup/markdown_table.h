#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "writers/markup/markdown_image.h"
#include "writers/markup/markdown_text_blocks.h"

namespace velmarkdown {

// Position and spans of a table cell; a span of 0 marks a position another cell covers.
struct Cell {
  std::int32_t row = 0;
  std::int32_t col = 0;
  std::int32_t rowspan = 1;
  std::int32_t colspan = 1;
};

// One cell of an HTML table block: its paragraphs and its style.
class Tablecell {
 public:
  // One image of the cell: its "src" and the attributes written when set.
  struct ImageSrcInfo {
    std::string src;
    std::string alt;
    int height = 0;
    int width = 0;
  };

  explicit Tablecell(const Cell& info) : info_(std::make_shared<Cell>(info)) {}

  // Adds the text as a further paragraph.
  void AppendText(const std::string& text) { texts_.push_back(text); }
  // Adds an image file to the cell and registers it for the package; nothing for a negative
  // size or a source that is neither an existing file nor a web address.
  void AppendImage(ImageInfo& registry, const std::string& path, const std::string& alt,
                   int height, int width);
  void SetTableCellStyle(const std::string& style) { cell_style_ = style; }
  std::shared_ptr<Cell> GetCellInfo() { return info_; }
  // Appends the cell's "td" to the row; nothing for a covered position.
  void Render(pugi::xml_node row) const;

 private:
  std::vector<std::string> texts_;
  std::vector<ImageSrcInfo> images_;
  std::string cell_style_;
  std::shared_ptr<Cell> info_;
};

// A table written as inline HTML, since Markdown tables cannot merge cells.
class Table : public Basic {
 public:
  Table(int rows, int cols);

  // The cell at a grid position; the caller keeps inside the grid.
  std::shared_ptr<Tablecell> GetCell(int row, int col) { return grid_[row][col]; }
  std::string GetString() override;

 private:
  std::vector<std::vector<std::shared_ptr<Tablecell>>> grid_;
};

}  // namespace velmarkdown
