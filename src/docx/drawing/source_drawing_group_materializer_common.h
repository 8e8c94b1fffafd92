#pragma once

#include <cstdint>
#include <functional>

#include "docx/model/drawing_group.h"
#include "docx/model/drawing_path_group.h"
#include "model/image_object.h"

namespace nimbel::common {
struct Page;
}  // namespace nimbel::common

// Small operations every drawing-group materialiser and the commit share.
namespace morvent::conversion::docx {

// The number of path geometries over all shapes of the group.
std::uint64_t count_drawing_path_group_geometry(const razizov::model::DrawingPathGroupProperties& group);
// The smaller left and top, the larger right and bottom.
razizov::model::RectEmu union_source_drawing_group_rects(const razizov::model::RectEmu& a,
                                                         const razizov::model::RectEmu& b);
// Points in EMU truncated toward zero to 32 bits; 0 for a value that is not finite.
std::int64_t truncated_emu(double points);
// The image's rectangle in EMU, each side truncated to 32 bits.
razizov::model::RectEmu image_rect_emu(const nimbel::common::ImageObject& image);

// Where a page holds an image that may stand for an output.
enum class SourceImagePlace : std::uint8_t {
  kBodyFlow = 0,   // an image object of a section column
  kPageImage = 1,  // the page's own image list
  kFatObject = 2,  // an image member of a fat object
};
// Visits every image of those places carrying `token`, body flow first, then the page image
// list, then the fat objects; the visitor returns false to stop.
void visit_page_images_with_token(
    const nimbel::common::Page& page, std::uint64_t token,
    const std::function<bool(const nimbel::common::ImageObject&, SourceImagePlace)>& visitor);

}  // namespace morvent::conversion::docx
