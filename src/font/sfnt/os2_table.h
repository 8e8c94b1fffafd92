/*
 * Holds the OS/2 fields as plain public members that Parse fills and callers read directly.
 * FontMapper takes usWeightClass from here to score a font against the requested weight.
 */
#pragma once

#include <array>
#include <cstdint>

#include "font/sfnt/default_table.h"

namespace nimbel::font {

// The version-0 fields of the 'OS/2' table, in file order; fields past a short table's end are 0.
class OS_2Table : public DefaultTable {
 public:
  OS_2Table() : DefaultTable("OS/2") {}

  void Parse(std::stringstream& stream) override;
  // Lets code holding a DefaultTable pointer reach these fields without a cast; the base version
  // returns null.
  OS_2Table* AsOS_2Table() override { return this; }

  uint16_t version = 0;
  int16_t xAvgCharWidth = 0;
  uint16_t usWeightClass = 0;
  uint16_t usWidthClass = 0;
  uint16_t fsType = 0;
  int16_t ySubscriptXSize = 0;
  int16_t ySubscriptYSize = 0;
  int16_t ySubscriptXOffset = 0;
  int16_t ySubscriptYOffset = 0;
  int16_t ySuperscriptXSize = 0;
  int16_t ySuperscriptYSize = 0;
  int16_t ySuperscriptXOffset = 0;
  int16_t ySuperscriptYOffset = 0;
  int16_t yStrikeoutSize = 0;
  int16_t yStrikeoutPosition = 0;
  int16_t sFamilyClass = 0;
  std::array<uint8_t, 10> panose{};
  std::array<uint32_t, 4> ulUnicodeRange{};
  // Four characters without a terminating zero, so they cannot be used as a C string.
  std::array<char, 4> achVendID{};
  uint16_t fsSelection = 0;
  uint16_t usFirstCharIndex = 0;
  uint16_t usLastCharIndex = 0;
  int16_t sTypoAscender = 0;
  int16_t sTypoDescender = 0;
  int16_t sTypoLineGap = 0;
  uint16_t usWinAscent = 0;
  uint16_t usWinDescent = 0;
};

}  // namespace nimbel::font
