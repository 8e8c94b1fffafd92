/*
 * Holds a table as a grid of cells and builds its HTML tree anew on each GetString. Callers set
 * spans through the Cell record a cell shares with them, so changes made before printing still
 * show. Image sources are resolved as soon as they are added.
 */
#include "writers/markup/markdown_table.h"

#include <set>
#include <utility>

#include "writers/markup/markdown_html_print.h"

namespace velmarkdown {

void Tablecell::Render(pugi::xml_node row) const {
  // A covered position gives no "td", since the spanning cell already takes its place; an extra
  // one would push the row's later cells to the right.
  if (info_->rowspan <= 0 || info_->colspan <= 0) return;
  pugi::xml_node td = row.append_child("td");
  td.append_attribute("colspan").set_value(info_->colspan);
  td.append_attribute("rowspan").set_value(info_->rowspan);
  td.append_attribute("style").set_value(cell_style_.c_str());
  for (const ImageSrcInfo& image : images_) {
    pugi::xml_node element = td.append_child("image");
    element.append_attribute("src").set_value(image.src.c_str());
    if (!image.alt.empty()) element.append_attribute("alt").set_value(image.alt.c_str());
    if (image.height > 0) element.append_attribute("height").set_value(image.height);
    if (image.width > 0) element.append_attribute("width").set_value(image.width);
  }
  for (const std::string& text : texts_) {
    pugi::xml_node p = td.append_child("p");
    p.append_attribute("style").set_value("");
    p.text().set(text.c_str());
  }
}

void Tablecell::AppendImage(ImageInfo& registry, const std::string& path, const std::string& alt,
                            int height, int width) {
  // Checked before local_source, so a refused image neither takes a number nor reaches the
  // package.
  if (height < 0 || width < 0) return;
  std::string source = registry.local_source(path);
  if (!source.empty()) images_.push_back({std::move(source), alt, height, width});
}

Table::Table(int rows, int cols) {
  for (int i = 0; i < rows; ++i) {
    grid_.emplace_back();
    for (int j = 0; j < cols; ++j) grid_.back().push_back(std::make_shared<Tablecell>(Cell{i, j}));
  }
}

std::string Table::GetString() {
  pugi::xml_document document;
  pugi::xml_node table = document.append_child("table");
  std::set<const Tablecell*> written;
  for (const auto& row : grid_) {
    // A row of covered positions still gets its "tr", which the row spans from above count on.
    pugi::xml_node tr = table.append_child("tr");
    for (const std::shared_ptr<Tablecell>& cell : row) {
      if (written.insert(cell.get()).second) cell->Render(tr);
    }
  }
  return print_html_block(document);
}

}  // namespace velmarkdown
