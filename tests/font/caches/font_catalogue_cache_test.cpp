/*
 * Checks a font catalogue that is scanned once, kept in a private file and reused until that file
 * or the font folder changes. Each test builds its own CatalogueFixture, whose source counts
 * scans, so the count shows whether a load was answered from the file or from the folder. The
 * usual path is to load, disturb the cache or the fonts, load again, and compare both the count
 * and the faces. The forged length test skips the fixture and hands altered bytes straight to the
 * codec.
 */
#include "font/caches/font_catalogue_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "fixtures/cache_file_bytes.h"
#include "fixtures/font_fixtures.h"
#include "font/font_file_enumerator.h"
#include "font/font_header_metrics.h"

namespace morvent::base {
namespace {

namespace fs = std::filesystem;
using fixtures::SfntFont;
using fixtures::TempFolder;
using nimbel::common::FontInfo;

constexpr char kSecondFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

// Uses EXPECT for every group, so one differing field does not hide the others. Fields joined by
// std::tie fail together as one comparison.
void expect_same_face(const FontInfo& a, const FontInfo& b) {
  EXPECT_EQ(a.family, b.family);
  EXPECT_EQ(a.normalized_family, b.normalized_family);
  EXPECT_EQ(a.postscript_name, b.postscript_name);
  EXPECT_EQ(a.path, b.path);
  EXPECT_EQ(a.face_index, b.face_index);
  EXPECT_EQ(std::tie(a.bold, a.italic, a.symbol, a.truetype, a.fixed_pitch),
            std::tie(b.bold, b.italic, b.symbol, b.truetype, b.fixed_pitch));
  EXPECT_EQ(std::tie(a.first_code_point, a.last_code_point), std::tie(b.first_code_point, b.last_code_point));
  EXPECT_EQ(std::tie(a.ascent_72, a.descent_72, a.line_gap_72), std::tie(b.ascent_72, b.descent_72, b.line_gap_72));
  EXPECT_EQ(a.language, b.language);
  EXPECT_EQ(std::tie(a.weight_class, a.width_class, a.units_per_em),
            std::tie(b.weight_class, b.width_class, b.units_per_em));
  EXPECT_EQ(a.panose, b.panose);
  EXPECT_EQ(a.unicode_ranges, b.unicode_ranges);
  EXPECT_EQ(a.codepage_ranges, b.codepage_ranges);
}

// A font folder with one face, a cache path beside it, and a source that counts its scans.
class CatalogueFixture {
 public:
  CatalogueFixture() {
    fs::create_directories(fonts_folder());
    add_font(fixtures::kBaseFontPath, "base.ttf");
  }
  std::string fonts_folder() const { return folder_.file("fonts"); }
  // The cache lies beside the fonts folder and not in it, so writing the cache does not alter the
  // folder being scanned.
  std::string cache_path() const { return folder_.file("cache/morvent/font-catalogue"); }
  void add_font(const std::string& from, const std::string& name) const {
    // The name may hold a subfolder, as in "more/second.ttf", but copy_file creates no folders, so
    // the caller has to make it first.
    fs::copy_file(from, fonts_folder() + "/" + name, fs::copy_options::overwrite_existing);
  }
  FontCatalogueSource source() {
    // The lambda captures this, so a source must not outlive its fixture. load() passes it as a
    // temporary that is gone when the call ends.
    return {cache_path(), {fonts_folder()}, [this] {
              ++scans_;
              std::vector<std::string> files;
              FontFileEnumerator::scan_directory(fonts_folder(), files);
              return files;
            }};
  }
  std::vector<FontInfo> load() { return FontCatalogueCache::load(source()); }
  int scans() const { return scans_; }

 private:
  TempFolder folder_;
  int scans_ = 0;
};

TEST(FontCatalogueCacheTest, SecondLoadReadsTheOwnerOnlyCacheWithHeaderMetrics) {
  CatalogueFixture fixture;
  const std::vector<FontInfo> scanned = fixture.load();
  ASSERT_EQ(scanned.size(), 1u);
  // Kept from the scan so that the values restored from the file can be compared with them further
  // down.
  const std::optional<HeaderMetrics> header =
      find_cached_header_metrics(scanned[0].path, scanned[0].face_index);
  ASSERT_TRUE(header);

  struct stat file_status {}, folder_status {};
  ASSERT_EQ(::stat(fixture.cache_path().c_str(), &file_status), 0);
  ASSERT_EQ(::stat(fs::path(fixture.cache_path()).parent_path().c_str(), &folder_status), 0);
  // The mask drops the file type bits and leaves the permissions: 0600 is read and write for the
  // owner, and 0700 on the folder adds the search right a folder needs.
  EXPECT_EQ(file_status.st_mode & 0777, 0600u);
  EXPECT_EQ(folder_status.st_mode & 0777, 0700u);

  // Without this the lookup below could be answered by metrics the first scan left in memory, and
  // the test would say nothing about the file.
  clear_header_cache();
  const std::vector<FontInfo> cached = fixture.load();
  // Still 1 after two loads: the second one did not call the scan function.
  EXPECT_EQ(fixture.scans(), 1);
  ASSERT_EQ(cached.size(), 1u);
  expect_same_face(cached[0], scanned[0]);
  const std::optional<HeaderMetrics> remembered =
      find_cached_header_metrics(cached[0].path, cached[0].face_index);
  ASSERT_TRUE(remembered);
  EXPECT_EQ(std::tie(remembered->units_per_em, remembered->hhea_ascent_72, remembered->win_descent_72),
            std::tie(header->units_per_em, header->hhea_ascent_72, header->win_descent_72));
}

TEST(FontCatalogueCacheTest, DamagedOrForeignCacheIsScannedAgainAndReplaced) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to a plain function pointer, so a case works only on the
    // path it is given.
    void (*damage)(const std::string& path);
  };
  const Case cases[] = {
      {"empty", [](const std::string& p) { fixtures::write_file_text(p, ""); }},
      {"truncated", [](const std::string& p) { fixtures::write_file_text(p, fixtures::read_file_text(p).substr(0, fixtures::read_file_text(p).size() / 2)); }},
      {"header only", [](const std::string& p) { fixtures::write_file_text(p, fixtures::read_file_text(p).substr(0, fixtures::kCachePayloadOffset)); }},
      {"payload byte flipped", [](const std::string& p) {
         std::string bytes = fixtures::read_file_text(p);
         // XOR with a nonzero mask changes the byte whatever its value was, for example 0x01
         // becomes 0x41. The length stays the same.
         bytes[bytes.size() - 3] ^= 0x40;
         fixtures::write_file_text(p, bytes);
       }},
      {"other magic", [](const std::string& p) {
         std::string bytes = fixtures::read_file_text(p);
         // The magic starts with a small m, so the capital differs in a single bit and the rest of
         // the file stays as it was.
         bytes[0] = 'M';
         fixtures::write_file_text(p, bytes);
       }},
      {"other version", [](const std::string& p) {
         std::string bytes = fixtures::read_file_text(p);
         // The version follows directly after the magic, so the magic's length is also the
         // version's index.
         bytes[fixtures::kCacheMagicBytes] = 9;
         fixtures::write_file_text(p, bytes);
       }},
      {"oversized", [](const std::string& p) {
         // The old contents plus kMaxBytes zeros exceed the limit by exactly the old size, with
         // the valid file still at the front.
         fixtures::write_file_text(p, fixtures::read_file_text(p) + std::string(FontCatalogueCodec::kMaxBytes, '\0'));
       }},
      {"faces out of order", [](const std::string& p) {
         // Goes through read and write so that the file is well formed in every other respect. The
         // fixture has one face A, so the list becomes A, A: a repeated face counts as out of
         // order too.
         std::optional<StoredCatalogue> stored = FontCatalogueCache::read(p);
         if (!stored) return;
         stored->faces.push_back(stored->faces.front());
         FontCatalogueCache::write(p, *stored);
       }},
      {"others may write", [](const std::string& p) { ::chmod(p.c_str(), 0666); }},
      {"a link", [](const std::string& p) {
         // The link leads to the intact bytes, so the refusal can only come from the path being a
         // link.
         const std::string target = p + ".target";
         fs::rename(p, target);
         fs::create_symlink(target, p);
       }},
  };
  for (const Case& c : cases) {
    // A new fixture for each case starts the count at 0: the first load makes it 1, and the load
    // after the damage must make it 2.
    CatalogueFixture fixture;
    const std::vector<FontInfo> scanned = fixture.load();
    c.damage(fixture.cache_path());
    const std::vector<FontInfo> reloaded = fixture.load();
    EXPECT_EQ(fixture.scans(), 2) << c.name;
    ASSERT_EQ(reloaded.size(), scanned.size()) << c.name;
    expect_same_face(reloaded[0], scanned[0]);
    // The link itself has to give way to a regular file; writing through it would leave the link
    // in place.
    EXPECT_FALSE(fs::is_symlink(fixture.cache_path())) << c.name;
    EXPECT_TRUE(FontCatalogueCache::read(fixture.cache_path())) << c.name << ": not replaced";
  }
}

// A file with a valid checksum and impossible list lengths: refused before anything is allocated.
TEST(FontCatalogueCacheTest, ForgedListLengthsWithValidChecksumAreRefused) {
  StoredCatalogue catalogue;
  catalogue.stamp.folders.push_back({"/fonts", 0, 1});
  std::string bytes = FontCatalogueCodec::encode(catalogue);
  // Shows that the bytes decode before they are altered, so the refusal below is due to the length
  // alone.
  ASSERT_TRUE(FontCatalogueCodec::decode(bytes));
  // The folder list's length is the payload's first word.
  for (std::size_t i = 0; i < 4; ++i) bytes[fixtures::kCachePayloadOffset + i] = static_cast<char>(0xFF);
  // Four bytes of 0xFF read as 4,294,967,295 in either byte order. The checksum is computed anew,
  // otherwise the decoder could refuse the file for that and the length would go untested.
  EXPECT_FALSE(FontCatalogueCodec::decode(fixtures::with_valid_cache_crc(bytes)));
}

TEST(FontCatalogueCacheTest, ChangedFontFolderIsScannedAgain) {
  struct Case {
    const char* name;
    void (*change)(CatalogueFixture& fixture);
    std::size_t faces;
    char family_initial;  // of the first face, 0 when not checked
  };
  const Case cases[] = {
      {"font added", [](CatalogueFixture& f) { f.add_font(kSecondFontPath, "second.ttf"); }, 2, 0},
      {"font added in a new folder", [](CatalogueFixture& f) {
         fs::create_directories(f.fonts_folder() + "/more");
         f.add_font(kSecondFontPath, "more/second.ttf");
       }, 2, 0},
      {"font removed", [](CatalogueFixture& f) { fs::remove(f.fonts_folder() + "/base.ttf"); }, 0, 0},
      {"font rewritten in place", [](CatalogueFixture& f) {
         const std::string path = f.fonts_folder() + "/base.ttf";
         SfntFont font = *SfntFont::load(path);
         // A failing ASSERT inside the lambda returns from the lambda only; the loop below still
         // runs its checks for this case.
         ASSERT_TRUE(font.set_family_first_char('Q'));
         ASSERT_TRUE(font.write(path));
         // The first element is the access time, left alone, and the second the modification time.
         // Setting it ten seconds ahead makes it differ even when load and rewrite fall within one
         // tick of the file clock.
         const struct timespec later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 10, 0}};
         ::utimensat(AT_FDCWD, path.c_str(), later, 0);
       }, 1, 'Q'},
  };
  for (const Case& c : cases) {
    CatalogueFixture fixture;
    const std::vector<FontInfo> first = fixture.load();
    c.change(fixture);
    const std::vector<FontInfo> second = fixture.load();
    EXPECT_EQ(fixture.scans(), 2) << c.name;
    ASSERT_EQ(second.size(), c.faces) << c.name;
    // Only the rewritten font sets an initial, and that case expects one face, so second[0] exists
    // here.
    if (c.family_initial != 0) {
      EXPECT_EQ(second[0].family.front(), c.family_initial) << c.name;
    }
    // A third load with nothing changed must use the stored result. For the removed font this
    // means that a catalogue with no faces is stored and accepted like any other.
    fixture.load();
    EXPECT_EQ(fixture.scans(), 2) << c.name << ": the new catalogue was not kept";
  }
}

}  // namespace
}  // namespace morvent::base
