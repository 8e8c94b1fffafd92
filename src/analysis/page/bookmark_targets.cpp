/*
 * Collects pointers to the objects in section columns and floating groups, leaves out headers and
 * footers, and sorts them by top edge. Each bookmark destination is then turned from a bottom-up
 * to a top-down y and given to the first object that ends below it.
 */
#include "analysis/page/bookmark_targets.h"

#include <algorithm>
#include <vector>

namespace morvent::utils {
namespace {

using nimbel::common::Object;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Point;

// A running head or foot is written once for many pages, outside the body: no anchor there.
bool is_running_margin(const PageObject& object) {
  return object.type == nimbel::common::ObjectType::kHeader || object.type == nimbel::common::ObjectType::kFooter;
}

// The pointers lead into the page's own vectors, so no object may be added or removed while the
// list is in use.
std::vector<PageObject*> objects_by_top(Page& page) {
  std::vector<PageObject*> objects;
  for (nimbel::common::Section& section : page.sections) {
    for (nimbel::common::Column& column : section.columns) {
      for (PageObject& object : column.objects) {
        if (!is_running_margin(object)) objects.push_back(&object);
      }
    }
  }
  for (nimbel::common::FatObject& fat : page.fat_objects) {
    for (PageObject& object : fat.members) {
      if (!is_running_margin(object)) objects.push_back(&object);
    }
  }
  std::stable_sort(objects.begin(), objects.end(),
                   [](const PageObject* a, const PageObject* b) { return a->rect.top < b->rect.top; });
  return objects;
}

void mark_target(Object& target, const Point& destination) {
  target.is_bookmark_target = true;
  target.bookmark_point = destination;
}

// The typed payload of the object, when it has one of the kinds that carry a bookmark.
Object* bookmark_payload(const PageObject& object) {
  if (Object* text = object.get_text()) return text;
  if (Object* catalogue = object.get_catalogue()) return catalogue;
  if (Object* image = object.get_image()) return image;
  if (Object* list = object.get_list()) return list;
  return object.get_table();
}

}  // namespace

void BookmarkTargets::bind_bookmarks_for_objects(Page& page) {
  if (page.bookmark_points.empty()) return;
  const std::vector<PageObject*> objects = objects_by_top(page);
  if (objects.empty()) return;
  for (const Point& destination : page.bookmark_points) {
    // On a page 800 high a destination at y 700 becomes 100 from the top; an object ending at 90
    // is passed over and one ending at 120 is taken. The comparison is strict, so an object ending
    // exactly at 100 is passed over too.
    const float top_down = destination.y == 0.0f ? 0.0f : page.page_height - destination.y;
    const auto target = std::find_if(objects.begin(), objects.end(),
                                     [&](const PageObject* object) { return object->rect.bottom > top_down; });
    if (target == objects.end()) continue;
    mark_target(**target, destination);
    // An object without one of the listed payloads is still marked itself.
    if (Object* payload = bookmark_payload(**target)) mark_target(*payload, destination);
  }
}

}  // namespace morvent::utils
