/*
 * Checks the font callbacks given to the engine: finding a face by request or by exact name, and
 * handing out its name and file data. The callbacks run over a small temporary font folder, and
 * each face handle they return is passed back to ask for its name or bytes. Name and data calls
 * report the size needed, so a caller can ask first and then fetch with a buffer that is large
 * enough.
 */
#include "pdf/engine/system_font_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "fixtures/font_fixtures.h"
#include "pdf/engine/engine_face_list.h"

namespace morvent::base::engine::system_font_info {
namespace {

namespace fs = std::filesystem;
using fixtures::SfntFont;
using fixtures::TempFolder;

constexpr char kBoldFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr char kSerifFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
constexpr unsigned int kHeadTag = 0x68656164;

// Reads a big-endian number without a bounds check, so both bytes have to lie inside the data.
uint16_t u16(const std::vector<uint8_t>& bytes, std::size_t at) {
  return static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

// Gives every family-name record (name id 1) the text `family`, no longer than the old one.
bool rename_family(SfntFont& font, const std::string& family) {
  const std::vector<uint8_t>& bytes = font.bytes();
  // Zero can mean "not found" because offset 0 is the font's header and never a table.
  std::size_t table = 0;
  for (std::size_t i = 0, count = u16(bytes, 4); i < count; ++i) {
    // Table records of 16 bytes follow the 12-byte header: the tag comes first, and the 4-byte
    // offset at +8 is read as two halves.
    const std::size_t record = 12 + 16 * i;
    if (std::string(bytes.begin() + record, bytes.begin() + record + 4) == "name") {
      table = (std::size_t{u16(bytes, record + 8)} << 16) | u16(bytes, record + 10);
    }
  }
  if (table == 0) return false;
  const std::size_t strings = u16(bytes, table + 4);
  bool renamed = false;
  for (std::size_t i = 0, count = u16(bytes, table + 2); i < count; ++i) {
    // Counted from the start of the name table, as the font's setter expects; reads from the whole
    // file add the table's offset.
    const std::size_t record = 6 + 12 * i;
    const uint16_t platform = u16(bytes, table + record);
    if (u16(bytes, table + record + 6) != 1 || (platform != 1 && platform != 3)) continue;
    std::string text = family;
    if (platform == 3) {
      text.clear();
      // Windows names are UTF-16, so each ASCII character gets a zero byte in front.
      for (char c : family) text += {'\0', c};
    }
    // New text is written over the old and cannot grow: "Arial" needs 5 bytes in a Mac record and
    // 10 in a Windows one. A false result can leave earlier records already renamed.
    if (text.size() > u16(bytes, table + record + 8)) return false;
    const std::size_t at = strings + u16(bytes, table + record + 10);
    // An odd length is padded with its last character, so "Arial" is written as "Ariall" while the
    // stored length stays 5. The family must not be empty, since its last character is used.
    text.resize(text.size() + text.size() % 2, text.back());  // written two bytes at a time
    for (std::size_t k = 0; k < text.size(); k += 2) {
      font.set_u16("name", at + k, static_cast<uint16_t>((uint8_t(text[k]) << 8) | uint8_t(text[k + 1])));
    }
    font.set_u16("name", record + 8, static_cast<uint16_t>(platform == 3 ? 2 * family.size() : family.size()));
    renamed = true;
  }
  return renamed;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Our font info over a folder of "Arial Bold" (a renamed bold face), "DejaVu Sans Book" and a
// collection of two serif faces; its face list cached beside the folder.
class SystemFontInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::optional<SfntFont> bold = SfntFont::load(kBoldFontPath);
    std::optional<SfntFont> serif = SfntFont::load(kSerifFontPath);
    ASSERT_TRUE(bold && serif);
    // Only the family changes. The style "Bold" is left alone, which is how the face comes to be
    // called "Arial Bold".
    ASSERT_TRUE(rename_family(*bold, "Arial"));
    fs::create_directories(folder_.file("fonts"));
    ASSERT_TRUE(bold->write(folder_.file("fonts/arial-bold.ttf")));
    fs::copy_file(fixtures::kBaseFontPath, folder_.file("fonts/sans.ttf"));
    ASSERT_TRUE(fixtures::write_bytes(folder_.file("fonts/serif.ttc"), fixtures::make_collection({*serif, *serif})));
    // Has to be set before the font info is made, so that its face list is cached in the temporary
    // folder and not in the user's own cache.
    setenv("XDG_CACHE_HOME", folder_.file("cache").c_str(), 1);
    info_.reset(new_system_font_info({folder_.file("fonts")}));
  }
  void TearDown() override {
    info_.reset();
    if (saved_cache_home_) {
      setenv("XDG_CACHE_HOME", saved_cache_home_->c_str(), 1);
    } else {
      // A variable that was unset before is removed again, as an empty value is not the same as
      // none.
      unsetenv("XDG_CACHE_HOME");
    }
  }

  // The italic flag is fixed at 0 and the character set at ANSI, so tests vary only name, weight
  // and pitch.
  void* map(const char* face, int weight = 400, int pitch = 0) {
    return info_->MapFont(info_.get(), weight, 0, kFxFontAnsiCharset, pitch, face, nullptr);
  }
  std::string name(void* font) {
    char buffer[64] = {};
    return font && info_->GetFaceName(info_.get(), font, buffer, sizeof buffer) > 0 ? buffer : "(none)";
  }
  // A null buffer of length 0 asks for the size without copying anything.
  unsigned long size(void* font, unsigned int table) {
    return info_->GetFontData(info_.get(), font, table, nullptr, 0);
  }

  // The info is freed through its own callback, not with delete.
  struct Release {
    void operator()(FPDF_SYSFONTINFO* info) const { info->Release(info); }
  };
  TempFolder folder_;
  // Initialised when the fixture is constructed, before set-up changes the variable.
  std::optional<std::string> saved_cache_home_ =
      getenv("XDG_CACHE_HOME") ? std::optional<std::string>(getenv("XDG_CACHE_HOME")) : std::nullopt;
  std::unique_ptr<FPDF_SYSFONTINFO, Release> info_;
};

// Standard names are looked up under their Windows counterparts, Helvetica as Arial and Courier as
// Courier New. Plain Helvetica finds nothing because the only Arial face here is the bold one, and
// Garamond has neither a counterpart nor a face in the folder.
TEST_F(SystemFontInfoTest, LatinRequestsNoFaceNameContainsGetTheDefaultsAnswer) {
  EXPECT_EQ(name(map("Helvetica-Bold", 700)), "Arial Bold") << "the standard font's Windows face";
  EXPECT_EQ(name(map("Helvetica")), "(none)") << "no face named Arial";
  EXPECT_EQ(name(map("Courier", 400, kFxFontFixedPitch)), "(none)") << "no face named Courier New";
  EXPECT_EQ(name(map("Garamond", 400, kFxFontRoman)), "(none)");
  EXPECT_EQ(name(info_->GetFont(info_.get(), "DejaVu Serif Book")), "DejaVu Serif Book");
  EXPECT_EQ(info_->GetFont(info_.get(), "DejaVu Serif"), nullptr) << "face names match exactly";
}

TEST_F(SystemFontInfoTest, FontDataIsTheWholeFileTheCollectionOrOneTable) {
  void* sans = info_->GetFont(info_.get(), "DejaVu Sans Book");
  void* serif = info_->GetFont(info_.get(), "DejaVu Serif Book");
  ASSERT_TRUE(sans && serif);
  const std::string sans_bytes = file_bytes(folder_.file("fonts/sans.ttf"));
  // Table 0 stands for the whole file, and the collection tag for the whole collection; each face
  // answers to just one of the two.
  EXPECT_EQ(size(sans, 0), sans_bytes.size());
  EXPECT_EQ(size(sans, kCollectionTag), 0u);
  EXPECT_EQ(size(serif, 0), 0u) << "a collection face is read as its collection";
  EXPECT_EQ(size(serif, kCollectionTag), fs::file_size(folder_.file("fonts/serif.ttc")));
  // A head table has a fixed length of 54 bytes.
  EXPECT_EQ(size(sans, kHeadTag), 54u);
  EXPECT_EQ(size(sans, 0x6e6f6e65), 0u) << "absent table";

  std::string read(sans_bytes.size(), '\0');
  EXPECT_EQ(info_->GetFontData(info_.get(), sans, 0, reinterpret_cast<unsigned char*>(read.data()), 10), sans_bytes.size())
      << "a short buffer gets the size needed";
  EXPECT_EQ(info_->GetFontData(info_.get(), sans, 0, reinterpret_cast<unsigned char*>(read.data()), read.size()),
            sans_bytes.size());
  EXPECT_EQ(read, sans_bytes);

  char short_name[4] = {};
  // "DejaVu Sans Book" has 16 characters, and the terminating zero makes 17.
  EXPECT_EQ(info_->GetFaceName(info_.get(), sans, short_name, sizeof short_name), 17u);
  EXPECT_EQ(short_name[0], '\0') << "nothing written to a short buffer";
}

TEST_F(SystemFontInfoTest, AFaceWhoseFileVanishedHasNoData) {
  void* sans = info_->GetFont(info_.get(), "DejaVu Sans Book");
  ASSERT_NE(sans, nullptr);
  // The face was handed out before its file went away, so the handle is still good, but each data
  // request now has to come back with 0.
  fs::remove(folder_.file("fonts/sans.ttf"));
  EXPECT_EQ(size(sans, 0), 0u);
  EXPECT_EQ(size(sans, kHeadTag), 0u);
  unsigned char buffer[64];
  EXPECT_EQ(info_->GetFontData(info_.get(), sans, kHeadTag, buffer, sizeof buffer), 0u);
}

}  // namespace
}  // namespace morvent::base::engine::system_font_info
