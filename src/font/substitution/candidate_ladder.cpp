#include "font/substitution/candidate_ladder.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/lists/list_fonts.h"
#include "font/font_adjuster.h"
#include "font/substitution/candidate_filters.h"
#include "font/substitution/catalogue_face_keys.h"
#include "model/code_point_classes.h"

namespace font::substitution {
namespace {

using nimbel::common::CodePointValues;
using nimbel::common::FontInfo;
using utils::Script;

constexpr std::string_view kCuratedMapping = "curated_mapping";
constexpr std::string_view kCuratedMappingSurrogate = "curated_mapping_surrogate";
constexpr std::string_view kInstalledSourceFamily = "curated_installed_source_family";
constexpr std::string_view kPrimaryCoverageKeep = "primary_coverage_keep";
constexpr std::string_view kContextualStructure = "curated_contextual_structure_coverage";
constexpr std::string_view kSafeClass = "curated_safe_class";
constexpr std::string_view kInstalledClass = "installed_source_class";
constexpr std::string_view kMathFallback = "curated_math_fallback";
constexpr std::string_view kSymbolSourceFamily = "curated_symbol_source_family";
constexpr std::string_view kSymbolFallback = "curated_symbol_fallback";
constexpr std::string_view kSymbolCharsetFallback = "curated_symbol_charset_fallback";
constexpr std::string_view kSafeList = "curated_safe_list";
constexpr std::string_view kLargeCoverageFallback = "curated_large_coverage_fallback";
constexpr std::string_view kLocalFallback = "exact_coverage_local_fallback";

// Which filters a rung applies besides its own predicate.
struct RungFilters {
  bool script_context_mapped = false;  // the `mapped` argument of the script-context filter
  bool code_page_test = false;
  bool eligibility = true;  // script context, code pages and coverage; off only for symbol families
};
constexpr RungFilters kMappedRung{true, false, true};
constexpr RungFilters kSafeRung{false, true, true};
constexpr RungFilters kSymbolFamilyRung{false, false, false};

bool is_math_operator(uint32_t code_point) {
  return (code_point >= 0x2200 && code_point <= 0x22FF) || (code_point >= 0x27C0 && code_point <= 0x27FF);
}

bool is_symbol_class(uint32_t code_point) { return utils::classify_codepoint(code_point) == Script::kSymbol; }

// Symbols, punctuation, digits, marks and others: no letter of any script.
bool is_letterless(uint32_t code_point) {
  return static_cast<int>(utils::classify_codepoint(code_point)) >= static_cast<int>(Script::kSymbol);
}

bool is_symbol_source(const FontInfo& source, const SourceRankFacts& facts) {
  return facts.structure == kSymbolStructure || FontAdjuster::is_symbol_charset_family(source.source_font_name);
}

template <typename Test>
bool any_code_point(const CodePointValues& code_points, Test test) {
  return std::any_of(code_points.begin(), code_points.end(), [&](const auto& entry) { return test(entry.first); });
}

// One ladder run over the catalogue for one source: every rung scans all faces with its
// predicate and keeps the best-ranked face that passes the rung's filters.
class LadderScan {
 public:
  LadderScan(const std::vector<FontInfo>& catalogue, const FontInfo& source, std::string_view excluded_physical_id)
      : catalogue_(catalogue),
        source_(source),
        excluded_(excluded_physical_id),
        facts_(source_rank_facts(source)),
        script_context_(source_script_context(source)),
        glyph_request_(exact_glyph_request(facts_.text)),
        symbol_source_(is_symbol_source(source, facts_)),
        keys_(catalogue_face_keys(catalogue)),
        covers_(catalogue.size(), kUnasked) {}

  const CodePointValues& text() const { return facts_.text; }
  const FaceKeys& keys(std::size_t index) const { return (*keys_)[index]; }
  const std::string& policy_key(std::size_t index) const { return keys(index).policy; }

  template <typename Predicate>
  CandidateSelection scan(Predicate predicate, RungFilters filters, std::string_view reason) const {
    CandidateSelection best;
    for (std::size_t index = 0; index < catalogue_.size(); ++index) {
      if (!predicate(index) || excluded(index) || !eligible(index, filters)) continue;
      keep_if_better(index, reason, best);
    }
    return best;
  }

  // The faces whose policy key is the canonical key of `family`.
  CandidateSelection named_family(std::string_view family, std::string_view reason) const {
    const std::string key = FontAdjuster::canonical_family_key(family);
    return scan([&](std::size_t index) { return policy_key(index) == key; }, kSafeRung, reason);
  }

 private:
  bool excluded(std::size_t index) const {
    return !excluded_.empty() && keys(index).physical_id == excluded_;
  }

  bool eligible(std::size_t index, RungFilters filters) const {
    if (!filters.eligibility) return true;
    if (!encoding_fits_source(index)) return false;
    const FontInfo& face = catalogue_[index];
    return allowed_by_script_context(face, script_context_, filters.script_context_mapped) &&
           (!filters.code_page_test || code_page_compatible(face, source_)) && covers_request(index);
  }

  // Faces whose codes draw other signs than the Unicode characters written: a TeX-encoded face
  // never stands for text (its "." is a triangle, even for its own source font, whose text is
  // written as Unicode), a symbol face only for that font or another symbol font.
  bool encoding_fits_source(std::size_t index) const {
    const FaceKeys& face = keys(index);
    if (face.tex_encoded) return false;
    return !face.symbol_encoded || symbol_source_ || names_source_family(index);
  }

  // covers_glyph_request of the face, asked once per scan: the rungs ask many faces again.
  bool covers_request(std::size_t index) const {
    int8_t& known = covers_[index];
    if (known == kUnasked) known = covers_glyph_request(catalogue_[index], glyph_request_) ? 1 : 0;
    return known == 1;
  }

  bool names_source_family(std::size_t index) const { return keys_name_source_family(keys(index), facts_.family_key); }

  // Ranks the face; one already worse than the kept face before the measured criteria is not
  // measured.
  void keep_if_better(std::size_t index, std::string_view reason, CandidateSelection& best) const {
    const FontInfo& face = catalogue_[index];
    ExactFontMatchRank rank = unmeasured_font_match_rank(face, source_, facts_, names_source_family(index));
    if (best.index >= 0 && rank_loses_unmeasured(rank, best.rank)) return;
    measure_font_match_rank(face, source_, facts_, rank);
    if (best.index >= 0 && !rank_precedes(rank, best.rank)) return;
    best = {static_cast<int32_t>(index), std::move(rank), std::string(reason)};
  }

  const std::vector<FontInfo>& catalogue_;
  const FontInfo& source_;
  std::string_view excluded_;
  SourceRankFacts facts_;
  // The source's parts of the script-context and coverage filters, the same for every face.
  SourceScriptContext script_context_;
  std::vector<uint32_t> glyph_request_;
  bool symbol_source_;
  std::shared_ptr<const std::vector<FaceKeys>> keys_;
  static constexpr int8_t kUnasked = -1;
  mutable std::vector<int8_t> covers_;  // per face: kUnasked, else whether it covers the request
};

bool found(const CandidateSelection& selection) { return selection.index >= 0; }

bool is_text_class(StructureClass structure) {
  return structure == kSansSerif || structure == kSerif || structure == kMonospaced;
}

// The curated Word families whose faces have structure class `wanted` (rungs 5 and 6).
CandidateSelection select_safe_of_class(const LadderScan& scan, const std::vector<FontInfo>& catalogue,
                                        StructureClass wanted, std::string_view reason) {
  return scan.scan(
      [&](std::size_t index) {
        return scan.keys(index).word_safe && face_structure_class(catalogue[index]) == wanted;
      },
      kSafeRung, reason);
}

// Any installed text face of structure class `wanted`, for text no curated family of the class
// shows: a face of another class would print serif text in sans serif or code in proportional
// letters.
CandidateSelection select_installed_of_class(const LadderScan& scan, const std::vector<FontInfo>& catalogue,
                                             StructureClass wanted) {
  return scan.scan(
      [&](std::size_t index) {
        const FontInfo& face = catalogue[index];
        return !face.symbol && !scan.keys(index).large_coverage_fallback && !face.path.empty() &&
               face_structure_class(face) == wanted;
      },
      kSafeRung, kInstalledClass);
}

// Rungs 1 and 2: the curated Word family of the source's name, else a metric surrogate of it.
CandidateSelection select_curated_mapping(const LadderScan& scan, const FontInfo& source) {
  const std::optional<std::string> mapped = FontAdjuster::mapped_source_family(source);
  if (!mapped) return {};
  const std::string key = FontAdjuster::normalize_font_name(*mapped);
  CandidateSelection selection =
      scan.scan([&](std::size_t index) { return scan.policy_key(index) == key; }, kMappedRung, kCuratedMapping);
  if (found(selection)) return selection;
  return scan.scan(
      [&](std::size_t index) { return scan.keys(index).surrogate_for == key; },
      kMappedRung, kCuratedMappingSurrogate);
}

// Rung 3: a face installed under the source font's own family.
CandidateSelection select_installed_source_family(const LadderScan& scan, const FontInfo& source) {
  const std::string family = FontAdjuster::canonical_family_key(source.source_font_name);
  if (family.empty()) return {};
  return scan.scan(
      [&](std::size_t index) {
        const FaceKeys& keys = scan.keys(index);
        return keys.family == family || keys.normalized_family == family || keys.postscript_name == family;
      },
      kMappedRung, kInstalledSourceFamily);
}

// Rungs 4 and 5: the context face's family for text without letters, else a curated family of
// the context's structure class.
CandidateSelection select_by_context(const LadderScan& scan, const FontInfo& context,
                                     const std::vector<FontInfo>& catalogue) {
  const std::string context_key = candidate_policy_key(context);
  const CodePointValues& text = scan.text();
  if (!text.empty() && !context_key.empty() &&
      std::all_of(text.begin(), text.end(), [](const auto& entry) { return is_letterless(entry.first); })) {
    CandidateSelection selection = scan.scan(
        [&](std::size_t index) { return scan.policy_key(index) == context_key; }, kSafeRung, kPrimaryCoverageKeep);
    if (found(selection)) return selection;
  }
  const StructureClass context_class = face_structure_class(context);
  if (context_class == kUnclassified) return {};
  return select_safe_of_class(scan, catalogue, context_class, kContextualStructure);
}

// Rungs 8 to 10: symbol text in the source's own symbol family, then the curated symbol faces.
CandidateSelection select_for_symbols(const LadderScan& scan, const FontInfo& source, StructureClass source_class) {
  if (any_code_point(scan.text(), is_symbol_class)) {
    const std::string symbol_key = FontAdjuster::symbol_family_key(source.source_font_name);
    if (morvent::utils::IsSymbolFontForList(symbol_key)) {
      CandidateSelection selection = scan.scan(
          [&](std::size_t index) { return scan.keys(index).symbol_family == symbol_key; },
          kSymbolFamilyRung, kSymbolSourceFamily);
      if (found(selection)) return selection;
    }
    CandidateSelection selection = scan.named_family("Segoe UI Symbol", kSymbolFallback);
    if (found(selection)) return selection;
  }
  if (source_class != kSymbolStructure) return {};
  CandidateSelection selection = scan.named_family("Symbol", kSymbolCharsetFallback);
  return found(selection) ? selection : scan.named_family("Wingdings", kSymbolCharsetFallback);
}

// Rungs 11 to 13: any curated text family, a large-coverage fallback, any installed face. The
// symbol and math families are left to the large-coverage rung: Word shows letters in them as
// other signs, however well their advances fit the source.
CandidateSelection select_fallback(const LadderScan& scan, const std::vector<FontInfo>& catalogue) {
  CandidateSelection selection = scan.scan(
      [&](std::size_t index) { return scan.keys(index).word_safe && !scan.keys(index).large_coverage_fallback; },
      kSafeRung, kSafeList);
  if (found(selection)) return selection;
  selection = scan.scan(
      [&](std::size_t index) { return scan.keys(index).large_coverage_fallback; },
      kMappedRung, kLargeCoverageFallback);
  if (found(selection)) return selection;
  return scan.scan(
      [&](std::size_t index) { return !catalogue[index].family.empty() && !catalogue[index].path.empty(); },
      kMappedRung, kLocalFallback);
}

}  // namespace

CandidateSelection select_curated_candidate(const std::vector<FontInfo>& catalogue, const FontInfo& source,
                                            std::string_view excluded_physical_id, const FontInfo* context) {
  const LadderScan scan(catalogue, source, excluded_physical_id);
  if (CandidateSelection selection = select_curated_mapping(scan, source); found(selection)) return selection;
  if (CandidateSelection selection = select_installed_source_family(scan, source); found(selection)) return selection;
  if (context != nullptr) {
    if (CandidateSelection selection = select_by_context(scan, *context, catalogue); found(selection)) return selection;
  }
  const StructureClass source_class = source_structure_class(source);
  if (source_class != kUnclassified) {
    CandidateSelection selection = select_safe_of_class(scan, catalogue, source_class, kSafeClass);
    if (found(selection)) return selection;
  }
  if (any_code_point(scan.text(), is_math_operator)) {
    if (CandidateSelection selection = scan.named_family("Cambria Math", kMathFallback); found(selection)) {
      return selection;
    }
  }
  if (CandidateSelection selection = select_for_symbols(scan, source, source_class); found(selection)) {
    return selection;
  }
  if (is_text_class(source_class)) {
    if (CandidateSelection selection = select_installed_of_class(scan, catalogue, source_class); found(selection)) {
      return selection;
    }
  }
  return select_fallback(scan, catalogue);
}

}  // namespace font::substitution
