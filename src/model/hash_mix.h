#pragma once

#include <cstddef>

namespace morvent::utils {

// Folds `value` into `seed` with the golden-ratio mix, for a hash made of several fields.
inline void hash_mix(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace morvent::utils
