#pragma once

#include <cstdint>

#include "font/sfnt/default_table.h"

namespace nimbel::font {

// The 'post' table: its 32-byte header fields and raw bytes.
class PostTable : public DefaultTable {
 public:
  PostTable() : DefaultTable("post") {}

  // Keeps the bytes; reads the header when the table holds all of it.
  void Parse(std::stringstream& stream) override;
  // Appends the raw bytes.
  void Generate(std::vector<uint8_t>& out) override;
  // Format 3.0 for a subset font: version bytes 00 03, glyph names dropped.
  void prune_post_subset() override;
  PostTable* AsPostTable() override { return this; }

  uint32_t version = 0;
  int32_t italicAngle = 0;  // 16.16 fixed point
  int16_t underlinePosition = 0;
  int16_t underlineThickness = 0;
  uint32_t isFixedPitch = 0;
  uint32_t minMemType42 = 0;
  uint32_t maxMemType42 = 0;
  uint32_t minMemType1 = 0;
  uint32_t maxMemType1 = 0;
};

}  // namespace nimbel::font
