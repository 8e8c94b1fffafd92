#pragma once

#include <vector>

#include "docx/model/drawing_path_group.h"
#include "docx/model/rect_emu.h"
#include "docx/model/vml_path_shape.h"
#include "model/page.h"

namespace morvent::conversion::docx {

// The boxes (EMU, widened by 1 pt) of the page's inline pictures cut from its raster: a vector
// path inside one is already in the picture's pixels.
std::vector<razizov::model::RectEmu> pictured_path_areas(const nimbel::common::Page& page);

// Whether the frame lies wholly inside one of the areas.
bool lies_inside_any(const razizov::model::RectEmu& frame, const std::vector<razizov::model::RectEmu>& areas);

// Drops the group's shapes and VML fallback shapes that lie inside the areas; false when no
// shape is left.
bool drop_pictured_shapes(razizov::model::DrawingPathGroupProperties& group,
                          const std::vector<razizov::model::RectEmu>& areas);

}  // namespace morvent::conversion::docx
