#pragma once

#include <memory>
#include <string>
#include <vector>

#include "font/font_info.h"

namespace font::substitution {

// The name keys the candidate ladder compares for one catalogue face.
struct FaceKeys {
  std::string policy;             // candidate_policy_key
  std::string family;             // canonical family key of the family
  std::string normalized_family;  // ... of the normalized family
  std::string postscript_name;    // ... of the PostScript name
  std::string symbol_family;      // symbol family key of the family
};

// The keys of every face of `catalogue`, by position. For the process catalogue they are made
// once per catalogue build and shared by every thread; any other face list gets its own.
std::shared_ptr<const std::vector<FaceKeys>> catalogue_face_keys(const std::vector<nimbel::common::FontInfo>& catalogue);

}  // namespace font::substitution
