#include "docx/model/drawing_group.h"

namespace razizov::model {

namespace {

bool has_extent(const RectEmu& frame) {
  return frame.right != frame.left && frame.bottom != frame.top;
}

bool child_is_serializable(const DrawingGroupChild& child) {
  if (const auto* picture = std::get_if<DrawingGroupPicture>(&child)) {
    return has_extent(picture->frame) && !picture->bytes.empty();
  }
  if (const auto* shape = std::get_if<DrawingPathShapeProperties>(&child)) {
    return has_extent(shape->frame) && !shape->paths.empty();
  }
  return has_extent(std::get<DrawingGroupTextBox>(child).frame);
}

}  // namespace

bool drawing_group_is_serializable(const DrawingGroupProperties& group) {
  if (!has_extent(group.frame) || group.children.empty()) return false;
  for (const DrawingGroupChild& child : group.children) {
    if (!child_is_serializable(child)) return false;
  }
  return true;
}

}  // namespace razizov::model
