/*
 * Walks a page's object vectors and hands each list payload to a callback by mutable reference, so
 * the callback can edit lists even though the page is const.
 */
#include "model/page_lists.h"

namespace nimbel::common {

namespace {

void visit_lists(const std::vector<PageObject>& objects, const std::function<void(ListObject&)>& visit) {
  for (const PageObject& object : objects) {
    if (ListObject* list = object.get_list()) visit(*list);
  }
}

}  // namespace

void for_each_list_object(const Page& page, const std::function<void(ListObject&)>& visit) {
  if (page.sections.empty()) visit_lists(page.objects, visit);
  for (const Section& section : page.sections) {
    for (const Column& column : section.columns) visit_lists(column.objects, visit);
    visit_lists(section.flow_objects, visit);
  }
  // Runs with or without sections, since floating groups are held apart from both.
  for (const FatObject& fat : page.fat_objects) visit_lists(fat.members, visit);
}

}  // namespace nimbel::common
