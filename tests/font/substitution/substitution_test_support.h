#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "font/font_data_base.h"
#include "font/font_names.h"
#include "font/font_scanner.h"
#include "font/shaping/face_records.h"

// Small catalogues of installed faces and source fonts as the reader makes them, for the
// substitution engine's tests.
namespace font::testing {

inline constexpr const char* kLiberationSerif = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf";
inline constexpr const char* kLiberationMono = "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf";
inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kStandardSymbols = "/usr/share/fonts/opentype/urw-base35/StandardSymbolsPS.otf";
inline constexpr int kNotoSansCjkSimplified = 2;  // face index of the SC face in kNotoSansCjk

// An installed face under another family, as the catalogue's metric-compatible aliases are.
inline nimbel::common::FontInfo renamed(nimbel::common::FontInfo face, const std::string& family) {
  face.family = family;
  face.normalized_family = morvent::base::normalize_name(family);
  return face;
}

// Installs the faces, in catalogue order, as the process catalogue; emptied again on destruction.
class ScopedCatalogue {
 public:
  explicit ScopedCatalogue(std::vector<nimbel::common::FontInfo> faces) {
    std::sort(faces.begin(), faces.end(), morvent::base::FontScanner::catalogue_less);
    nimbel::font::FontDataBase::get_instance().set_font_info(std::move(faces));
  }
  ~ScopedCatalogue() { nimbel::font::FontDataBase::get_instance().clear(); }
  ScopedCatalogue(const ScopedCatalogue&) = delete;
  ScopedCatalogue& operator=(const ScopedCatalogue&) = delete;

  static const std::vector<nimbel::common::FontInfo>& faces() { return nimbel::font::FontDataBase::get_font_info(); }
  // The position of the first face of `family` and `bold`; -1 when none.
  static int index_of(const std::string& family, bool bold = false) {
    const auto& all = faces();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i].family == family && all[i].bold == bold) return static_cast<int>(i);
    }
    return -1;
  }
};

// A PDF font as the reader records it: identity, name, the text's code points counted once each,
// and declared widths and line heights taken from `widths_of` (an installed face).
inline nimbel::common::FontInfo pdf_font(const std::string& name, const std::u32string& text,
                                         const nimbel::common::FontInfo& widths_of, int object = 1) {
  nimbel::common::FontInfo record;
  record.source_font_name = name;
  record.source_font_identity = "pdf-font-object:" + std::to_string(object) + "|name:" + name;
  for (char32_t cp : text) record.code_point_counts[cp] += 1.0f;
  morvent::base::FontScanner::load_font_metrics(widths_of, record.code_point_counts);
  for (const auto& [cp, count] : record.code_point_counts) {
    if (const auto metrics = widths_of.char_metrics.find(cp)) record.char_metrics.insert_or_assign(cp, *metrics);
  }
  return record;
}

}  // namespace font::testing
