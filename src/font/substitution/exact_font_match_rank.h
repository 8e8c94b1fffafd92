#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "font/font_info.h"
#include "model/enums.h"

// How well a catalogue face stands in for a source font, and the source facts the ranking and
// the selection key share. Internal to the substitution engine.
namespace font::substitution {

// 0 unclassified, 1 sans serif, 2 serif, 3 script, 4 symbol, 5 monospaced.
using StructureClass = uint8_t;
inline constexpr StructureClass kUnclassified = 0;
inline constexpr StructureClass kSansSerif = 1;
inline constexpr StructureClass kSerif = 2;
inline constexpr StructureClass kScript = 3;
inline constexpr StructureClass kSymbolStructure = 4;
inline constexpr StructureClass kMonospaced = 5;

// The code-page bits (OS/2 bits 17 to 20) that mark a CJK face.
inline constexpr uint32_t kCjkCodePageMask = 0x1e0000;

// The code-page bit of a CJK language class (0, 1, 3, 4); 0 for any other class.
uint32_t language_code_page_bit(nimbel::common::FontLanguage language);
bool is_cjk_language(nimbel::common::FontLanguage language);

// U+0000, U+0009, U+000A and U+000D.
bool is_control_code_point(uint32_t code_point);

// The source's weighted code points, else the code points of its sampled advances (weight 1).
nimbel::common::CodePointValues text_code_points(const nimbel::common::FontInfo& source);
// The record's map whose keys are those code points, without copying it (its values need
// not be the weights): for callers that read the code points alone.
const nimbel::common::CodePointValues& text_code_point_keys(const nimbel::common::FontInfo& source);

// From the record's own fixed-pitch and symbol flags and PANOSE.
StructureClass face_structure_class(const nimbel::common::FontInfo& face);
// A source font's class: for a PDF font from its descriptor (and measured monospacing).
StructureClass source_structure_class(const nimbel::common::FontInfo& source);
// The source's advance at 72 pt of `code_point` (soft hyphen read as hyphen-minus): its declared
// width, else its sampled advance; 0 when it has none.
float pdf_source_nominal_advance_72(uint32_t code_point, const nimbel::common::FontInfo& source);

// One candidate face weighed against a source; smaller is better (see rank_precedes).
struct ExactFontMatchRank {
  bool name_mismatch = true;
  bool symbol_mismatch = false;
  bool script_code_page_missing = false;  // CJK text: the face lacks its code page or is another CJK language's
  bool structure_mismatch = false;
  int32_t style_mismatches = 0;
  int32_t panose_distance = 0;
  int32_t weight_distance = 0;
  int32_t width_distance = 0;
  double advance_fit_error = kUnmeasured;  // residual of the best one-scale fit of the advances
  double advance_scale_log = kUnmeasured;  // |ln| of that scale
  double line_height_difference = kUnmeasured;
  std::string identity;  // "normalized family|family|PostScript name|face index"

  static constexpr double kUnmeasured = std::numeric_limits<double>::infinity();
};

// The rank's name criterion alone: the candidate carries the canonical family of the source's
// font name (in its family, normalized family or PostScript name).
bool names_source_family(const nimbel::common::FontInfo& candidate, const nimbel::common::FontInfo& source);

// What every candidate's rank reads of one source, computed once for a run over many faces.
struct SourceRankFacts {
  nimbel::common::CodePointValues text;      // text_code_points
  std::vector<uint32_t> sorted_code_points;  // the keys of `text`, ascending
  StructureClass structure = kUnclassified;  // source_structure_class
  std::string family_key;                    // canonical family key of the source's font name
};
SourceRankFacts source_rank_facts(const nimbel::common::FontInfo& source);

// Ranks `candidate` for `source`; loads the candidate's metrics for the source's text first.
ExactFontMatchRank exact_font_match_rank(const nimbel::common::FontInfo& candidate,
                                         const nimbel::common::FontInfo& source);
// The same in two steps: every criterion but the measured ones (advance fit and scale, line
// height stay unmeasured), then the measurement, which loads the candidate's metrics.
ExactFontMatchRank unmeasured_font_match_rank(const nimbel::common::FontInfo& candidate,
                                              const nimbel::common::FontInfo& source);
void measure_font_match_rank(const nimbel::common::FontInfo& candidate, const nimbel::common::FontInfo& source,
                             ExactFontMatchRank& rank);
// The two steps over facts read beforehand; `names_family` is names_source_family's answer.
ExactFontMatchRank unmeasured_font_match_rank(const nimbel::common::FontInfo& candidate,
                                              const nimbel::common::FontInfo& source, const SourceRankFacts& facts,
                                              bool names_family);
void measure_font_match_rank(const nimbel::common::FontInfo& candidate, const nimbel::common::FontInfo& source,
                             const SourceRankFacts& facts, ExactFontMatchRank& rank);

// True when `a` is strictly better than `b`: name, symbol, script code page, structure, style,
// weight, advance scale, advance fit, line height, PANOSE, width, identity, in this order. An
// unordered (NaN) comparison is never better.
bool rank_precedes(const ExactFontMatchRank& a, const ExactFontMatchRank& b);
// True when `a` is worse than `b` before the measured criteria (name to weight), so no
// measurement can make it better.
bool rank_loses_unmeasured(const ExactFontMatchRank& a, const ExactFontMatchRank& b);

}  // namespace font::substitution
