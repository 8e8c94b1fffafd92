#pragma once

#include "model/page.h"

namespace morvent::utils {

class HeaderFooterOcclusion {
 public:
  // Whether moving the object into the header or footer story (drawn behind the body) would
  // hide it: a path or picture of the body painted before it (or with either paint order
  // unknown) overlaps it and has visible ink inside the overlap.
  static bool would_page_object_be_occluded_in_header_footer_story(const nimbel::common::Page& page,
                                                                   const nimbel::common::PageObject& object);
  // Lets go of the last spilled picture's pixels this thread kept for the tests.
  static void release_thread_picture_cache();
};

}  // namespace morvent::utils
