#pragma once

#include <cstdint>

namespace razizov::model {

// A box on the page in EMU (points x 12700); right may lie left of left, bottom above top.
struct RectEmu {
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t right = 0;
  std::int64_t bottom = 0;
};

}  // namespace razizov::model
