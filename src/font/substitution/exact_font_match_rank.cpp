/*
 * Ranks how well a catalogue face can stand for a source font, in two steps. The first compares
 * names, flags, structure classes, weight and other declared values; the second loads the
 * candidate's metrics and measures advances and line heights over the source's text. Both
 * comparison functions start from the same unmeasured order, which lets a caller drop a losing
 * face before its metrics are loaded without changing the winner. Sources with a
 * `source_font_identity` are judged mainly by their `source_` fields, others by their plain face
 * fields. `SourceRankFacts` holds what depends on the source alone, to be computed once for many
 * faces.
 */
#include "font/substitution/exact_font_match_rank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "font/font_adjuster.h"
#include "font/font_name_class.h"
#include "font/font_scanner.h"
#include "model/code_point_classes.h"

namespace font::substitution {
namespace {

using nimbel::common::CodePointValues;
using nimbel::common::FontInfo;
using nimbel::common::FontLanguage;

constexpr uint8_t kPanoseFamilyScript = 3;
constexpr uint8_t kPanoseFamilyText = 2;

// Blanks whose advance says nothing about monospacing.
bool is_blank_for_pitch(uint32_t code_point) {
  return is_control_code_point(code_point) || code_point == 0x20 || code_point == 0xA0 || code_point == 0x200B ||
         code_point == 0x3000;
}

// The second byte is read as a serif style only within the text family, since PANOSE gives it
// another meaning in other families. Bytes {2, 4} give serif, {2, 11} sans serif, and {2, 0} or
// {2, 1} stay unclassified.
StructureClass panose_structure_class(const std::array<uint8_t, 10>& panose) {
  if (panose[0] == kPanoseFamilyScript) return kScript;
  if (panose[0] != kPanoseFamilyText) return kUnclassified;
  const uint8_t serif_style = panose[1];
  if (serif_style >= 2 && serif_style <= 10) return kSerif;
  if (serif_style >= 11 && serif_style <= 15) return kSansSerif;
  return kUnclassified;
}

bool has_nonzero_byte(const std::array<uint8_t, 10>& panose) {
  return std::any_of(panose.begin(), panose.end(), [](uint8_t byte) { return byte != 0; });
}

template <std::size_t N>
bool has_nonzero_word(const std::array<uint32_t, N>& words) {
  return std::any_of(words.begin(), words.end(), [](uint32_t word) { return word != 0; });
}

// Letters that a proportional font draws narrower, and wider, than the rest.
constexpr std::string_view kNarrowLetters = "fijlrtI";
constexpr std::string_view kWideLetters = "mwMW";

// The ASCII test must precede the cast: U+0169 cut down to one byte would be 0x69 and pass for
// "i".
bool is_one_of_letters(uint32_t code_point, std::string_view letters) {
  return code_point < 0x80 && letters.find(static_cast<char>(code_point)) != std::string_view::npos;
}

// The text's letters share one advance, and they include a narrow and a wide one: digits share
// theirs in most fonts, and so do many lower-case letters ("b", "d", "h", "n", "u").
bool measures_monospaced(const FontInfo& source) {
  // With "i" and "m" both at 7.2 the result is true. With only "a", "b" and "c" at 7.2 it is
  // false, because neither a narrow nor a wide letter was seen.
  bool narrow = false, wide = false, measured = false;
  float first = 0.0f;
  for (const auto& [code_point, unused] : text_code_point_keys(source)) {
    if (is_blank_for_pitch(code_point) || utils::classify_codepoint(code_point) != utils::Script::kLatin) continue;
    const float advance = pdf_source_nominal_advance_72(code_point, source);
    // Written as a negation so that NaN is skipped along with zero, which stands for an unknown
    // advance.
    if (!(advance > 0.0f) || !std::isfinite(advance)) continue;
    // The comparison is exact, with no tolerance: one differing letter settles the answer.
    if (measured && advance != first) return false;
    first = advance;
    measured = true;
    narrow = narrow || is_one_of_letters(code_point, kNarrowLetters);
    wide = wide || is_one_of_letters(code_point, kWideLetters);
  }
  return narrow && wide;
}

// The class a PDF font declares: its descriptor's script and serif flags, its PANOSE family
// and serif style; unclassified when it declares none.
StructureClass declared_class(const FontInfo& source) {
  // The script flag wins over the serif flag, and PANOSE is consulted only when neither is set.
  if (source.source_script) return kScript;
  if (source.source_serif) return kSerif;
  return panose_structure_class(source.source_panose);
}

// A PDF font that declares no class: monospaced when its program says it is fixed pitch, else
// the class its name is known by, that its program's outlines show, that its name's words
// suggest, and only then sans serif for a text font. A CJK font is never taken for monospaced:
// its full-width forms share one advance whatever its class.
StructureClass undeclared_class(const FontInfo& source, bool cjk) {
  const StructureClass program{source.source_program_class};
  if (program == kMonospaced && !cjk) return kMonospaced;
  // The order is the order of trust. For a CJK font a monospaced answer is passed over and the
  // next source is asked, rather than ending the search.
  for (const StructureClass found :
       {font::known_family_class(source.source_font_name), program, font::name_word_class(source.source_font_name)}) {
    if (found != kUnclassified && !(cjk && found == kMonospaced)) return found;
  }
  return source.source_nonsymbolic ? kSansSerif : kUnclassified;
}

// Tells whether the source carries its own font identity; this picks between the `source_` fields
// and the plain face fields throughout the ranking.
bool keyed(const FontInfo& source) { return !source.source_font_identity.empty(); }

// The rank order over the criteria before the measured ones: name to weight.
std::strong_ordering compare_unmeasured(const ExactFontMatchRank& a, const ExactFontMatchRank& b) {
  // The first criterion that differs decides, and false sorts before true. A face that matches the
  // source's name but is 300 off in weight therefore precedes a face of another name with the
  // exact weight.
  const std::strong_ordering order[] = {
      a.name_mismatch <=> b.name_mismatch,
      a.symbol_mismatch <=> b.symbol_mismatch,
      a.script_code_page_missing <=> b.script_code_page_missing,
      a.structure_mismatch <=> b.structure_mismatch,
      a.style_mismatches <=> b.style_mismatches,
      a.weight_distance <=> b.weight_distance,
  };
  for (const std::strong_ordering& step : order) {
    if (step != 0) return step;
  }
  return std::strong_ordering::equal;
}

// A CJK text whose language bit the face's code pages lack, or that the face is made for
// another CJK language of (the CJK collections set the bits of every language they cover, so
// only the face's own language tells Japanese faces from Korean ones).
bool misses_script_code_page(const FontInfo& candidate, FontLanguage language) {
  if (!is_cjk_language(language)) return false;
  // A Korean face that also sets the Japanese bit passes this test for Japanese text, and is
  // caught by the next one through its own language.
  if ((candidate.codepage_ranges[0] & language_code_page_bit(language)) == 0) return true;
  return is_cjk_language(candidate.language) && candidate.language != language;
}

// Weight 400 and width 5 count as not stated. A keyed source with nothing but these defaults is
// ranked by its plain weight and width; a `source_weight_class` of 700 alone is enough to bring
// the descriptor into use.
bool descriptor_in_use(const FontInfo& source) {
  return keyed(source) && (has_nonzero_byte(source.source_panose) || has_nonzero_word(source.source_unicode_ranges) ||
                           has_nonzero_word(source.source_codepage_ranges) || source.source_weight_class != 400 ||
                           source.source_width_class != 5);
}

// Sums the byte differences as plain magnitudes: 4 against 11 in one position adds 7.
int32_t panose_distance(const std::array<uint8_t, 10>& a, const std::array<uint8_t, 10>& b) {
  int32_t distance = 0;
  for (std::size_t i = 0; i < a.size(); ++i) distance += std::abs(int32_t{a[i]} - int32_t{b[i]});
  return distance;
}

// The best single scale k of the candidate's advances c onto the source's s, by least squares.
void measure_advance_fit(const FontInfo& candidate, const FontInfo& source, const std::vector<uint32_t>& code_points,
                         ExactFontMatchRank& rank) {
  // Each distinct code point weighs the same, however often the text uses it. With s = (6, 12) and
  // c = (5, 10), cc is 125, ss 180 and cs 150, so k is 1.2, the fit error 0 and the scale log
  // about 0.18.
  std::vector<std::pair<double, double>> pairs;  // (s, c)
  double cc = 0.0, ss = 0.0, cs = 0.0;
  for (uint32_t code_point : code_points) {
    if (is_control_code_point(code_point)) continue;
    const double s = pdf_source_nominal_advance_72(code_point, source);
    const double c = candidate.char_metrics.advance_72(code_point).value_or(0.0f);
    // A code point counts only when both fonts have a positive advance for it; a missing one would
    // distort the scale.
    if (!(s > 0.0) || !(c > 0.0)) continue;
    pairs.emplace_back(s, c);
    cc += c * c;
    ss += s * s;
    cs += c * s;
  }
  // With no usable pair the rank keeps its initial advance values, and the divisions below are
  // avoided.
  if (!(cc > 0.0) || !(ss > 0.0)) return;
  const double k = cs / cc;
  double residual = 0.0;
  for (const auto& [s, c] : pairs) residual += (s - k * c) * (s - k * c);
  // Dividing by the source's squares makes the error independent of font size and text length.
  rank.advance_fit_error = residual / ss;
  // The logarithm treats both directions alike: k = 2 and k = 0.5 give the same distance.
  rank.advance_scale_log = std::fabs(std::log(k));
}

void measure_line_height(const FontInfo& candidate, const FontInfo& source, const std::vector<uint32_t>& code_points,
                         ExactFontMatchRank& rank) {
  // Both sums run over the same code points, those with a positive line height in both fonts.
  // Source heights 12 + 12 against 13 + 14 give 3 / 24 = 0.125; with no shared code point the
  // rank's initial value stays.
  double source_sum = 0.0, candidate_sum = 0.0;
  for (uint32_t code_point : code_points) {
    const auto source_metrics = source.char_metrics.find(code_point);
    const auto candidate_metrics = candidate.char_metrics.find(code_point);
    if (!source_metrics || !candidate_metrics) continue;
    if (!(source_metrics->line_height_72 > 0.0f) || !(candidate_metrics->line_height_72 > 0.0f)) continue;
    source_sum += source_metrics->line_height_72;
    candidate_sum += candidate_metrics->line_height_72;
  }
  if (source_sum > 0.0 && candidate_sum > 0.0) {
    rank.line_height_difference = std::fabs(source_sum - candidate_sum) / source_sum;
  }
}

}  // namespace

// Compares the same three names as `keys_name_source_family`, computing the keys on the spot. The
// two have to stay in step, since either result can be passed on as `names_family`.
bool names_source_family(const FontInfo& candidate, const FontInfo& source) {
  const std::string wanted = FontAdjuster::canonical_family_key(source.source_font_name);
  if (wanted.empty()) return false;
  return wanted == FontAdjuster::canonical_family_key(candidate.normalized_family) ||
         wanted == FontAdjuster::canonical_family_key(candidate.family) ||
         wanted == FontAdjuster::canonical_family_key(candidate.postscript_name);
}

// The bits belong to the first code page word. Zero means "not CJK" to `is_cjk_language`, so a
// language added here becomes a CJK language everywhere in the ranking.
uint32_t language_code_page_bit(FontLanguage language) {
  switch (language) {
    case FontLanguage::kSimplifiedChinese: return 0x40000;
    case FontLanguage::kTraditionalChinese: return 0x100000;
    case FontLanguage::kKorean: return 0x80000;
    case FontLanguage::kJapanese: return 0x20000;
    default: return 0;
  }
}

bool is_cjk_language(FontLanguage language) { return language_code_page_bit(language) != 0; }

bool is_control_code_point(uint32_t code_point) {
  return code_point == 0x00 || code_point == 0x09 || code_point == 0x0A || code_point == 0x0D;
}

// Only the keys mean the same in both maps: the values are counts in one and advances in the
// other. The reference points into `source` and lives no longer than it.
const CodePointValues& text_code_point_keys(const FontInfo& source) {
  return source.code_point_counts.empty() ? source.sampled_advances : source.code_point_counts;
}

CodePointValues text_code_points(const FontInfo& source) {
  if (!source.code_point_counts.empty()) return source.code_point_counts;
  CodePointValues code_points;
  // Every sampled code point gets the value 1, so that an advance is not mistaken for a count.
  for (const auto& [code_point, advance] : source.sampled_advances) code_points.emplace(code_point, 1.0f);
  return code_points;
}

// Fixed pitch is tested first, so a fixed-pitch symbol face counts as monospaced.
StructureClass face_structure_class(const FontInfo& face) {
  if (face.fixed_pitch) return kMonospaced;
  if (face.symbol) return kSymbolStructure;
  return panose_structure_class(face.panose);
}

StructureClass source_structure_class(const FontInfo& source) {
  if (!keyed(source)) return face_structure_class(source);
  if (source.source_fixed_pitch) return kMonospaced;
  const bool cjk = (source.source_codepage_ranges[0] & kCjkCodePageMask) != 0;
  // Measured before the declared class is read: a typewriter face with serifs may carry the serif
  // flag and would otherwise be classed as serif. CJK sources skip the measurement.
  if (!cjk && measures_monospaced(source)) return kMonospaced;
  if (const StructureClass declared = declared_class(source); declared != kUnclassified) return declared;
  return undeclared_class(source, cjk);
}

// Prefers the font's own metrics to the advances sampled from the text and returns 0 when neither
// has a positive value, so callers must test for that. A soft hyphen is looked up as the hyphen it
// is drawn as.
float pdf_source_nominal_advance_72(uint32_t code_point, const FontInfo& source) {
  constexpr uint32_t kSoftHyphen = 0xAD;
  constexpr uint32_t kHyphenMinus = 0x2D;
  if (code_point == kSoftHyphen) code_point = kHyphenMinus;
  if (const auto declared = source.char_metrics.advance_72(code_point); declared && *declared > 0.0f) {
    return *declared;
  }
  const auto sampled = source.sampled_advances.find(code_point);
  return sampled != source.sampled_advances.end() && sampled->second > 0.0f ? sampled->second : 0.0f;
}

// Suited to a single pair: both steps derive the source's facts anew. A loop over many faces
// should call the overloads that take `SourceRankFacts`.
ExactFontMatchRank exact_font_match_rank(const FontInfo& candidate, const FontInfo& source) {
  ExactFontMatchRank rank = unmeasured_font_match_rank(candidate, source);
  measure_font_match_rank(candidate, source, rank);
  return rank;
}

SourceRankFacts source_rank_facts(const FontInfo& source) {
  SourceRankFacts facts;
  facts.text = text_code_points(source);
  facts.sorted_code_points.reserve(facts.text.size());
  for (const auto& [code_point, weight_unused] : facts.text) facts.sorted_code_points.push_back(code_point);
  // Sorting fixes the order in which the floating-point sums are added, so the measured values do
  // not depend on the map's iteration order.
  std::sort(facts.sorted_code_points.begin(), facts.sorted_code_points.end());
  facts.structure = source_structure_class(source);
  facts.family_key = FontAdjuster::canonical_family_key(source.source_font_name);
  return facts;
}

ExactFontMatchRank unmeasured_font_match_rank(const FontInfo& candidate, const FontInfo& source) {
  return unmeasured_font_match_rank(candidate, source, source_rank_facts(source),
                                    names_source_family(candidate, source));
}

void measure_font_match_rank(const FontInfo& candidate, const FontInfo& source, ExactFontMatchRank& rank) {
  measure_font_match_rank(candidate, source, source_rank_facts(source), rank);
}

ExactFontMatchRank unmeasured_font_match_rank(const FontInfo& candidate, const FontInfo& source,
                                              const SourceRankFacts& facts, bool names_family) {
  ExactFontMatchRank rank;
  rank.name_mismatch = !names_family;

  const bool is_keyed = keyed(source);
  const bool bold = is_keyed ? source.source_bold : source.bold;
  const bool italic = is_keyed ? source.source_italic : source.italic;
  const bool fixed_pitch = is_keyed ? source.source_fixed_pitch : source.fixed_pitch;
  const StructureClass source_class = facts.structure;
  // Works one way: a symbol source marks down a text face here, while a symbol face for a text
  // source shows up as a structure mismatch.
  rank.symbol_mismatch = source_class == kSymbolStructure && !candidate.symbol;
  rank.script_code_page_missing = misses_script_code_page(candidate, source.language);
  // An unclassified source accepts any structure, but an unclassified face is a mismatch for a
  // classified source.
  rank.structure_mismatch = source_class != kUnclassified && source_class != face_structure_class(candidate);
  // Ranges from 0 to 3; a bold italic source against a bold upright face of the same pitch gives
  // 1.
  rank.style_mismatches = (candidate.bold != bold ? 1 : 0) + (candidate.italic != italic ? 1 : 0) +
                          (candidate.fixed_pitch != fixed_pitch ? 1 : 0);

  const bool use_descriptor = descriptor_in_use(source);
  const auto& source_panose =
      is_keyed && has_nonzero_byte(source.source_panose) ? source.source_panose : source.panose;
  if (has_nonzero_byte(source_panose)) rank.panose_distance = panose_distance(candidate.panose, source_panose);
  // Weight and width switch together, so the two never come from different descriptions of the
  // source.
  const int32_t weight = use_descriptor ? source.source_weight_class : source.weight_class;
  const int32_t width = use_descriptor ? source.source_width_class : source.width_class;
  rank.weight_distance = std::abs(int32_t{candidate.weight_class} - weight);
  rank.width_distance = std::abs(int32_t{candidate.width_class} - width);
  // Compared last, so that faces equal in everything else are ordered by their names and not by
  // their place in the catalogue; the face index separates faces that share all three names.
  rank.identity = candidate.normalized_family + "|" + candidate.family + "|" + candidate.postscript_name + "|" +
                  std::to_string(candidate.face_index);
  return rank;
}

void measure_font_match_rank(const FontInfo& candidate, const FontInfo& source, const SourceRankFacts& facts,
                             ExactFontMatchRank& rank) {
  // Has to come before the two measurements, which read the candidate's `char_metrics`.
  morvent::base::FontScanner::load_font_metrics(candidate, facts.text);
  measure_advance_fit(candidate, source, facts.sorted_code_points, rank);
  measure_line_height(candidate, source, facts.sorted_code_points, rank);
}

bool rank_loses_unmeasured(const ExactFontMatchRank& a, const ExactFontMatchRank& b) {
  // A tie is no loss: such a face still has to be measured, because the later criteria may put it
  // ahead.
  return compare_unmeasured(a, b) > 0;
}

bool rank_precedes(const ExactFontMatchRank& a, const ExactFontMatchRank& b) {
  if (const std::strong_ordering first = compare_unmeasured(a, b); first != 0) return first < 0;
  // The order is partial because floating-point values are compared. The scale comes before the
  // fit: a scale log of 0.02 beats 0.05 even when its fit error is larger.
  const std::partial_ordering order[] = {
      a.advance_scale_log <=> b.advance_scale_log,
      a.advance_fit_error <=> b.advance_fit_error,
      a.line_height_difference <=> b.line_height_difference,
      a.panose_distance <=> b.panose_distance,
      a.width_distance <=> b.width_distance,
      a.identity <=> b.identity,
  };
  for (const std::partial_ordering& step : order) {
    if (step != 0) return step < 0;  // an unordered step is neither less nor equal: not better
  }
  // Full equality is not precedence, so a caller that replaces its best face only on true keeps
  // the earlier one.
  return false;
}

}  // namespace font::substitution
