/*
 * Chooses the face for a document from its OCR language and code points and records how well that
 * face shows them. resolve_ocr_document_font_plan looks up the language's configured family in the
 * catalogue and asks the platform fallback only when the family is absent. Before coverage is
 * measured, code points the face lacks are exchanged for their compatibility parts where the face
 * has those. The plan keeps names and ids instead of a pointer, and ocr_plan_face finds the
 * catalogue record again from them.
 */
#include "font/ocr/ocr_document_font_plan.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <tuple>

#include "font/font_adjuster.h"
#include "font/font_data_base.h"
#include "font/font_fallback.h"
#include "font/font_scanner.h"
#include "font/ocr/ocr_language_detection.h"
#include "font/word_target_profile.h"
#include "model/code_point_classes.h"

namespace font {
namespace {

using nimbel::common::FontInfo;

constexpr float kFullCoverage = 1.0f;
constexpr int32_t kSerif = 1;
constexpr int32_t kSansSerif = 2;

struct LanguageFace {
  int32_t language;
  const char* family;
  int32_t fallback_language;  // fontfallback::Language code, 0 none
  int32_t generic_family;
};

// The two language columns use different numberings: OCR language 4 is fallback language 5, and 5
// is 4. The array size must match the number of rows, because a spare row would be zeroed and
// match language 0 with a null family.
constexpr std::array<LanguageFace, 15> kLanguageFaces = {{
    {1, "SimSun", 2, kSerif},
    {2, "Microsoft JhengHei", 3, kSansSerif},
    {3, "Arial", 1, kSansSerif},
    {4, "Malgun Gothic", 5, kSansSerif},
    {5, "Meiryo", 4, kSansSerif},
    {6, "Arial", 1, kSansSerif},
    {7, "Nirmala UI", 9, kSansSerif},
    {8, "Arial", 11, kSansSerif},
    {9, "Arial", 6, kSansSerif},
    {10, "Nirmala UI", 10, kSansSerif},
    {11, "Nirmala UI", 0, kSansSerif},
    {12, "Nirmala UI", 0, kSansSerif},
    {13, "Tahoma", 8, kSansSerif},
    {14, "Arial", 0, kSansSerif},
    {15, "Arial", 11, kSansSerif},
}};
constexpr LanguageFace kOtherLanguageFace = {0, "Arial", 0, kSansSerif};

// A code without a row, such as 0, gets the Arial entry. The result refers to a constant, so it
// can be kept.
const LanguageFace& language_face(int32_t language) {
  for (const LanguageFace& entry : kLanguageFaces) {
    if (entry.language == language) return entry;
  }
  return kOtherLanguageFace;
}

bool covers(const FontInfo& face, const OcrCodePointWeights& codepoints) {
  return morvent::base::FontScanner::compute_glyph_coverage(face, codepoints) >= kFullCoverage;
}

// Text that needs no glyphs counts as fully covered instead of being measured.
float coverage_of(const FontInfo& face, const OcrCodePointWeights& requirements) {
  return requirements.empty() ? kFullCoverage : morvent::base::FontScanner::compute_glyph_coverage(face, requirements);
}

bool is_control_code_point(uint32_t cp) { return cp == 0 || cp == 0x09 || cp == 0x0A || cp == 0x0D; }

// The installed face the platform offers for the text when the configured family is missing.
const FontInfo* fallback_face(const LanguageFace& configured, const OcrCodePointWeights& codepoints) {
  fontfallback::FontQuery query;
  query.family = configured.family;
  query.weight = 400;
  for (const auto& entry : codepoints) {
    // Null, tab, line feed and carriage return are left out, so the full coverage asked for below
    // does not depend on glyphs for them.
    if (!is_control_code_point(entry.first)) query.codepoints.push_back(entry.first);
  }
  query.max_codepoints = static_cast<uint32_t>(query.codepoints.size());
  query.min_coverage_ratio = kFullCoverage;
  query.languages = {static_cast<fontfallback::Language>(configured.fallback_language)};
  query.generic_family = configured.generic_family;
  query.skip_font_data = true;
  const auto result = fontfallback::ResolveFontFallback(query);
  if (!result || result->path.empty()) return nullptr;
  // The platform's answer counts only if the catalogue holds the same file and face index;
  // otherwise the plan ends up without a face.
  const int32_t index = find_font_in_catalog(result->path, result->face_index);
  return index < 0 ? nullptr : &nimbel::font::FontDataBase::get_font_info()[static_cast<std::size_t>(index)];
}

// Coverage must be worked out before this call, because the callers move their requirements into
// it. A face with an empty physical id still fills in the names, but has_face stays false and
// ocr_plan_face returns null.
void take_face(OcrDocumentFontPlan& plan, const FontInfo& face, OcrCodePointWeights requirements) {
  plan.required_codepoints = std::move(requirements);
  plan.family = face.family;
  plan.normalized_family = face.normalized_family;
  plan.font_path = face.path;
  plan.face_index = face.face_index;
  plan.physical_face_id = physical_face_id(face);
  plan.has_face = !plan.physical_face_id.empty();
}

// Bold is compared before italic, so a regular italic face comes before a bold upright one. The
// tuple holds references and must not outlive the face.
auto face_order(const FontInfo& face) { return std::tie(face.bold, face.italic, face.path, face.face_index); }

}  // namespace

OcrDocumentFontPlan resolve_ocr_document_font_plan(int32_t language, const OcrCodePointWeights& codepoints) {
  OcrDocumentFontPlan plan;
  plan.requested_language = language;
  // Detection runs only for code 16; any other code is taken as given, even one without a row in
  // the table.
  plan.resolved_language = language == kOcrLanguageAuto ? detect_ocr_language(codepoints) : language;
  const LanguageFace& configured = language_face(plan.resolved_language);
  plan.configured_family = configured.family;
  const FontInfo* face = catalog_font_for_family(configured.family);
  if (face != nullptr) {
    OcrCodePointWeights requirements = ocr_font_requirements_for_face(face, codepoints, nullptr);
    plan.coverage = coverage_of(*face, requirements);
    // Partial coverage is only noted: a configured face that shows 0.97 of the text is still used,
    // and no fallback is tried.
    if (plan.coverage < kFullCoverage) plan.reason = "configured_font_partial_coverage";
    take_face(plan, *face, std::move(requirements));
    return plan;
  }
  face = fallback_face(configured, codepoints);
  if (face == nullptr) {
    plan.reason = "no_document_font_face";
    plan.coverage = 0.0f;
    return plan;
  }
  OcrCodePointWeights requirements = ocr_font_requirements_for_face(face, codepoints, nullptr);
  plan.coverage = coverage_of(*face, requirements);
  // This reason is set even when the fallback face shows everything, so read `coverage` to judge
  // the fit.
  plan.reason = "configured_font_missing";
  take_face(plan, *face, std::move(requirements));
  return plan;
}

const FontInfo* ocr_plan_face(const OcrDocumentFontPlan& plan) {
  if (!plan.has_face) return nullptr;
  // Returning the address relies on find_family handing out catalogue records and not copies made
  // for this call.
  for (const FontInfo& face : nimbel::font::FontDataBase::find_family(plan.normalized_family)) {
    if (face.normalized_family == plan.normalized_family &&
        physical_face_id(face) == plan.physical_face_id) {
      return &face;
    }
  }
  // When the family look-up has no match the physical id alone decides, so the record found may
  // carry another family name.
  return FontAdjuster::find_resolved_font_face(plan.physical_face_id);
}

OcrCodePointWeights ocr_font_requirements_for_face(const FontInfo* face, const OcrCodePointWeights& codepoints,
                                                   OcrCompatibilitySubstitutions* substitutions) {
  OcrCodePointWeights result = codepoints;
  if (face == nullptr) return result;
  if (substitutions != nullptr) substitutions->clear();
  // The loop reads `codepoints` and edits the copy, so erasing and adding entries cannot disturb
  // the iteration.
  for (const auto& [cp, weight] : codepoints) {
    const std::vector<uint32_t> parts = utils::unicode_compatibility_decomposition(cp);
    if (parts.empty() || covers(*face, {{cp, weight}})) continue;
    OcrCodePointWeights needed;
    for (uint32_t part : parts) {
      // The weight is added once per occurrence of a part. A missing U+2026 of weight 2,
      // decomposed into three full stops, asks for a full stop of weight 6.
      if (utils::requires_independent_font_glyph(part)) needed[part] += weight;
    }
    // The exchange is all or nothing: if one needed part is missing, the original code point stays
    // and lowers the coverage.
    if (needed.empty() || !covers(*face, needed)) continue;
    result.erase(cp);
    for (const auto& [part, part_weight] : needed) result[part] += part_weight;
    // The whole part list is recorded, including parts that need no glyph of their own and so are
    // absent from `needed`.
    if (substitutions != nullptr) substitutions->try_emplace(cp, parts);
  }
  return result;
}

OcrCompatibilitySubstitutions resolve_ocr_compatibility_substitutions(std::string_view id,
                                                                      const OcrCodePointWeights& codepoints) {
  OcrCompatibilitySubstitutions substitutions;
  ocr_font_requirements_for_face(FontAdjuster::find_resolved_font_face(id), codepoints, &substitutions);
  return substitutions;
}

const FontInfo* catalog_font_for_family(std::string_view family) {
  const std::string key = FontAdjuster::normalize_font_name(family);
  if (key.empty()) return nullptr;
  const FontInfo* best = nullptr;
  for (const FontInfo& face : nimbel::font::FontDataBase::find_family(key)) {
    // Records that find_family lists under another family name are passed over.
    if (face.normalized_family != key) continue;
    if (best == nullptr || face_order(face) < face_order(*best)) best = &face;
  }
  return best;
}

const FontInfo* first_catalog_font_with_key(const std::string& key) {
  if (key.empty()) return nullptr;
  for (const FontInfo& face : nimbel::font::FontDataBase::find_family(key)) {
    if (face.normalized_family == key) return &face;
  }
  return nullptr;
}

int32_t find_font_in_catalog(const std::string& path, int32_t index) {
  const std::vector<FontInfo>& catalogue = nimbel::font::FontDataBase::get_font_info();
  // Exact paths are tried over the whole catalogue first, so an exact match wins over an earlier
  // alias and needs no file access.
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    if (catalogue[i].path == path && catalogue[i].face_index == index) return static_cast<int32_t>(i);
  }
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    if (catalogue[i].face_index != index || catalogue[i].path.empty()) continue;
    // The error code keeps a missing or unreadable file from throwing; such an entry counts as no
    // match.
    std::error_code error;
    if (std::filesystem::equivalent(catalogue[i].path, path, error) && !error) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace font
