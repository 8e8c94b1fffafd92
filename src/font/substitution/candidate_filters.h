#pragma once

#include <cstdint>
#include <vector>

#include "font/font_info.h"

namespace font::substitution {

// What the script-context filter needs of a source, read once from its text code points.
struct SourceScriptContext {
  bool east_asian = false;      // a letter of an East Asian script: every face is allowed
  bool lettered = false;        // a Latin, Thai, Arabic, Hebrew or Indic letter
  bool symbol = false;          // a symbol
  bool cjk_code_pages = false;  // a PDF source font whose own code pages are CJK
};
SourceScriptContext source_script_context(const nimbel::common::FontInfo& source);
// FontAdjuster::candidate_allowed_by_script_context over a context read beforehand.
bool allowed_by_script_context(const nimbel::common::FontInfo& face, const SourceScriptContext& context,
                               bool mapped);

// The code points FontAdjuster::has_exact_glyph_coverage asks a face for: the letters of the
// code points, else every code point that needs a glyph of its own; distinct, in the map's order.
std::vector<uint32_t> exact_glyph_request(const nimbel::common::CodePointValues& code_points);
// True when the face has a glyph for every code point of `request` (an empty request is met).
bool covers_glyph_request(const nimbel::common::FontInfo& face, const std::vector<uint32_t>& request);

// False only for a CJK source whose language bit the face's code pages lack (a face without
// code pages passes when its own language is the source's).
bool code_page_compatible(const nimbel::common::FontInfo& face, const nimbel::common::FontInfo& source);

}  // namespace font::substitution
