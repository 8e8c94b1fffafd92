#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace razizov::model {

// Run properties. Every optional member is unset and every flag false by default, which
// writes an empty w:rPr. Font sizes are points; the writer converts them to half-points.
struct RunStyle {
  std::optional<std::string> ascii;  // also stands in for the three other slots when unset
  std::optional<std::string> eastAsia;
  std::optional<std::string> hAnsi;
  std::optional<std::string> cs;
  std::optional<std::string> asciiTheme;
  std::optional<std::string> eastAsiaTheme;
  std::optional<std::string> hAnsiTheme;
  std::optional<std::string> cstheme;
  std::optional<std::string> hint;
  bool noEastAsiaFont = false;  // no East Asian font at all, not even `ascii` in its place
  std::optional<std::string> lang;
  std::optional<std::string> langEastAsia;
  std::optional<std::string> langBidi;
  std::optional<double> sizePt;
  std::optional<std::string> color;  // six hexadecimal digits, no '#'
  std::optional<double> alpha;       // 1 opaque, 0 transparent
  bool bold = false;
  bool italic = false;
  bool smallCaps = false;
  bool underline = false;
  std::optional<std::string> underlineVal;  // "single" when unset
  std::optional<std::string> underlineColor;
  bool strike = false;
  bool doubleStrike = false;
  bool highlight = false;
  std::optional<std::string> highlightColor;  // "yellow" when unset
  std::optional<std::string> shadingFill;
  std::optional<std::int32_t> scalePercent;
  std::optional<std::int32_t> characterSpacing;  // twips, may be negative
  std::optional<std::int32_t> position;          // half-points, positive raises
  std::optional<std::int32_t> vertAlign;         // 0 superscript, any other value subscript
  bool rtl = false;                              // the run reads right to left

  bool operator==(const RunStyle&) const = default;
};

}  // namespace razizov::model
