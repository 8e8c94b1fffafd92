#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/list_object.h"

namespace razizov::model {

// The numberings of one document, in registration order. Every registration gives one
// abstract numbering (id = registration index) and one instance (numbering id = index + 1);
// only symbol numberings are shared, by their symbol text.
class DocNumberingDomain {
 public:
  static constexpr int kMaxLevels = 9;  // levels 0..8 of a Word numbering

  struct NumberingDefinition {
    struct CustomLevel {
      std::int32_t start = 1;
      std::string formatName;
      std::string levelText;
      std::string justification = "left";
      float leftIndent = 0.0f;  // points
      float hangingIndent = 0.0f;
      float firstLineIndent = 0.0f;
      float tabPosition = 0.0f;
      bool bold = false;
      bool italic = false;
      bool underline = false;
      bool strike = false;
      std::int32_t characterSpacing = 0;  // twips
      std::int32_t horizontalScale = 0;   // percent
      float fontSize = 0.0f;              // half-points
      std::string hint;
      std::string asciiFont;
      std::string eastAsiaFont;
      std::string hAnsiFont;
      std::string csFont;
      std::string color;  // "#rrggbb"
      bool colorLeftOpen = false;
    };

    std::int32_t kind = 0;  // 0 built-in, 1 symbol, 2 custom
    std::int32_t abstractId = 0;
    std::int32_t numberingId = 0;
    std::int32_t builtInIndex = 0;
    std::int32_t templateNumber = 0;
    std::string symbolText;
    std::string symbolFont;
    std::string symbolEastAsiaFont;
    std::string symbolColor;
    std::vector<CustomLevel> levels;
  };

  // A built-in numbering, index 1..18; -2 (nothing registered) outside that range.
  int insertNumbering(int index);
  // The id already recorded for `symbol`, else a new symbol numbering's id.
  int insertCustomSymbolNumbering(const std::string& symbol, const std::string& font,
                                  const std::string& eastAsiaFont, const std::string& colour);
  // A numbering copied from the style's levels (at most nine); -1 when it has none. Writes the
  // id and the name ("bullet" or "multilevel") into the style.
  int appendCustomNumbering(nimbel::common::ListNumberingStyle& style);

  const std::vector<NumberingDefinition>& definitions() const { return definitions_; }
  int definitionCount() const { return count_; }

 private:
  static constexpr std::array<int, 18> kTemplates = {3, 6,  0, 5, 11, 9,  7,  12, 10,
                                                     8, 2,  1, 4, 13, 14, 15, 16, 17};

  NumberingDefinition& append_definition(int kind);

  std::unordered_map<std::string, int> symbolIndex_;
  int count_ = 0;
  std::vector<NumberingDefinition> definitions_;
};

}  // namespace razizov::model
