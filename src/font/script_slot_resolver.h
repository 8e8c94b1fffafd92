#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/enums.h"
#include "model/text_model.h"

namespace font {

// The families of a run's script slots.
struct ScriptSlots {
  std::string latin_family;
  std::string east_asia_family;
  std::string complex_family;
};

// Cuts spans the way Word picks a font per character: by script group and by whether the span's
// primary face covers the characters.
class ScriptSlotResolver {
 public:
  // A span of neutral characters only (spaces, punctuation, digits, symbols) takes the line's
  // East Asian font when its primary face lacks one of them. `family` is not consulted.
  static bool should_inherit_line_east_asia_font(const nimbel::common::TextSpan& span,
                                                 const std::string& family);
  // The span cut into maximal pieces of one script group and one coverage state, in character
  // order, the first keeping the span's overlays; `span` is left to be dropped. None when the span
  // is one piece: then it is that piece, described in place (a span without characters and a
  // placeholder glyph are left as they are).
  static std::vector<nimbel::common::TextSpan> cut_metric_runs(nimbel::common::TextSpan& span);

  // Every slot gets `family`.
  static ScriptSlots resolve(const nimbel::common::TextSpan& span, const std::string& family,
                             nimbel::common::FontLanguage language);
  static ScriptSlots resolve_codepoints(const std::vector<uint32_t>& code_points,
                                        const std::string& family,
                                        nimbel::common::FontLanguage language);
};

}  // namespace font
