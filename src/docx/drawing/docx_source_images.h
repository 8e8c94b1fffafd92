#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "model/page.h"

namespace morvent::base {
class PdfSourcePageObjects;
}  // namespace morvent::base

// The page's body images and what their source says about the text under them.
namespace morvent::conversion::docx {

// Every image of the page's image list, then the image payloads of its objects, of each
// section's columns' objects and of each fat object's members.
std::vector<nimbel::common::ImageObject*> collect_body_occluder_images(nimbel::common::Page& page);
std::vector<const nimbel::common::ImageObject*> collect_body_occluder_images(const nimbel::common::Page& page);

// The first and last paint order of the image's sources: its own range when valid, else those
// of its source records when the ids are exact and every record is a painted path, image or
// shading with a recorded order; none otherwise.
std::optional<std::pair<std::uint32_t, std::uint32_t>> image_source_paint_range(
    const nimbel::common::ImageObject& image, const base::PdfSourcePageObjects* index);

// True when the image's first paint order (its source range, else its source records) comes
// after every visible text painted under it.
bool source_image_covers_earlier_text(const nimbel::common::ImageObject& image, const base::PdfSourcePageObjects* index);

}  // namespace morvent::conversion::docx
