// The three filters every selection path applies to a candidate face: script context, curated
// source mapping and exact glyph coverage, and the code-page test of CJK sources.
#include "font/substitution/candidate_filters.h"

#include <algorithm>

#include "font/curated_font_policy.h"
#include "font/font_adjuster.h"
#include "font/font_scanner.h"
#include "font/substitution/exact_font_match_rank.h"
#include "model/code_point_classes.h"

namespace font {
namespace {

using nimbel::common::CodePointValues;
using nimbel::common::FontInfo;
using utils::Script;

// Latin, Thai, Arabic, Hebrew and Indic letters.
bool is_lettered_script(Script script) {
  return script == Script::kLatin || script == Script::kThai || script == Script::kArabic ||
         script == Script::kHebrew || script == Script::kIndic;
}

// Symbols, punctuation and spaces, digits, combining marks.
bool is_non_letter_class(Script script) {
  return script == Script::kSymbol || script == Script::kPunctuation || script == Script::kDigit ||
         script == Script::kCombining;
}

// Either sign is enough, so a face that declares no CJK code page still counts by its language.
bool is_cjk_face(const FontInfo& face) {
  return (face.codepage_ranges[0] & substitution::kCjkCodePageMask) != 0 ||
         substitution::is_cjk_language(face.language);
}

}  // namespace

bool FontAdjuster::candidate_allowed_by_script_context(const FontInfo& face, const FontInfo& source, bool mapped) {
  return substitution::allowed_by_script_context(face, substitution::source_script_context(source), mapped);
}

std::optional<std::string> FontAdjuster::mapped_source_family(const FontInfo& source) {
  // Records keep the PDF's base font name: a standard-14 or metric-compatible PostScript name
  // ("Times-Bold", "TeXGyreHeros-Regular") is read as the Word family it stands for.
  const std::string family = source_family_name(map_base14_font_name(source.source_font_name));
  // The full normalized name is looked up first, so that an entry for that very name wins over one
  // for its canonical family. The second lookup is skipped when both keys are equal, as it would
  // give the same answer.
  const std::string key = normalize_font_name(family);
  if (const auto mapped = CuratedFontPolicy::mapped_family(key)) return std::string(*mapped);
  const std::string canonical = canonical_family_key(family);
  if (canonical == key) return std::nullopt;
  if (const auto mapped = CuratedFontPolicy::mapped_family(canonical)) return std::string(*mapped);
  return std::nullopt;
}

// A face matches in two ways: its policy key is the mapped family itself, or it is listed as a
// metric surrogate whose target has that family's canonical key. A source without a mapping
// matches no face.
bool FontAdjuster::candidate_matches_curated_source_mapping(const FontInfo& face, const FontInfo& source) {
  const std::optional<std::string> mapped = mapped_source_family(source);
  if (!mapped) return false;
  const std::string target = normalize_font_name(*mapped);
  const std::string policy = candidate_policy_key(face);
  if (policy == target) return true;
  const auto surrogate_of = CuratedFontPolicy::metric_surrogate_target(policy);
  return surrogate_of && canonical_family_key(*surrogate_of) == target;
}

bool FontAdjuster::has_exact_glyph_coverage(const FontInfo& face, const CodePointValues& code_points) {
  return substitution::covers_glyph_request(face, substitution::exact_glyph_request(code_points));
}

namespace substitution {

SourceScriptContext source_script_context(const FontInfo& source) {
  SourceScriptContext context;
  for (const auto& [code_point, unused] : text_code_point_keys(source)) {
    const Script script = utils::classify_codepoint(code_point);
    if (utils::is_east_asian_script(script)) {
      context.east_asian = true;
      // One East Asian character settles the matter, since allowed_by_script_context then admits
      // every face. The other fields may be incomplete at this point.
      return context;
    }
    context.lettered = context.lettered || is_lettered_script(script);
    context.symbol = context.symbol || script == Script::kSymbol;
  }
  // The source's code pages count only when its font identity is known.
  context.cjk_code_pages = !source.source_font_identity.empty() &&
                           (source.source_codepage_ranges[0] & kCjkCodePageMask) != 0;
  return context;
}

// Keeps CJK faces away from sources that have letters or symbols but no sign of CJK. A source of
// digits and punctuation alone passes with any face, and a curated mapping overrides the test. For
// plain Latin text, a face with a CJK code page, a CJK language or a CJK interface family name is
// refused.
bool allowed_by_script_context(const FontInfo& face, const SourceScriptContext& context, bool mapped) {
  if (context.east_asian) return true;
  if ((!context.lettered && !context.symbol) || mapped) return true;
  if (context.cjk_code_pages) return true;
  if (is_cjk_face(face)) return false;
  return !CuratedFontPolicy::is_cjk_ui_family(candidate_policy_key(face));
}

std::vector<uint32_t> exact_glyph_request(const CodePointValues& code_points) {
  const auto needs_glyph = [](uint32_t code_point) {
    return !is_control_code_point(code_point) && utils::requires_independent_font_glyph(code_point);
  };
  // Whatever is not a symbol, punctuation, digit or combining mark counts as a letter, so this is
  // wider than is_lettered_script and takes in East Asian text.
  const auto is_letter = [](uint32_t code_point) { return !is_non_letter_class(utils::classify_codepoint(code_point)); };
  const bool lettered = std::any_of(code_points.begin(), code_points.end(), [&](const auto& entry) {
    return needs_glyph(entry.first) && is_letter(entry.first);
  });
  std::vector<uint32_t> request;
  for (const auto& [code_point, weight] : code_points) {
    // Once there is a letter, only letters are asked for: 'A', '1' and '.' request just 'A', while
    // '1' and '.' alone request both. A face is thus not refused for lacking a symbol or digit
    // beside the letters.
    if (needs_glyph(code_point) && (!lettered || is_letter(code_point))) request.push_back(code_point);
  }
  return request;
}

bool covers_glyph_request(const FontInfo& face, const std::vector<uint32_t>& request) {
  // An empty request is covered by any face and needs no scan. Otherwise a single absent glyph
  // fails the face.
  return request.empty() || morvent::base::FontScanner::compute_glyph_coverage(face, request) >= 1.0f;
}

bool code_page_compatible(const FontInfo& face, const FontInfo& source) {
  const uint32_t bit = language_code_page_bit(source.language);
  // A source language with no code page bit sets no condition.
  if (bit == 0) return true;
  const uint32_t code_pages = face.codepage_ranges[0];
  if ((code_pages & bit) != 0) return true;
  // The face's language is consulted only when it declares no code pages at all. A face that
  // declares others but not this one is refused, even if its language matches.
  return code_pages == 0 && language_code_page_bit(face.language) == bit;
}

}  // namespace substitution
}  // namespace font
