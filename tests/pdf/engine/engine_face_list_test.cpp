/*
 * Exercises the way font files become a list of named faces: decoding a name from a raw name
 * table, walking folders, and locating a table inside one file. Hand-built bytes cover malformed
 * input, while DejaVu fonts copied into temporary folders cover styles, collections and
 * duplicates. Scans are checked from two sides, the faces found and the files opened, since a file
 * can be opened and still give no face.
 */
#include "pdf/engine/engine_face_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "fixtures/font_fixtures.h"

namespace morvent::base::engine::engine_face_list_cases {
namespace {

namespace fs = std::filesystem;
using fixtures::SfntFont;
using fixtures::TempFolder;

constexpr char kBoldFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr char kSerifFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
constexpr char kSerifItalicFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf";

// The text is the raw bytes that go into the table, so a Windows case has to supply big-endian
// UTF-16 itself.
struct NameRecord {
  uint16_t platform, encoding, name_id;
  std::string text;
};

// Font files store numbers high byte first: 0x0102 is written as 01 02.
void put_u16(std::string& out, uint16_t value) {
  out += static_cast<char>(value >> 8);
  out += static_cast<char>(value & 0xFF);
}

// A name table holding `records` in order, their strings stored one after another.
std::string name_table(const std::vector<NameRecord>& records) {
  std::string table, strings;
  put_u16(table, 0);
  put_u16(table, static_cast<uint16_t>(records.size()));
  // Strings begin after the 6-byte header and the 12-byte records, so two records put them at 6 +
  // 24 = 30.
  put_u16(table, static_cast<uint16_t>(6 + 12 * records.size()));
  for (const NameRecord& record : records) {
    // The zero is the language. The last field is the string's offset within the string area,
    // taken before this record's text is appended: texts of 3 and 4 bytes get offsets 0 and 3.
    for (uint16_t field : {record.platform, record.encoding, uint16_t{0}, record.name_id,
                           static_cast<uint16_t>(record.text.size()), static_cast<uint16_t>(strings.size())}) {
      put_u16(table, field);
    }
    strings += record.text;
  }
  return table + strings;
}

TEST(EngineFaceListTest, NameIsTheFirstMacRomanOrWindowsUnicodeRecordOfItsId) {
  // The explicit length is needed because the leading zero byte would end a plain C string. The 8
  // bytes are 4 UTF-16 units, and the unit 00E9 becomes the two UTF-8 bytes C3 A9.
  const std::string utf16_e_acute = std::string("\0T\0\xE9\0t\0e", 8);  // "Tête" without the circumflex
  struct Case {
    const char* name;
    std::vector<NameRecord> records;
    std::string expected;
  };
  // Mac bytes pass through unconverted, so A5 stays A5. A lone surrogate D800 becomes U+FFFD (EF
  // BF BD) and the text after it survives. A Windows record of odd length ends the search with an
  // empty name; the usable Mac record behind it is not tried.
  const Case cases[] = {
      {"mac roman bytes as they are", {{1, 0, 1, "Fam\xA5ly"}}, "Fam\xA5ly"},
      {"windows utf-16 as utf-8", {{3, 1, 1, utf16_e_acute}}, "T\xC3\xA9te"},
      {"first usable record wins", {{3, 1, 1, std::string("\0W", 2)}, {1, 0, 1, "Mac"}}, "W"},
      {"other platforms skipped", {{0, 3, 1, std::string("\0U", 2)}, {3, 10, 1, "x"}, {1, 0, 1, "Mac"}}, "Mac"},
      {"other ids skipped", {{1, 0, 2, "Bold"}}, ""},
      {"unpaired surrogate", {{3, 1, 1, std::string("\xD8\x00\0A", 4)}}, "\xEF\xBF\xBD" "A"},
      {"odd windows length", {{3, 1, 1, std::string("\0W\0", 3)}, {1, 0, 1, "Mac"}}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine_name_from_table(name_table(c.records), 1), c.expected) << c.name;
  }
  // The record still claims 6 bytes, but only 4 of them are left in the table.
  std::string outside = name_table({{1, 0, 1, "Family"}});
  outside.resize(outside.size() - 2);
  EXPECT_EQ(engine_name_from_table(outside, 1), "") << "string past the table";
  // Ten bytes hold the 6-byte header and just 4 of the record's 12.
  EXPECT_EQ(engine_name_from_table(name_table({{1, 0, 1, "F"}}).substr(0, 10), 1), "") << "records cut";
  EXPECT_EQ(engine_name_from_table("", 1), "");
}

// The pointer refers into the list, so it is valid only while the list lives unchanged; null means
// no face has that name.
const EngineFace* find(const EngineFaceList& list, const std::string& name) {
  const auto found = std::find_if(list.faces.begin(), list.faces.end(),
                                  [&](const EngineFace& face) { return face.name == name; });
  return found == list.faces.end() ? nullptr : &*found;
}

TEST(EngineFaceListTest, ScanListsEachNamedFaceOnceWithItsFileStyleAndCollectionOffset) {
  TempFolder folder;
  fs::create_directories(folder.file("sans/deeper"));
  fs::copy_file(fixtures::kBaseFontPath, folder.file("sans/DejaVuSans.ttf"));
  // The same face under another path adds an opened file but no second face.
  fs::copy_file(fixtures::kBaseFontPath, folder.file("sans/deeper/again.ttf"));
  // The upper-case ending checks that file endings are matched without regard to case.
  fs::copy_file(kBoldFontPath, folder.file("sans/Bold.TTF"));
  const std::optional<SfntFont> serif = SfntFont::load(kSerifFontPath);
  const std::optional<SfntFont> italic = SfntFont::load(kSerifItalicFontPath);
  ASSERT_TRUE(serif && italic);
  const std::vector<uint8_t> collection = fixtures::make_collection({*serif, *italic});
  ASSERT_TRUE(fixtures::write_bytes(folder.file("serif.ttc"), collection));
  folder.touch("type1/font.pfb");
  folder.touch("broken.otf");

  const EngineFaceList list = scan_engine_faces({folder.path()});

  // Sans book, sans bold and the two serif faces make 4; the files opened are 5, counting the
  // second sans copy, the collection as one file and the broken font.
  ASSERT_EQ(list.faces.size(), 4u);
  const EngineFace* book = find(list, "DejaVu Sans Book");
  const EngineFace* bold = find(list, "DejaVu Sans Bold");
  const EngineFace* serif_book = find(list, "DejaVu Serif Book");
  const EngineFace* serif_italic = find(list, "DejaVu Serif Italic");
  ASSERT_TRUE(book && bold && serif_book && serif_italic);
  EXPECT_EQ(book->offset, 0u);
  EXPECT_EQ(book->file_size, fs::file_size(fixtures::kBaseFontPath));
  EXPECT_NE(book->code_pages & 1u, 0u) << "Latin 1";
  EXPECT_EQ(book->styles, 0u);
  EXPECT_EQ(bold->styles, kEngineFaceBold);
  EXPECT_EQ(serif_book->styles, kEngineFaceSerif);
  EXPECT_EQ(serif_italic->styles, kEngineFaceSerif | kEngineFaceItalic);
  EXPECT_EQ(serif_book->path, folder.file("serif.ttc"));
  EXPECT_EQ(serif_book->file_size, collection.size());
  // A collection starts with its own header, so even its first face lies past 0. Both faces share
  // a path, and the offset tells them apart.
  EXPECT_NE(serif_book->offset, 0u);
  EXPECT_NE(serif_italic->offset, serif_book->offset);

  EXPECT_EQ(list.files.size(), 5u) << "every font file opened, the unreadable one too, no .pfb";
  EXPECT_EQ(std::count(list.files.begin(), list.files.end(), folder.file("broken.otf")), 1);
}

TEST(EngineFaceListTest, FolderLinkLoopIsWalkedOnce) {
  TempFolder folder;
  fs::create_directories(folder.file("fonts"));
  fs::copy_file(fixtures::kBaseFontPath, folder.file("fonts/DejaVuSans.ttf"));
  // The link leads back to the folder that contains it, so a walk that trusted paths alone would
  // meet loop/loop/... and open the same font again under each one.
  fs::create_directory_symlink(folder.file("fonts"), folder.file("fonts/loop"));

  const EngineFaceList list = scan_engine_faces({folder.path()});

  ASSERT_EQ(list.faces.size(), 1u);
  EXPECT_EQ(list.files.size(), 1u);
}

TEST(EngineFaceListTest, DataReadsTakeTheLastRecordOfARepeatedTable) {
  TempFolder folder;
  std::string bytes;
  // This is the 12-byte file header: version 00010000, a count of 2 tables, and three search
  // fields left at 0.
  for (uint16_t field : {uint16_t{1}, uint16_t{0}, uint16_t{2}, uint16_t{0}, uint16_t{0}, uint16_t{0}}) {
    put_u16(bytes, field);
  }
  // The header and two 16-byte records end at 12 + 32 = 44. The two 4-byte tables therefore lie at
  // 44 and 48, inside the 8 zero bytes appended below.
  for (uint16_t table_offset : {uint16_t{44}, uint16_t{48}}) {
    bytes += "cmap";
    for (uint16_t field : {uint16_t{0}, uint16_t{0}, uint16_t{0}, table_offset, uint16_t{0}, uint16_t{4}}) {
      put_u16(bytes, field);
    }
  }
  bytes += std::string(8, '\0');
  ASSERT_TRUE(fixtures::write_bytes(folder.file("twice.ttf"), {bytes.begin(), bytes.end()}));
  EngineFace face;
  face.path = folder.file("twice.ttf");

  // The number is the tag "cmap" read as four big-endian bytes.
  const std::optional<FaceTable> table = find_face_table(face, 0x636d6170);

  ASSERT_TRUE(table);
  EXPECT_EQ(table->offset, 48u);
}

TEST(EngineFaceListTest, OnlyRegularFilesAreOpened) {
  TempFolder folder;
  fs::copy_file(fixtures::kBaseFontPath, folder.file("DejaVuSans.ttf"));
  // Opening a pipe for reading normally blocks until a writer appears, so a scan that tried it
  // would hang instead of failing.
  ASSERT_EQ(mkfifo(folder.file("pipe.ttf").c_str(), 0600), 0);

  const EngineFaceList list = scan_engine_faces({folder.path()});

  EXPECT_EQ(list.faces.size(), 1u);
  EXPECT_EQ(list.files, (std::vector<std::string>{folder.file("DejaVuSans.ttf")}));
}

TEST(EngineFaceListTest, MissingRootsAndDamagedCollectionsGiveNoFaces) {
  TempFolder folder;
  // The header promises 0x7FFFFFFF faces in a file of 16 bytes, so the count cannot be used for
  // allocation or looping before it is checked against the size.
  const std::vector<uint8_t> huge_count = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  ASSERT_TRUE(fixtures::write_bytes(folder.file("huge-count.ttc"), huge_count));
  // Here the count of 2 does fit its two offsets, but both point at 0x7F000000, far beyond the 20
  // bytes present.
  const std::vector<uint8_t> far_offsets = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 2,
                                            0x7F, 0, 0, 0, 0x7F, 0, 0, 0};
  ASSERT_TRUE(fixtures::write_bytes(folder.file("far-offsets.ttc"), far_offsets));

  EXPECT_TRUE(scan_engine_faces({folder.path(), folder.file("absent")}).faces.empty());
}

}  // namespace
}  // namespace morvent::base::engine::engine_face_list_cases
