#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "font/sfnt/big_endian.h"
#include "font/sfnt/sfnt_writer.h"

namespace nimbel::font::testing {

// A 'name' table of Windows-platform UTF-16 records: (name id, ASCII text) pairs.
inline std::vector<uint8_t> name_table(const std::vector<std::pair<uint16_t, std::string>>& names) {
  std::vector<uint8_t> table;
  const auto count = static_cast<uint16_t>(names.size());
  WriteByte(table, uint16_t{0});
  WriteByte(table, count);
  WriteByte(table, static_cast<uint16_t>(6 + 12 * count));
  std::vector<uint8_t> strings;
  for (const auto& [id, text] : names) {
    for (uint16_t value : {uint16_t{3}, uint16_t{1}, uint16_t{0x409}, id,
                           static_cast<uint16_t>(2 * text.size()), static_cast<uint16_t>(strings.size())}) {
      WriteByte(table, value);
    }
    for (char c : text) WriteByte(strings, static_cast<uint16_t>(c));
  }
  table.insert(table.end(), strings.begin(), strings.end());
  return table;
}

// A version-0 'OS/2' table (78 bytes) with the weight class at offset 4.
inline std::vector<uint8_t> os2_table(uint16_t weight) {
  std::vector<uint8_t> table(78, 0);
  table[4] = static_cast<uint8_t>(weight >> 8);
  table[5] = static_cast<uint8_t>(weight);
  return table;
}

// A format 3 'post' table with the italic angle in 16.16 fixed point.
inline std::vector<uint8_t> post_table(int32_t italic_angle) {
  std::vector<uint8_t> table;
  WriteByte(table, uint32_t{0x00030000});
  WriteByte(table, static_cast<uint32_t>(italic_angle));
  table.resize(32, 0);
  return table;
}

// A TrueType-tagged font holding only the tables the font mapper reads.
inline std::vector<uint8_t> tiny_font(const std::string& family, const std::string& style,
                                      uint16_t weight, int32_t italic_angle) {
  SFNTWriter writer(3, 0x00010000);
  writer.SetEntry("name", name_table({{1, family}, {2, style}}));
  writer.SetEntry("OS/2", os2_table(weight));
  writer.SetEntry("post", post_table(italic_angle));
  writer.close();
  return writer.GetFontData();
}

}  // namespace nimbel::font::testing
