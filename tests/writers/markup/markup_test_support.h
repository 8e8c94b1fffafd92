#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/page.h"

namespace morvent::markup::testing {

// A one-line text object of the given type and text.
inline nimbel::common::TextObject text_of(nimbel::common::ObjectType type, const std::string& text,
                                          nimbel::common::Rect rect = {10, 20, 110, 40}) {
  nimbel::common::TextObject object;
  object.type = type;
  object.rect = rect;
  nimbel::common::TextLine& line = object.lines.emplace_back();
  line.rect = rect;
  line.spans.emplace_back().text = text;
  return object;
}

// A page object holding a copy of the payload.
template <typename Payload>
nimbel::common::PageObject object_of(const Payload& payload) {
  nimbel::common::PageObject object(payload.type, payload.rect, 1.0f, -1);
  object.payload = std::make_unique<Payload>(payload);
  return object;
}

// Page `number` (595 x 842 pt) with the objects in one section of one column.
inline nimbel::common::Page page_of(int number, std::vector<nimbel::common::PageObject> objects) {
  nimbel::common::Page page;
  page.number = number;
  page.page_width = 595.0f;
  page.page_height = 842.0f;
  page.sections.emplace_back().columns.emplace_back().objects = std::move(objects);
  return page;
}

// A w x h BGR image object placed over `rect`, filled with one grey value.
inline nimbel::common::ImageObject image_of(int w, int h, nimbel::common::Rect rect,
                                            int channels = 3) {
  nimbel::common::ImageObject image;
  image.rect = rect;
  image.width = w;
  image.height = h;
  image.channels = channels;
  image.pixels.assign(static_cast<std::size_t>(w) * h * channels, 128);
  return image;
}

// A table of rows x cols one-position cells (row-major) with the texts and white cells.
inline nimbel::common::TableObject table_of(int rows, int cols,
                                            const std::vector<std::string>& texts) {
  nimbel::common::TableObject table;
  table.rect = {50, 50, 250, 150};
  table.rows = rows;
  table.cols = cols;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      table.table_cells.push_back({{r, r, c, c}, {}});
      table.cell_colors.push_back({255, 255, 255, 255});
      const std::size_t k = table.cell_texts.size();
      table.cell_texts.push_back({text_of(nimbel::common::ObjectType::kParagraph,
                                          k < texts.size() ? texts[k] : "")});
    }
  }
  return table;
}

inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a folder, sorted.
inline std::vector<std::string> folder_names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A converter of type C whose pages the test supplies.
template <typename C>
class PagesConverter : public C {
 public:
  using C::C;
  void add_page(nimbel::common::Page page) { this->document.pages.push_back(std::move(page)); }
  int cancel_now() { return this->cancel(); }
};

}  // namespace morvent::markup::testing
