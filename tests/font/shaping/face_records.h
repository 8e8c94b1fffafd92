#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font/font_info.h"
#include "font/font_scanner.h"

namespace font::testing {

inline constexpr const char* kCarlito = "/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf";
inline constexpr const char* kLiberationSans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
inline constexpr const char* kLiberationSansBold = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";
inline constexpr const char* kNotoSansCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// The catalogue record of face `index` of an installed file, as the catalogue scan makes it.
inline nimbel::common::FontInfo face_record(const std::string& path, int index = 0) {
  std::vector<nimbel::common::FontInfo> faces;
  morvent::base::FontScanner::parse_font_file(path, faces);
  for (const nimbel::common::FontInfo& face : faces) {
    if (face.face_index == index) return face;
  }
  ADD_FAILURE() << "no face " << index << " in " << path;
  return {};
}

// A run that a backend must refuse, and the reason it gives.
struct FailureCase {
  const char* name;
  std::vector<uint32_t> run;
  nimbel::common::FontInfo face;
  float size;
  const char* reason;
};

// The code points of ASCII text.
inline std::vector<uint32_t> code_points(const std::string& text) {
  std::vector<uint32_t> result;
  for (unsigned char c : text) result.push_back(c);
  return result;
}

}  // namespace font::testing
