/*
 * Reads the table's fields one after another from a single cursor, so the order of the statements
 * is the file layout. No length check is needed first, because the reader yields 0 past the end.
 */
#include "font/sfnt/os2_table.h"

#include "font/sfnt/big_endian.h"

namespace nimbel::font {

void OS_2Table::Parse(std::stringstream& stream) {
  read_raw(stream);
  BigEndianReader reader(raw_);
  version = reader.u16();
  xAvgCharWidth = reader.s16();
  usWeightClass = reader.u16();
  usWidthClass = reader.u16();
  fsType = reader.u16();
  // These eleven signed fields take 22 consecutive bytes; reordering the list would assign values
  // to the wrong fields.
  for (int16_t* field : {&ySubscriptXSize, &ySubscriptYSize, &ySubscriptXOffset, &ySubscriptYOffset,
                         &ySuperscriptXSize, &ySuperscriptYSize, &ySuperscriptXOffset,
                         &ySuperscriptYOffset, &yStrikeoutSize, &yStrikeoutPosition, &sFamilyClass}) {
    *field = reader.s16();
  }
  for (uint8_t& byte : panose) byte = reader.u8();
  for (uint32_t& range : ulUnicodeRange) range = reader.u32();
  for (char& c : achVendID) c = static_cast<char>(reader.u8());
  fsSelection = reader.u16();
  usFirstCharIndex = reader.u16();
  usLastCharIndex = reader.u16();
  sTypoAscender = reader.s16();
  sTypoDescender = reader.s16();
  sTypoLineGap = reader.s16();
  usWinAscent = reader.u16();
  usWinDescent = reader.u16();
}

}  // namespace nimbel::font
