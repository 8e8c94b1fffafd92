#include "docx/model/menu_paragraph.h"

#include <utility>

namespace razizov::model {

MenuParagraph::MenuParagraph(std::string anchorName) : anchor(std::move(anchorName)) {
  titleRuns.push_back(std::make_unique<Text>());
}

MenuParagraph::MenuParagraph(std::string anchorName, std::string title, int pageNumber)
    : anchor(std::move(anchorName)) {
  titleRuns.push_back(std::make_unique<Text>(std::move(title)));
  if (pageNumber > 0) pageNumberRun.text = std::to_string(pageNumber);
}

Text& MenuParagraph::appendTitlePartRun() {
  if (titleRuns.empty()) titleRuns.push_back(std::make_unique<Text>());
  return **titleRuns.insert(titleRuns.begin() + 1, std::make_unique<Text>());
}

Text& MenuParagraph::appendRun(std::string text) {
  pageNumberRun.text = std::move(text);
  return pageNumberRun;
}

Text& MenuParagraph::appendOrderedTitleText(std::string text) {
  auto run = std::make_unique<Text>(std::move(text));
  Text& ref = *run;
  orderedTitleParts.push_back(std::move(run));
  return ref;
}

Image& MenuParagraph::appendOrderedTitleImage(std::vector<std::uint8_t> bytes, std::string extension,
                                              std::int64_t cx, std::int64_t cy) {
  auto image = std::make_unique<Image>(std::move(bytes), std::move(extension), cx, cy);
  Image& ref = *image;
  orderedTitleParts.push_back(std::move(image));
  return ref;
}

Tab& MenuParagraph::appendOrderedTitleTab() {
  auto tab = std::make_unique<Tab>();
  Tab& ref = *tab;
  orderedTitleParts.push_back(std::move(tab));
  return ref;
}

}  // namespace razizov::model
