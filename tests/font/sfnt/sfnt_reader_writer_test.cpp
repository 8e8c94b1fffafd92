/*
 * Writes small fonts with SFNTWriter and reads them back through SFNTReader, so that offsets,
 * checksums and directory order are checked across both classes. Tables are added one by one, the
 * writer is closed, and only then are the font bytes taken and handed to a reader. The later tests
 * cut or corrupt finished fonts and check that the reader keeps only the directory records that
 * lie inside the data.
 */
#include <gtest/gtest.h>

#include <random>

#include "font/sfnt/name_table.h"
#include "font/sfnt/os2_table.h"
#include "font/sfnt/post_table.h"
#include "font/sfnt/sfnt_reader.h"
#include "font/sfnt/sfnt_writer.h"
#include "tiny_fonts.h"

namespace nimbel::font {
namespace {

uint32_t read_u32(const std::vector<uint8_t>& bytes, std::size_t at) {
  BigEndianReader reader(bytes, at);
  return reader.u32();
}

TEST(SfntReaderTest, FontTypeBySignature) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int type;
  };
  // The signature takes four bytes: three give 0 although they begin like TrueType, and a fifth
  // byte changes nothing.
  const Case cases[] = {
      {"three bytes", {0, 1, 0}, 0},
      {"TrueType", {0, 1, 0, 0, 9}, 1},
      {"CFF", {'O', 'T', 'T', 'O'}, 2},
      {"collection", {'t', 't', 'c', 'f'}, 3},
      {"WOFF", {'w', 'O', 'F', 'F'}, 4},
      {"WOFF2", {'w', 'O', 'F', '2', 0}, 5},
      {"'true' is not recognised", {'t', 'r', 'u', 'e'}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SFNTReader::GetFontType(c.bytes.data(), static_cast<uint32_t>(c.bytes.size())), c.type) << c.name;
  }
}

TEST(SfntWriterTest, ChecksumOfFiveBytes) {
  EXPECT_EQ(calcChecksum({0x00, 0x00, 0x00, 0x01, 0x02}), 0x02000001u);  // 0x00000001 + 0x02000000
}

TEST(SfntWriterTest, ThreeTableFontReadsBackWithItsChecksums) {
  SFNTWriter writer(3, 0x00010000);
  // With 3 tables the largest power of two that fits is 2, so the range is 2 x 16 = 32, the
  // selector log2(2) = 1 and the shift 3 x 16 - 32 = 16.
  EXPECT_EQ(writer.search_range(), 32);
  EXPECT_EQ(writer.entry_selector(), 1);
  EXPECT_EQ(writer.range_shift(), 16);
  std::vector<uint8_t> head(54, 0);
  head[8] = 0xAA;  // a stale checkSumAdjustment does not enter the table's checksum
  head[18] = 0x08;  // units per em 2048
  const std::vector<uint8_t> name = testing::name_table({{1, "Tiny"}});
  // SetEntry returns the font length so far. The 12-byte header and three 16-byte records end at
  // 60, so this table fills 60 to 88 and the next one starts at 88.
  EXPECT_EQ(writer.SetEntry("name", name), 12 + 48 + 28u);  // 26 bytes padded to 28
  EXPECT_EQ(writer.SetEntry("head", head), 88 + 56u);
  EXPECT_EQ(writer.SetEntry("post", testing::post_table(0)), 144 + 32u);
  EXPECT_EQ(writer.SetEntry("OS/2", testing::os2_table(400)), 0u);  // the directory is full
  writer.close();
  const std::vector<uint8_t> font = writer.GetFontData();
  ASSERT_EQ(font.size(), 176u);
  const std::vector<uint8_t> header(font.begin(), font.begin() + 12);
  EXPECT_EQ(header, (std::vector<uint8_t>{0, 1, 0, 0, 0, 3, 0, 32, 0, 1, 0, 16}));

  const SFNTReader reader(font);
  ASSERT_TRUE(reader.valid());
  std::vector<std::string> tags;
  for (const auto& [tag, entry] : reader.GetKeys()) tags.push_back(tag);
  EXPECT_EQ(tags, (std::vector<std::string>{"head", "name", "post"}));  // directory in tag order
  const DirectoryEntry& head_entry = reader.GetKeys().at("head");
  EXPECT_EQ(head_entry.offset, 88u);
  // The writer summed the table with this field as zero, so the local copy must be cleared before
  // the two sums can agree.
  head[8] = 0;
  EXPECT_EQ(head_entry.checksum, calcChecksum(head));
  // With checkSumAdjustment in place the whole font sums to the OpenType constant.
  EXPECT_EQ(calcChecksum(font), 0xB1B0AFBAu);
  EXPECT_NE(read_u32(font, 88 + 8), 0u);

  NameTable name_read;
  ASSERT_TRUE(reader.LoadTable("name", name_read));
  EXPECT_EQ(name_read.getFontFamilyName(), "Tiny");
  PostTable absent;
  EXPECT_FALSE(reader.LoadTable("OS/2", absent));
}

TEST(SfntReaderTest, RecordsOutsideTheDataAreLeftOut) {
  std::vector<uint8_t> font = testing::tiny_font("Tiny", "Regular", 400, 0);
  const SFNTReader whole(font);
  ASSERT_EQ(whole.GetKeys().size(), 3u);
  // tiny_font adds "post" last, so cutting 8 bytes into it leaves the other two tables whole.
  const uint32_t post_offset = whole.GetKeys().at("post").offset;
  font.resize(post_offset + 8);  // cuts into the last table
  const SFNTReader cut(font);
  EXPECT_TRUE(cut.valid());
  EXPECT_EQ(cut.GetKeys().count("post"), 0u);
  EXPECT_EQ(cut.GetKeys().size(), 2u);
  // Three records end at byte 60, so 40 bytes cannot hold the directory and the whole font is
  // refused, not just one record.
  font.resize(40);  // cuts into the directory
  EXPECT_FALSE(SFNTReader(font).valid());
  EXPECT_FALSE(SFNTReader(std::vector<uint8_t>{0, 1, 0}).valid());
}

// Truncated and corrupted fonts are read without touching bytes outside them.
TEST(SfntReaderTest, RandomlyDamagedFontsAreReadSafely) {
  const std::vector<uint8_t> font = testing::tiny_font("Tiny", "Bold", 700, 0);
  std::mt19937 random(19);
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> bytes = font;
    // The modulus is size + 1, so both an empty buffer and the full length can occur.
    bytes.resize(random() % (bytes.size() + 1));
    const int flips = static_cast<int>(random() % 8);
    for (int i = 0; i < flips && !bytes.empty(); ++i) bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
    const SFNTReader reader(bytes);
    NameTable name;
    OS_2Table os2;
    PostTable post;
    reader.LoadTable("name", name);
    reader.LoadTable("OS/2", os2);
    reader.LoadTable("post", post);
    for (const auto& [tag, entry] : reader.GetKeys()) {
      // The sum is taken in 64 bits, since a large offset plus a large length could wrap round to
      // a small number and pass.
      EXPECT_LE(uint64_t{entry.offset} + entry.length, bytes.size()) << round;
    }
  }
}

}  // namespace
}  // namespace nimbel::font
