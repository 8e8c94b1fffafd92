#pragma once

#include "model/page.h"

namespace morvent::utils {

// Ties the page's bookmark destinations to the layout objects they land on.
class BookmarkTargets {
 public:
  // For each destination (PDF space, y from the bottom; y = 0 is read as the page top) marks the
  // first object, by top, of the section columns and floating groups whose bottom lies below it:
  // the object and its payload become a bookmark target with that destination. A destination
  // below every object marks nothing; the last destination on an object stays. Objects with
  // equal tops keep their collection order (sections, their columns, then floating groups,
  // each in page order), so the same page always marks the same object.
  static void bind_bookmarks_for_objects(nimbel::common::Page& page);
};

}  // namespace morvent::utils
