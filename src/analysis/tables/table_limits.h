#pragma once

#include <cstdint>

#include "model/table_object.h"

namespace morvent::core {

// Largest grid (rows x cols) a recognised table may have. Grid sizes come from the AI model or
// the host's JSON; anything above this is rejected before a per-slot list is made.
inline constexpr int64_t kMaxTableGridSlots = 100000;

// rows and cols are positive and their product stays within kMaxTableGridSlots.
inline bool has_bounded_grid(const nimbel::common::TableObject& table) {
  return table.rows > 0 && table.cols > 0 &&
         static_cast<int64_t>(table.rows) * static_cast<int64_t>(table.cols) <= kMaxTableGridSlots;
}

}  // namespace morvent::core
