#include "docx/maker/page_path_cover.h"

#include <algorithm>

#include "docx/model/emu_rect.h"
#include "model/ooxml_units.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::PageObject;
using razizov::model::RectEmu;

// Slack (EMU) around a picture's box: a rule on the box's edge still counts as inside.
constexpr std::int64_t kAreaTolerance = nimbel::common::kEmuPerPoint;

void add_areas(const std::vector<PageObject>& objects, std::vector<RectEmu>& areas) {
  for (const PageObject& object : objects) {
    const nimbel::common::TextObject* text = object.get_text();
    if (text == nullptr) continue;
    for (const nimbel::common::ImageObject& image : text->images) {
      if (!image.shows_page_paths || !image.rect.valid()) continue;
      const RectEmu box = emu_rect(image.rect);
      areas.push_back({box.left - kAreaTolerance, box.top - kAreaTolerance, box.right + kAreaTolerance,
                       box.bottom + kAreaTolerance});
    }
  }
}

template <typename Shape>
void erase_inside(std::vector<Shape>& shapes, const std::vector<RectEmu>& areas) {
  std::erase_if(shapes, [&areas](const Shape& shape) { return lies_inside_any(shape.frame, areas); });
}

}  // namespace

std::vector<RectEmu> pictured_path_areas(const nimbel::common::Page& page) {
  std::vector<RectEmu> areas;
  add_areas(page.objects, areas);
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) add_areas(column.objects, areas);
  }
  for (const auto& fat : page.fat_objects) add_areas(fat.members, areas);
  return areas;
}

bool lies_inside_any(const RectEmu& frame, const std::vector<RectEmu>& areas) {
  return std::any_of(areas.begin(), areas.end(), [&frame](const RectEmu& area) {
    return frame.left >= area.left && frame.top >= area.top && frame.right <= area.right &&
           frame.bottom <= area.bottom;
  });
}

bool drop_pictured_shapes(razizov::model::DrawingPathGroupProperties& group, const std::vector<RectEmu>& areas) {
  erase_inside(group.shapes, areas);
  erase_inside(group.vmlFallback, areas);
  return !group.shapes.empty();
}

}  // namespace morvent::conversion::docx
