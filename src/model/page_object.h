#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/catalogue_object.h"
#include "model/image_object.h"
#include "model/list_object.h"
#include "model/table_object.h"
#include "model/text_object.h"

namespace nimbel::common {

// One layout object as a page stores it: the header plus an owned payload chosen by type.
struct PageObject : Object {
  PageObject(ObjectType object_type, const Rect& box, float detection_confidence, int32_t number);
  PageObject(const PageObject& other);
  PageObject(PageObject&& other) noexcept;
  PageObject& operator=(const PageObject& other);
  PageObject& operator=(PageObject&& other) noexcept;
  ~PageObject() override;

  TextObject* get_text() const;
  ImageObject* get_image() const;
  TableObject* get_table() const;
  ListObject* get_list() const;
  CatalogueObject* get_catalogue() const;

  // Multiplies every geometric measure by factor (object_scaling.cpp).
  void scale(float factor);

  std::unique_ptr<Object> payload;
};

// Deep copy of a payload by its dynamic class; null gives null.
std::unique_ptr<Object> clone_page_object(const Object* payload);

// A group of page objects laid out as one floating block.
struct FatObject {
  int32_t group_value = 1;
  Rect rect;
  Rect second_rect;  // scaled only when valid
  std::vector<PageObject> members;

  void scale(float factor);
};

}  // namespace nimbel::common
