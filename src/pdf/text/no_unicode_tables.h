#pragma once

#include "model/char_map.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace morvent::base {

// The characters without usable Unicode of the loaded page, and every record made for the
// document; both start afresh with each document (a new document generation).
struct NoUnicodeTables {
  std::uint64_t document_generation = 0;
  std::unordered_map<wchar_t, nimbel::common::CharMap> map;
  std::vector<nimbel::common::CharMap> group;
};

}  // namespace morvent::base
