/*
 * Supplies the default Latin family name and a face for it: the first entry of that family with a
 * file path that is neither bold nor italic, or null when there is none.
 */
#include "font/ocr_latin_default.h"

#include <algorithm>

#include "font/font_adjuster.h"
#include "font/font_data_base.h"

namespace font {
namespace {

constexpr char kOcrLatinDefaultFamily[] = "Arial";

}  // namespace

std::string ocr_latin_default_family() { return kOcrLatinDefaultFamily; }

const nimbel::common::FontInfo* ocr_latin_default_face() {
  const auto faces =
      nimbel::font::FontDataBase::find_family(FontAdjuster::canonical_family_key(kOcrLatinDefaultFamily));
  const auto regular = std::find_if(faces.begin(), faces.end(), [](const nimbel::common::FontInfo& face) {
    return !face.path.empty() && !face.bold && !face.italic;
  });
  return regular != faces.end() ? &*regular : nullptr;
}

}  // namespace font
