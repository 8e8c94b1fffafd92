#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "font/font_info.h"

// The one face an OCR document's text is written with, chosen from the OCR language and the
// document's weighted code points, and the catalogue look-ups the OCR size passes share.
namespace font {

// Code point -> occurrence weight.
using OcrCodePointWeights = nimbel::common::CodePointValues;
// Code point -> the code points that show it in a face that lacks its own glyph.
using OcrCompatibilitySubstitutions = std::unordered_map<uint32_t, std::vector<uint32_t>>;

inline constexpr int32_t kOcrLanguageAuto = 16;

struct OcrDocumentFontPlan {
  int32_t requested_language = 0;
  int32_t resolved_language = 0;  // the requested one unless that asked for detection
  std::string configured_family;
  std::string family;             // of the chosen face; empty without one
  std::string normalized_family;
  std::string font_path;
  std::string physical_face_id;   // empty without a face
  int32_t face_index = 0;
  // Empty, "configured_font_partial_coverage", "configured_font_missing" or
  // "no_document_font_face".
  std::string reason;
  OcrCodePointWeights required_codepoints;  // after compatibility decomposition for the face
  float coverage = 0.0f;                    // share of required_codepoints the face shows
  bool has_face = false;
};

// The plan for text recognised in `language` (16 detects it from the weights).
OcrDocumentFontPlan resolve_ocr_document_font_plan(int32_t language, const OcrCodePointWeights& codepoints);

// The catalogue face the plan chose, under the plan's family (alias records of other families
// share its file); null without a face.
const nimbel::common::FontInfo* ocr_plan_face(const OcrDocumentFontPlan& plan);

// The code points of `codepoints` that the face with physical id `id` shows only through their
// compatibility parts; empty when no catalogue face has the id or the face shows them all.
OcrCompatibilitySubstitutions resolve_ocr_compatibility_substitutions(std::string_view id,
                                                                      const OcrCodePointWeights& codepoints);

// The weights as `face` must show them: a code point the face lacks is replaced by its
// compatibility parts when the face has all of them (each recorded in `substitutions` when
// given). A null face keeps the weights as they are.
OcrCodePointWeights ocr_font_requirements_for_face(const nimbel::common::FontInfo* face,
                                                   const OcrCodePointWeights& codepoints,
                                                   OcrCompatibilitySubstitutions* substitutions);

// The least catalogue face of the family: regular before bold, upright before italic, then by
// path and face index; null when the catalogue has none.
const nimbel::common::FontInfo* catalog_font_for_family(std::string_view family);

// The first catalogue face whose normalized family is `key`; null when none.
const nimbel::common::FontInfo* first_catalog_font_with_key(const std::string& key);

// The catalogue position of the face at `path` (the same file reached by another path counts)
// with `index`; -1 when there is none.
int32_t find_font_in_catalog(const std::string& path, int32_t index);

}  // namespace font
