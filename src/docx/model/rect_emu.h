#pragma once

#include <cstdint>

namespace razizov::model {

// A frame in EMU: left, top, right, bottom (width = right - left).
struct RectEmu {
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t right = 0;
  std::int64_t bottom = 0;

  bool operator==(const RectEmu&) const = default;
};

}  // namespace razizov::model
