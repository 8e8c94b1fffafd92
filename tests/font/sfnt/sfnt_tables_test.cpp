/*
 * Parses hand-built 'name', 'OS/2' and 'post' tables and checks what the table objects hold when
 * bytes are missing, out of range or from several platforms. The tests edit a byte vector, wrap it
 * with stream_of and call Parse before they look at any field. The 'post' test also prunes the
 * parsed table and generates it again.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "font/sfnt/name_table.h"
#include "font/sfnt/os2_table.h"
#include "font/sfnt/post_table.h"
#include "tiny_fonts.h"

namespace nimbel::font {
namespace {

// Writes by length, so zero bytes inside a table do not end the stream early.
std::stringstream stream_of(const std::vector<uint8_t>& bytes) {
  std::stringstream stream;
  stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return stream;
}

TEST(NameTableTest, ShortTablesHaveNoRecords) {
  std::vector<uint8_t> bytes = testing::name_table({{1, "A"}, {2, "B"}});
  bytes[3] = 2;  // count 2 needs 6 + 24 bytes of records
  // The 20 bytes still hold the header and one whole record (6 + 12 = 18), yet no record is kept.
  bytes.resize(20);
  NameTable table;
  std::stringstream stream = stream_of(bytes);
  table.Parse(stream);
  EXPECT_TRUE(table.records.empty());
  EXPECT_EQ(table.AsNameTable(), &table);
  EXPECT_EQ(table.AsPostTable(), nullptr);
}

TEST(NameTableTest, PlatformsDecodeAndRank) {
  // Records: Macintosh family "abc" + 0x8E, Unicode style, Windows family, one string out of range.
  std::vector<uint8_t> bytes;
  WriteByte(bytes, uint16_t{0});
  WriteByte(bytes, uint16_t{4});
  WriteByte(bytes, uint16_t{6 + 12 * 4});
  // The values are platform, encoding, language, name id, byte length and offset into the strings.
  // The last record asks for offset 100 of only 12 string bytes.
  const std::vector<std::vector<uint16_t>> records = {
      {1, 0, 0, 1, 4, 0}, {0, 3, 0, 2, 4, 4}, {3, 1, 0x409, 1, 4, 8}, {3, 1, 0x409, 4, 4, 100}};
  for (const auto& record : records) {
    for (uint16_t value : record) WriteByte(bytes, value);
  }
  const std::vector<uint8_t> strings = {'a', 'b', 'c', 0x8E, 0, 'B', 0, 'd', 0, 'W', 0, 'n'};
  bytes.insert(bytes.end(), strings.begin(), strings.end());
  NameTable table;
  std::stringstream stream = stream_of(bytes);
  table.Parse(stream);
  ASSERT_EQ(table.records.size(), 3u);  // the out-of-range full name is skipped
  // The byte 0x8E lies above ASCII and is left out of the decoded name.
  EXPECT_EQ(table.getName(NameTable::NameID::kFamily, NameTable::PlatformID::kMacintosh), "abc");
  EXPECT_EQ(table.getFontFamilyName(), "Wn");  // Windows first
  EXPECT_EQ(table.getFontStyleName(), "Bd");   // then any platform
  // No full name record was kept, so the full name is joined from family and style.
  EXPECT_EQ(table.getFullFontName(), "Wn Bd");
  EXPECT_FALSE(table.getName(NameTable::NameID::kFullName).has_value());
}

TEST(Os2TableTest, ShortTableReadsMissingFieldsAsZero) {
  std::vector<uint8_t> bytes = testing::os2_table(700);
  bytes[62] = 0x00;  // fsSelection
  bytes[63] = 0x21;
  // fsSelection fills bytes 62 and 63, so the cut falls right behind it and usFirstCharIndex is
  // the first field missing.
  bytes.resize(64);
  OS_2Table table;
  std::stringstream stream = stream_of(bytes);
  table.Parse(stream);
  EXPECT_EQ(table.usWeightClass, 700);
  EXPECT_EQ(table.fsSelection, 0x21);
  EXPECT_EQ(table.usFirstCharIndex, 0);
  EXPECT_EQ(table.usWinDescent, 0);
  EXPECT_EQ(table.raw_bytes().size(), 64u);
}

TEST(PostTableTest, HeaderAndSubsetPruning) {
  std::vector<uint8_t> bytes = testing::post_table(-12 * 65536);
  bytes[0] = 0x00;
  bytes[1] = 0x02;  // version 2.0 with glyph names following
  bytes.resize(40, 7);
  PostTable table;
  std::stringstream stream = stream_of(bytes);
  table.Parse(stream);
  EXPECT_EQ(table.version, 0x00020000u);
  EXPECT_EQ(table.italicAngle, -12 * 65536);
  table.prune_post_subset();
  std::vector<uint8_t> generated;
  table.Generate(generated);
  // The 8 bytes behind the 32-byte header are dropped along with the change to version 3.
  ASSERT_EQ(generated.size(), 32u);
  EXPECT_EQ(generated[1], 0x03);
  EXPECT_EQ(table.version, 0x00030000u);

  PostTable short_table;
  // One byte short of the header: no field is taken from the bytes, but the raw bytes are still
  // kept.
  std::stringstream short_stream = stream_of(std::vector<uint8_t>(31, 1));
  short_table.Parse(short_stream);
  EXPECT_EQ(short_table.version, 0u);
  EXPECT_EQ(short_table.raw_bytes().size(), 31u);
}

}  // namespace
}  // namespace nimbel::font
