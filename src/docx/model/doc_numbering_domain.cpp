/*
 * Turns requests for list numbering into entries of one growing list. The three public calls all
 * go through append_definition, which hands out the ids, and then fill in the fields their kind
 * needs: a template number, a symbol with its fonts and colour, or a set of converted levels. Ids
 * come from a counter that only rises, and requests that are refused return before reaching it, so
 * ids have no gaps.
 */
#include "docx/model/doc_numbering_domain.h"

#include <algorithm>

#include "utils/color_text.h"

namespace razizov::model {

namespace {

using CustomLevel = DocNumberingDomain::NumberingDefinition::CustomLevel;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListLevelStyle;

constexpr const char* kBullet = "\xE2\x80\xA2";  // U+2022

// Goes by the numeric value of the enum; anything but 1 and 2 falls back to left.
const char* justification(nimbel::common::AlignmentType alignment) {
  switch (static_cast<int>(alignment)) {
    case 1: return "center";
    case 2: return "right";
    default: return "left";
  }
}

CustomLevel custom_level(const ListLevelStyle& level) {
  CustomLevel out;
  out.start = level.level >= 2 ? level.level : 1;
  out.formatName = std::string(ListLevelStyle::NumFmtToString(level.num_fmt));
  const bool bullet = level.num_fmt == LevelNumFmt::kBullet;
  // The level's own text wins. An empty one becomes the bullet character for a bullet format and
  // "%1." for any other format.
  out.levelText = !level.level_text.empty() ? level.level_text : bullet ? kBullet : "%1.";
  out.justification = justification(level.alignment);
  out.leftIndent = level.indent_left;
  // Word has no negative hanging indent: a marker right of the text is a first-line indent.
  out.hangingIndent = std::max(level.hanging, 0.0f);
  // A hanging value of -18 gives a hanging indent of 0 and a first-line indent of 18, and
  // first_line is ignored; with 18 the hanging indent is 18 and first_line is kept.
  out.firstLineIndent = level.hanging < 0.0f ? -level.hanging : level.first_line;
  out.tabPosition = level.tab_position;
  out.bold = level.bold;
  out.italic = level.italic;
  out.underline = level.underline;
  out.strike = level.strike;
  out.characterSpacing = level.spacing_twips;
  out.horizontalScale = level.scale_percent;
  out.fontSize = level.size_half_points;
  out.hint = level.font_hint;
  out.asciiFont = level.ascii_font;
  out.eastAsiaFont = level.east_asia_font;
  out.hAnsiFont = level.h_ansi_font;
  out.csFont = level.cs_font;
  out.color = morvent::utils::ColorText::color_to_hex_string(level.color, false, false);
  out.colorLeftOpen = level.color_unset;
  return out;
}

}  // namespace

// The first call gives abstract id 0 and numbering id 1. The reference points into a vector, so
// fill the definition before the next registration, which may move the elements.
DocNumberingDomain::NumberingDefinition& DocNumberingDomain::append_definition(int kind) {
  NumberingDefinition& definition = definitions_.emplace_back();
  definition.kind = kind;
  definition.abstractId = count_;
  definition.numberingId = count_ + 1;
  definition.templateNumber = kTemplates[0];
  ++count_;
  return definition;
}

int DocNumberingDomain::insertNumbering(int index) {
  // Checked before anything is appended, so a bad index uses up no id. Valid indexes count from 1:
  // index 3 reads kTemplates[2], which is 0.
  if (index < 1 || index > static_cast<int>(kTemplates.size())) return -2;
  NumberingDefinition& definition = append_definition(0);
  definition.builtInIndex = index;
  definition.templateNumber = kTemplates[static_cast<std::size_t>(index - 1)];
  return definition.numberingId;
}

int DocNumberingDomain::insertCustomSymbolNumbering(const std::string& symbol,
                                                    const std::string& font,
                                                    const std::string& eastAsiaFont,
                                                    const std::string& colour) {
  // The symbol text alone is the key: a second call with the same symbol but another font or
  // colour gets the first id, and its font and colour are dropped.
  if (auto found = symbolIndex_.find(symbol); found != symbolIndex_.end()) return found->second;
  NumberingDefinition& definition = append_definition(1);
  definition.symbolText = symbol;
  definition.symbolFont = font;
  definition.symbolEastAsiaFont = eastAsiaFont;
  definition.symbolColor = colour;
  symbolIndex_.emplace(symbol, definition.numberingId);
  return definition.numberingId;
}

int DocNumberingDomain::appendCustomNumbering(nimbel::common::ListNumberingStyle& style) {
  // Returns before the style is touched, so its id and name keep their old values.
  if (style.levels.empty()) return -1;
  NumberingDefinition& definition = append_definition(2);
  // Levels past the ninth are dropped without an error; a style with twelve stores nine.
  const std::size_t count = std::min<std::size_t>(style.levels.size(), kMaxLevels);
  for (std::size_t index = 0; index < count; ++index) {
    definition.levels.push_back(custom_level(style.levels[index]));
  }
  style.id = definition.numberingId;
  // A single level in any other format is also named "multilevel".
  const bool single_bullet =
      style.levels.size() == 1 && style.levels.front().num_fmt == LevelNumFmt::kBullet;
  style.name = single_bullet ? "bullet" : "multilevel";
  return definition.numberingId;
}

}  // namespace razizov::model
