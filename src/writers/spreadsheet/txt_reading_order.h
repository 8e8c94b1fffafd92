#pragma once

#include <vector>

#include "model/page_object.h"

namespace morvent::conversion {

// The order a reader takes the objects of a page's flow in: columns set side by side one after
// the other, left first, and an object that spans them between the parts it separates. Objects
// that stand in no columns keep the order they come in.
class TxtReadingOrder {
 public:
  using Objects = std::vector<const nimbel::common::PageObject*>;

  static Objects order(Objects objects);
};

}  // namespace morvent::conversion
