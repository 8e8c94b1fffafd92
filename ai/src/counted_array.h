#pragma once

#include <cstddef>

#include "live_objects.h"

namespace ordaxis {

// Result arrays remember their length in front of the first element, so that a release call
// given only the array can free what each element owns. The header keeps elements aligned.
constexpr std::size_t kArrayHeader = alignof(std::max_align_t);

template <typename T>
T* allocate_array(int count) {
  auto* block = static_cast<unsigned char*>(
      allocate_counted(kArrayHeader + sizeof(T) * static_cast<std::size_t>(count)));
  if (block == nullptr) return nullptr;
  *reinterpret_cast<int*>(block) = count;
  return reinterpret_cast<T*>(block + kArrayHeader);
}

template <typename T>
int array_count(const T* array) {
  return *reinterpret_cast<const int*>(reinterpret_cast<const unsigned char*>(array) - kArrayHeader);
}

template <typename T>
void free_array(T* array) {
  if (array != nullptr) free_counted(reinterpret_cast<unsigned char*>(array) - kArrayHeader);
}

}  // namespace ordaxis
