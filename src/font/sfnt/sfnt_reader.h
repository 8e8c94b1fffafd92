#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "font/sfnt/big_endian.h"

namespace nimbel::font {

class DefaultTable;

// One table record of an SFNT directory.
struct DirectoryEntry {
  std::array<char, 4> tag{};
  uint32_t checksum = 0;
  uint32_t offset = 0;
  uint32_t length = 0;

  // Reads one 16-byte record at the reader's cursor.
  static DirectoryEntry ParseTable(BigEndianReader& reader);
  // Writes the table's bytes into `out`; false (nothing written) when they lie outside `data`.
  bool LoadData(std::span<const uint8_t> data, std::stringstream& out) const;
  // The record as its 16 big-endian bytes.
  std::vector<uint8_t> GetLocalData() const;
};

// The header and table directory of an SFNT font (TrueType or OpenType) in memory. The bytes
// are not owned. Every record is checked against the data: a record whose table lies outside
// it is left out, and a header or directory that does not fit leaves the reader invalid.
class SFNTReader {
 public:
  // 0 unknown, 1 TrueType outlines (0x00010000), 2 CFF outlines ("OTTO"), 3 collection
  // ("ttcf"), 4 "wOFF", 5 "wOF2".
  static int GetFontType(const uint8_t* data, uint32_t size);

  explicit SFNTReader(std::span<const uint8_t> data);

  bool valid() const { return valid_; }
  // The directory entries by tag, in tag order.
  const std::map<std::string, DirectoryEntry>& GetKeys() const { return entries_; }
  // Parses table `tag` into `table`; false when the font has no such table.
  bool LoadTable(const std::string& tag, DefaultTable& table) const;

  uint32_t version = 0;
  uint16_t num_tables = 0;
  uint16_t search_range = 0;
  uint16_t entry_selector = 0;
  uint16_t range_shift = 0;

 private:
  std::span<const uint8_t> data_;
  std::map<std::string, DirectoryEntry> entries_;
  bool valid_ = false;
};

}  // namespace nimbel::font
