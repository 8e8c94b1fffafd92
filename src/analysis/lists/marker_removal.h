#pragma once

#include <cstdint>
#include <string>

#include "analysis/lists/match_record.h"
#include "model/text_model.h"
#include "model/text_object.h"

// Moving a recognised marker off a text line, by the visual order of its characters.
namespace morvent::utils {

// Moves the visually first characters of the line whose UTF-8 text lies before the match's
// bodyStart into `marker` (one line, or none when their boxes are unusable). Returns the largest
// right edge of their glyph boxes (never below 0); 0 and no change when nothing is removed.
float removeListPrefixWithMatcher(nimbel::common::TextLine& line, const MatchResult& match,
                                  nimbel::common::TextObject& marker);

// What processing one list line gave: whether a marker came off, whether the body has a tab-wide
// gap, where the body starts, and the body text. Equal when both flags and the text are equal.
struct ListLineProcessResult {
  bool marker_removed = false;
  bool tab_positioned_gap = false;
  float body_start = 0.0f;
  std::string text;

  bool operator==(const ListLineProcessResult& other) const {
    return marker_removed == other.marker_removed && tab_positioned_gap == other.tab_positioned_gap &&
           text == other.text;
  }
};

// The UTF-8 encoding of a code point; empty above U+10FFFF, surrogates encoded as three bytes.
std::string unicode_to_utf8(std::uint32_t code_point);

}  // namespace morvent::utils
