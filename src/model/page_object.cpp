/*
 * Builds, copies and reads the typed payload that a page object owns beside its own header. The
 * object type picks the payload class once, at construction; after that the payload's dynamic
 * class decides, both when it is cloned and when a getter is asked for it. Copies are deep, so two
 * page objects never share a payload through them, while moves hand the payload over and leave the
 * source without one.
 */
#include "model/page_object.h"

#include <type_traits>
#include <typeinfo>
#include <utility>

namespace nimbel::common {

namespace {

std::unique_ptr<Object> make_payload(ObjectType type, const Rect& rect, float confidence, int32_t num) {
  switch (type) {
    case ObjectType::kFigure:
      return std::make_unique<ImageObject>(type, rect, confidence, num);
    case ObjectType::kStandardTable:
    case ObjectType::kUnstandardTable:
      return std::make_unique<TableObject>(type, rect, confidence, num);
    case ObjectType::kCatalogue:
      return std::make_unique<CatalogueObject>(type, rect, confidence, num);
    case ObjectType::kOrderedList:
    case ObjectType::kUnorderedList:
      return std::make_unique<ListObject>(type, rect, confidence, num);
    // A floating group gets no payload, so every getter returns null for it.
    case ObjectType::kFat:
      return nullptr;
    default:  // every text kind, unknown and out-of-range values
      return std::make_unique<TextObject>(type, rect, confidence, num);
  }
}

// The payload classes are final, so a payload is a T exactly when its dynamic class is T: one
// type_info test instead of a walk of the class hierarchy.
template <typename T, typename From>
T* payload_as(From* payload) {
  // The exact typeid test would miss subclasses, so a payload class that stops being final must
  // fail to compile here.
  static_assert(std::is_final_v<std::remove_const_t<T>>);
  return payload != nullptr && typeid(*payload) == typeid(T) ? static_cast<T*>(payload) : nullptr;
}

template <typename T>
std::unique_ptr<Object> clone_as(const Object* payload) {
  if (const T* typed = payload_as<const T>(payload)) {
    return std::make_unique<T>(*typed);
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<Object> clone_page_object(const Object* payload) {
  if (payload == nullptr) {
    return nullptr;
  }
  using Cloner = std::unique_ptr<Object> (*)(const Object*);
  // Tested in this order; the first class that matches is copied.
  static constexpr Cloner kCloners[] = {clone_as<TextObject>, clone_as<ImageObject>, clone_as<TableObject>,
                                        clone_as<ListObject>, clone_as<CatalogueObject>};
  for (Cloner clone : kCloners) {
    if (auto copy = clone(payload)) {
      return copy;
    }
  }
  // Reached when no listed class matches; only the Object part is copied. A new payload class
  // therefore needs an entry in kCloners, or its copies lose their own fields.
  return std::make_unique<Object>(*payload);
}

PageObject::PageObject(ObjectType object_type, const Rect& box, float detection_confidence, int32_t number)
    : Object(object_type, box, detection_confidence, number),
      payload(make_payload(object_type, box, detection_confidence, number)) {}

PageObject::PageObject(const PageObject& other)
    : Object(other), payload(clone_page_object(other.payload.get())) {}

// The header is copied rather than moved, so the source keeps its type and box but its payload
// becomes null.
PageObject::PageObject(PageObject&& other) noexcept : Object(other), payload(std::move(other.payload)) {}

PageObject& PageObject::operator=(const PageObject& other) {
  if (this != &other) {
    // Cloned before anything is overwritten: if the clone throws, this object is unchanged, and
    // the old payload stays alive until the new one is ready.
    auto copy = clone_page_object(other.payload.get());
    Object::operator=(other);
    payload = std::move(copy);
  }
  return *this;
}

PageObject& PageObject::operator=(PageObject&& other) noexcept {
  if (this != &other) {
    Object::operator=(other);
    payload = std::move(other.payload);
  }
  return *this;
}

PageObject::~PageObject() = default;

// The getters return null on a class mismatch or a missing payload. The pointer stays owned by
// this object and is mutable even through a const one.
TextObject* PageObject::get_text() const { return payload_as<TextObject>(payload.get()); }
ImageObject* PageObject::get_image() const { return payload_as<ImageObject>(payload.get()); }
TableObject* PageObject::get_table() const { return payload_as<TableObject>(payload.get()); }
ListObject* PageObject::get_list() const { return payload_as<ListObject>(payload.get()); }
CatalogueObject* PageObject::get_catalogue() const { return payload_as<CatalogueObject>(payload.get()); }

}  // namespace nimbel::common
