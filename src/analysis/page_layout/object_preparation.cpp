/*
 * Two in-place passes over an object list: one erases objects that have nothing to lay out, the
 * other only changes the type of margin objects and leaves their content alone.
 */
#include <algorithm>

#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;

void PageLayoutPasses::remove_empty_objects(std::vector<PageObject>& objects) {
  std::erase_if(objects, [](const PageObject& object) {
    // Tested first, so an image survives even with an invalid rectangle.
    if (object.get_image() != nullptr) return false;
    const auto* text = object.get_text();
    return !object.rect.valid() || (text != nullptr && text->lines.empty());
  });
}

void PageLayoutPasses::make_margin_objects_paragraphs(std::vector<PageObject>& objects) {
  for (PageObject& object : objects) {
    if (object.type == ObjectType::kHeader || object.type == ObjectType::kFooter ||
        object.type == ObjectType::kPageNumber) {
      object.type = ObjectType::kParagraph;
    }
  }
}

}  // namespace morvent::core
