#pragma once

#include <cstdint>

#include "model/enums.h"
#include "model/geometry.h"

namespace nimbel::common {

// Header of every layout object. Polymorphic only so that a payload can be destroyed and
// its class tested through an Object pointer.
struct Object {
  Object() = default;
  Object(ObjectType object_type, const Rect& box, float detection_confidence, int32_t number)
      : num(number), confidence(detection_confidence), type(object_type), rect(box) {}
  Object(const Object&) = default;
  Object(Object&&) = default;
  Object& operator=(const Object&) = default;
  Object& operator=(Object&&) = default;
  virtual ~Object() = default;

  int32_t num = -1;         // running number on the page
  int32_t tag = -1;         // ordering key (source paint position of images), -1 unset
  float confidence = 0.0f;  // detection confidence 0..1
  ObjectType type = ObjectType::kUnknown;
  Rect rect;
  bool flag = false;
  AlignmentType horizontal_alignment = AlignmentType::kUndetermined;
  AlignmentType vertical_alignment = AlignmentType::kUndetermined;
  float left_indent = 0.0f;
  float right_indent = 0.0f;
  float space_before = 0.0f;
  float space_after = 0.0f;
  bool is_bookmark_target = false;
  Point bookmark_point{-1.0f, -1.0f};
};

}  // namespace nimbel::common
