#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "font/sfnt/sfnt_reader.h"

namespace nimbel::font {

// The OpenType table checksum: the sum of the big-endian 32-bit words of the bytes padded with
// zeros to a multiple of 4, modulo 2^32.
uint32_t calcChecksum(std::vector<uint8_t> bytes);

// Assembles an SFNT font from its tables: header, directory in tag order, tables padded to 4
// bytes, checksums and the head table's checkSumAdjustment.
class SFNTWriter {
 public:
  SFNTWriter(uint16_t num_tables, uint32_t version);

  // Appends a table; returns the font's new size, or 0 when the tag is not 4 characters, the
  // directory is full or the font would pass 4 GB.
  uint32_t SetEntry(const std::string& tag, const std::vector<uint8_t>& bytes);
  // Writes the header and the directory, and the head table's checkSumAdjustment.
  void close();
  std::vector<uint8_t> GetFontData() const { return font_; }

  uint16_t search_range() const { return search_range_; }
  uint16_t entry_selector() const { return entry_selector_; }
  uint16_t range_shift() const { return range_shift_; }

 private:
  uint32_t version_;
  uint16_t num_tables_;
  uint16_t search_range_ = 0;
  uint16_t entry_selector_ = 0;
  uint16_t range_shift_ = 0;
  uint64_t size_;
  std::map<std::string, DirectoryEntry> entries_;
  std::vector<uint8_t> font_;
};

}  // namespace nimbel::font
