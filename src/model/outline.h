#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nimbel::common {

// One bookmark of the source document with its children.
struct Outline {
  int32_t page_index = -1;  // 0-based target page, -1 when there is no usable destination
  std::string title;
  std::vector<Outline> children;
};

}  // namespace nimbel::common
