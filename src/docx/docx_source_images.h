#pragma once

#include <vector>

#include "model/page.h"

namespace morvent::base {
class PdfPageObjectIndex;
}  // namespace morvent::base

// The page's body images and what their source says about the text under them.
namespace morvent::conversion::docx {

// Every image of the page's image list, then the image payloads of its objects, of each
// section's columns' objects and of each fat object's members.
std::vector<nimbel::common::ImageObject*> collect_body_occluder_images(nimbel::common::Page& page);

// True when the image's first paint order (its source range, else its source records) comes
// after every visible text painted under it.
bool source_image_covers_earlier_text(const nimbel::common::ImageObject& image, const base::PdfPageObjectIndex* index);

}  // namespace morvent::conversion::docx
