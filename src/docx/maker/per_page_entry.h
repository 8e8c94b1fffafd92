#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morvent::conversion::docx {

// The page's entry of a per-page list; null when the list is absent or too short.
template <typename T>
const std::vector<T>* page_entry(const std::vector<std::vector<T>>* lists, int page_index) {
  if (lists == nullptr || page_index < 0 || static_cast<std::size_t>(page_index) >= lists->size()) {
    return nullptr;
  }
  return &(*lists)[static_cast<std::size_t>(page_index)];
}

// Entry `position` of the page's token list; 0 when there is none.
inline std::uint64_t page_token(const std::vector<std::vector<std::uint64_t>>* lists, int page_index,
                                std::size_t position) {
  const std::vector<std::uint64_t>* tokens = page_entry(lists, page_index);
  return tokens != nullptr && position < tokens->size() ? (*tokens)[position] : 0;
}

}  // namespace morvent::conversion::docx
