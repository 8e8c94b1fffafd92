/*
 * Checks glyph coverage readings that are kept on disk from one process to the next. Each
 * GlyphCoverageDiskCache object stands for one process: readings go in through add, reach the file
 * through save, and are found again by file stamp and face index. The tests fill a file with one
 * object, change a font or the cache file, and open a second object on the same path. Results are
 * checked through find and also by decoding the file directly. The last two tests cover the size
 * bounds and several writers at once.
 */
#include "font/caches/glyph_coverage_disk_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "fixtures/cache_file_bytes.h"
#include "fixtures/font_fixtures.h"
#include "font/caches/private_cache_file.h"

namespace morvent::base {
namespace {

namespace fs = std::filesystem;
using fixtures::SfntFont;
using fixtures::TempFolder;
using nimbel::common::FontInfo;

// A collection holds several faces in one file, which lets the tests tell faces apart that share a
// path and a stamp.
constexpr char kCjkCollectionPath[] = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Sets just the path and the index and leaves the other fields at their defaults, which is enough
// for the readings made here.
FontInfo face_of(const std::string& path, int32_t face_index) {
  FontInfo face;
  face.path = path;
  face.face_index = face_index;
  return face;
}

FontSourceEntry stamp_of(const std::string& path) {
  const std::optional<FontSourceEntry> entry = FontSourceStamps::entry(path);
  // Records the failure and goes on with an empty entry, so that a font that is not installed does
  // not lead to reading an empty optional.
  EXPECT_TRUE(entry) << path;
  return entry.value_or(FontSourceEntry{});
}

// Reads the face as the process cache does and keeps the reading in `cache`.
std::shared_ptr<const FaceCoverage> read_and_add(GlyphCoverageDiskCache& cache, const FontInfo& face) {
  // The stamp is taken before the reading. If the file changed in between, the entry would carry
  // the old stamp and no longer match, whereas the other order could tie an old reading to the new
  // file.
  const FontSourceEntry stamp = stamp_of(face.path);
  std::optional<FaceCoverage> read = FaceCoverage::read(face);
  EXPECT_TRUE(read) << face.path;
  // The pointer is set even when the reading failed, so callers can use it without a check; the
  // EXPECT above has already marked the test as failed.
  auto coverage = std::make_shared<const FaceCoverage>(read.value_or(FaceCoverage{}));
  cache.add(stamp, face.face_index, coverage);
  return coverage;
}

// Decodes the file without going through the cache object. A file that cannot be decoded gives an
// empty list, so the size checks in the tests fail on it.
std::vector<StoredFaceCoverage> stored_faces(const std::string& path) {
  return GlyphCoverageCodec::decode(fixtures::read_file_text(path)).value_or(std::vector<StoredFaceCoverage>{});
}

// A font folder and a cache path in the layout of the user's cache folder.
class DiskCacheFixture {
 public:
  DiskCacheFixture() {
    fs::create_directories(folder_.file("fonts"));
    fs::copy_file(fixtures::kBaseFontPath, font("plain.ttf"));
    SfntFont symbol = *SfntFont::load(fixtures::kBaseFontPath);
    // EXPECT is needed here, since ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(symbol.make_symbol_cmap());
    EXPECT_TRUE(symbol.write(font("symbol.ttf")));
  }
  std::string font(const std::string& name) const { return folder_.file("fonts/" + name); }
  std::string cache_path() const { return folder_.file("cache/morvent/glyph-coverage"); }

  // A first process's cache that has read and saved the plain and the symbol face.
  void save_both() const {
    // The object is gone when the function returns, so later lookups in a new object can only be
    // answered from the file.
    GlyphCoverageDiskCache first(cache_path());
    read_and_add(first, face_of(font("plain.ttf"), 0));
    read_and_add(first, face_of(font("symbol.ttf"), 0));
    EXPECT_TRUE(first.save());
  }

 private:
  TempFolder folder_;
};

TEST(GlyphCoverageDiskCacheTest, ALaterProcessFindsTheReadingsAndMergesItsOwn) {
  DiskCacheFixture fixture;
  // Made before the file exists: the file is read at the first lookup, not before.
  GlyphCoverageDiskCache second(fixture.cache_path());
  {
    GlyphCoverageDiskCache first(fixture.cache_path());
    // With nothing added, save returns false and creates no file. The tests that want a file
    // rewritten therefore add a face first.
    EXPECT_FALSE(first.save()) << "nothing was added";
    EXPECT_FALSE(fs::exists(fixture.cache_path()));
    read_and_add(first, face_of(fixture.font("plain.ttf"), 0));
    read_and_add(first, face_of(fixture.font("symbol.ttf"), 0));
    read_and_add(first, face_of(kCjkCollectionPath, 2));
    ASSERT_TRUE(first.save());
    EXPECT_FALSE(first.save()) << "saved faces were written again";
  }
  struct stat status {};
  ASSERT_EQ(::stat(fixture.cache_path().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  struct Case {
    const char* name;
    FontInfo face;
  };
  const Case cases[] = {
      {"plain", face_of(fixture.font("plain.ttf"), 0)},
      // Its Latin answers come from the symbol map, not from the ranges.
      {"symbol map", face_of(fixture.font("symbol.ttf"), 0)},
      {"collection face", face_of(kCjkCollectionPath, 2)},
  };
  for (const Case& c : cases) {
    const std::shared_ptr<const FaceCoverage> stored = second.find(stamp_of(c.face.path), c.face.face_index);
    ASSERT_TRUE(stored) << c.name;
    // Compared with a new reading of the font, so the stored form has to keep the symbol map's
    // answers as well as the ranges.
    EXPECT_EQ(*stored, *FaceCoverage::read(c.face)) << c.name;
  }
  // The stamp is the same as for the stored face 2, so the index must be part of the lookup.
  EXPECT_FALSE(second.find(stamp_of(kCjkCollectionPath), 1)) << "another face of the collection";

  read_and_add(second, face_of(kCjkCollectionPath, 1));
  ASSERT_TRUE(second.save());
  const std::vector<StoredFaceCoverage> merged = stored_faces(fixture.cache_path());
  // Three faces come from the first object's file and one from this object: saving merges and does
  // not overwrite.
  ASSERT_EQ(merged.size(), 4u);
  EXPECT_EQ(merged[0].file.path, kCjkCollectionPath) << "this process's faces come first";
  EXPECT_EQ(merged[0].face_index, 1);
}

TEST(GlyphCoverageDiskCacheTest, AChangedFontFileIsReadAgainAndDroppedFromTheFile) {
  struct Case {
    const char* name;
    void (*change)(const std::string& font_path);
  };
  const Case cases[] = {
      {"rewritten with another size", [](const std::string& p) { fs::copy_file(
           "/usr/share/fonts/truetype/tlwg/Loma.ttf", p, fs::copy_options::overwrite_existing); }},
      {"same bytes, later modification time", [](const std::string& p) {
         // Leaves the access time and moves the modification time ten seconds ahead. Size and
         // contents stay equal, so the time alone must make the stored reading stale.
         const struct timespec later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 10, 0}};
         ::utimensat(AT_FDCWD, p.c_str(), later, 0);
       }},
      {"removed", [](const std::string& p) { fs::remove(p); }},
  };
  for (const Case& c : cases) {
    DiskCacheFixture fixture;
    fixture.save_both();
    const std::string changed = fixture.font("plain.ttf");
    c.change(changed);

    GlyphCoverageDiskCache later(fixture.cache_path());
    // A removed font has no stamp to look up, so that case skips this check and is judged by the
    // saved file below.
    if (const std::optional<FontSourceEntry> now = FontSourceStamps::entry(changed)) {
      EXPECT_FALSE(later.find(*now, 0)) << c.name << ": the stored stamp no longer describes the file";
    }
    EXPECT_TRUE(later.find(stamp_of(fixture.font("symbol.ttf")), 0)) << c.name << ": an unchanged face";

    // Gives save something to write; only then is the file rewritten and the stale face left out.
    read_and_add(later, face_of(kCjkCollectionPath, 0));
    ASSERT_TRUE(later.save()) << c.name;
    const std::vector<StoredFaceCoverage> kept = stored_faces(fixture.cache_path());
    // The symbol face and the one just added. Had the changed font been carried over there would
    // be three.
    EXPECT_EQ(kept.size(), 2u) << c.name;
    for (const StoredFaceCoverage& face : kept) EXPECT_NE(face.file.path, changed) << c.name;
  }
}

TEST(GlyphCoverageDiskCacheTest, ADamagedOrForeignFileIsIgnoredAndReplaced) {
  struct Case {
    const char* name;
    void (*damage)(const std::string& path);
  };
  const Case cases[] = {
      {"empty", [](const std::string& p) { fixtures::write_file_text(p, ""); }},
      {"truncated", [](const std::string& p) { fixtures::write_file_text(p, fixtures::read_file_text(p).substr(0, fixtures::read_file_text(p).size() - 1)); }},
      {"payload byte flipped", [](const std::string& p) {
         std::string bytes = fixtures::read_file_text(p);
         // One flipped bit always alters the byte and leaves the file's length as it was.
         bytes[bytes.size() - 70] ^= 0x10;
         fixtures::write_file_text(p, bytes);
       }},
      {"other version", [](const std::string& p) {
         std::string bytes = fixtures::read_file_text(p);
         // The first byte after the magic belongs to the version; the magic before it stays valid.
         bytes[fixtures::kCacheMagicBytes] = 9;
         fixtures::write_file_text(p, bytes);
       }},
      {"catalogue magic", [](const std::string& p) {
         std::string bytes = fixtures::read_file_text(p);
         // Only the magic is exchanged for the font catalogue's, so the payload is still a
         // coverage payload under another kind's name.
         bytes.replace(0, fixtures::kCacheMagicBytes, "morvent font catalogue\n");
         fixtures::write_file_text(p, bytes);
       }},
      {"others may write", [](const std::string& p) { ::chmod(p.c_str(), 0666); }},
      {"oversized", [](const std::string& p) {
         fixtures::write_file_text(p, fixtures::read_file_text(p) + std::string(GlyphCoverageCodec::kMaxBytes, '\0'));
       }},
      // With a valid checksum: the first list's range count (after the count of lists) is far
      // beyond the bytes left, and must be refused before it is allocated.
      {"forged range count", [](const std::string& p) {
         std::string bytes = fixtures::read_file_text(p);
         // The extra 4 steps over the count of lists. Four bytes of 0xF0 make 4,042,322,160 ranges
         // in either byte order.
         for (std::size_t i = 0; i < 4; ++i) bytes[fixtures::kCachePayloadOffset + 4 + i] = static_cast<char>(0xF0);
         fixtures::write_file_text(p, fixtures::with_valid_cache_crc(bytes));
       }},
      // One empty list of ranges; the face names a second one.
      {"forged ranges index", [](const std::string& p) {
         const FontSourceEntry file = *FontSourceStamps::entry(fixtures::kBaseFontPath);
         std::string bytes = GlyphCoverageCodec::encode({{file, 0, std::make_shared<const FaceCoverage>()}});
         // The first two fours are the count of lists and the empty list's range count. The path
         // is the only part of varying length before the index, so its size is added; the rest are
         // fixed fields. A change to the stored layout has to be followed here.
         const std::size_t index_offset = fixtures::kCachePayloadOffset + 4 + 4 + 4 + 4 + file.path.size() + 8 + 8 + 4;
         // With a single list the index must be 0. Any other value means the offset no longer
         // points at it.
         ASSERT_EQ(bytes[index_offset], 0);
         bytes[index_offset] = 1;
         fixtures::write_file_text(p, fixtures::with_valid_cache_crc(bytes));
       }},
      {"ranges out of order", [](const std::string& p) {
         const FontSourceEntry file = *FontSourceStamps::entry(fixtures::kBaseFontPath);
         // The range from 0x40 comes before the one from 0x20. The encoder computes the checksum
         // over just these bytes, so the order is the only thing to object to.
         auto coverage = std::make_shared<const FaceCoverage>(FaceCoverage::Ranges{{0x40, 0x50}, {0x20, 0x30}},
                                                              FaceCoverage::SymbolAreaAnswers{});
         fixtures::write_file_text(p, GlyphCoverageCodec::encode({{file, 0, coverage}}));
       }},
  };
  for (const Case& c : cases) {
    DiskCacheFixture fixture;
    fixture.save_both();
    c.damage(fixture.cache_path());
    GlyphCoverageDiskCache later(fixture.cache_path());
    EXPECT_FALSE(later.find(stamp_of(fixture.font("symbol.ttf")), 0)) << c.name;
    // The forged index and the unordered ranges are stored under this font and not under the
    // fixture's. Looking up only the symbol face would find nothing there even if the decoder
    // accepted the file.
    EXPECT_FALSE(later.find(*FontSourceStamps::entry(fixtures::kBaseFontPath), 0)) << c.name;

    read_and_add(later, face_of(fixture.font("plain.ttf"), 0));
    ASSERT_TRUE(later.save()) << c.name;
    // Reads through the private file check and not as plain text, so a file that kept the 0666
    // permissions would fail here.
    const std::optional<std::string> bytes = PrivateCacheFile::read(fixture.cache_path(), GlyphCoverageCodec::kMaxBytes);
    ASSERT_TRUE(bytes) << c.name << ": not replaced by a private file";
    const std::optional<std::vector<StoredFaceCoverage>> replaced = GlyphCoverageCodec::decode(*bytes);
    ASSERT_TRUE(replaced) << c.name;
    // Only the face just added: nothing from the two faces saved earlier is carried over from a
    // refused file.
    EXPECT_EQ(replaced->size(), 1u) << c.name;
  }
}

TEST(GlyphCoverageDiskCacheTest, TheFileKeepsWithinItsFaceAndByteBounds) {
  TempFolder folder;
  const std::string cache_path = folder.file("morvent/glyph-coverage");
  const FontSourceEntry file = stamp_of(fixtures::kBaseFontPath);
  const auto small = std::make_shared<const FaceCoverage>(FaceCoverage::Ranges{{0x20, 0x7E}},
                                                          FaceCoverage::SymbolAreaAnswers{});
  {
    GlyphCoverageDiskCache cache(cache_path);
    // All the faces share one file and one coverage object and differ only in the index, which is
    // enough to make them separate entries.
    for (uint32_t index = 0; index < GlyphCoverageCodec::kMaxFaces + 10; ++index) {
      cache.add(file, static_cast<int32_t>(index), small);
    }
    ASSERT_TRUE(cache.save());
    EXPECT_EQ(stored_faces(cache_path).size(), GlyphCoverageCodec::kMaxFaces);
  }
  {
    // A full file and one new face: the new face is kept, the file grows no further.
    GlyphCoverageDiskCache cache(cache_path);
    // The first block used indexes up to kMaxFaces + 9, so this one is new and cannot simply
    // replace a stored face.
    const int32_t newest = GlyphCoverageCodec::kMaxFaces + 20;
    cache.add(file, newest, small);
    ASSERT_TRUE(cache.save());
    const std::vector<StoredFaceCoverage> kept = stored_faces(cache_path);
    // The count stays at the bound, so a stored face has to make way for the new one.
    EXPECT_EQ(kept.size(), GlyphCoverageCodec::kMaxFaces);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front().face_index, newest);
  }

  // 100,000 ranges take 800,000 bytes, so with the path and fixed fields a face takes a little
  // over 800 kB and 5 fit in the 4 MiB - 4 kB the faces may take.
  const std::string large_path = folder.file("morvent/large-coverage");
  GlyphCoverageDiskCache cache(large_path);
  for (int32_t index = 0; index < 8; ++index) {
    FaceCoverage::Ranges many;
    // Each range covers two code points and leaves a gap of two, so neighbours cannot be joined:
    // face 0 has 0-1, 4-5, 8-9. Adding the index shifts the list, so face 7 starts at 28-29 and no
    // two faces have equal lists that could be stored once. The highest end is 4 * 100,006 + 1 =
    // 400,025, within the Unicode range.
    for (uint32_t i = 0; i < 100000; ++i) many.emplace_back(4 * (i + index), 4 * (i + index) + 1);
    cache.add(file, index, std::make_shared<const FaceCoverage>(std::move(many), FaceCoverage::SymbolAreaAnswers{}));
  }
  // Going over the byte bound is not a failure: save leaves out three of the eight faces and still
  // reports that it wrote the file.
  ASSERT_TRUE(cache.save());
  EXPECT_LE(fs::file_size(large_path), GlyphCoverageCodec::kMaxBytes);
  const std::vector<StoredFaceCoverage> kept = stored_faces(large_path);
  ASSERT_EQ(kept.size(), 5u);
  EXPECT_EQ(kept.front().face_index, 7) << "the last added face comes first";
}

// Processes save over one another while others read: every file seen is whole.
TEST(GlyphCoverageDiskCacheTest, ConcurrentSavesNeverLeaveATornFile) {
  TempFolder folder;
  const std::string cache_path = folder.file("morvent/glyph-coverage");
  const FontSourceEntry file = stamp_of(fixtures::kBaseFontPath);
  const auto coverage = std::make_shared<const FaceCoverage>(*FaceCoverage::read(face_of(fixtures::kBaseFontPath, 0)));
  constexpr int kWriters = 6;
  constexpr int kRounds = 15;
  std::atomic<bool> writing{true};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (writing.load()) {
      const std::optional<std::string> bytes = PrivateCacheFile::read(cache_path, GlyphCoverageCodec::kMaxBytes);
      // A read that yields nothing, as before the first save, is not counted. Only bytes that were
      // read and cannot be decoded are torn.
      if (bytes && !GlyphCoverageCodec::decode(*bytes)) ++torn;
    }
  });
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int round = 0; round < kRounds; ++round) {
        // A new object in every round starts without earlier readings, as a newly started process
        // would.
        GlyphCoverageDiskCache process(cache_path);
        // Gives each save an index of its own: writer 2 in round 3 adds 2 * 15 + 3 = 33, and all
        // of them together cover 0 to 89.
        process.add(file, w * kRounds + round, coverage);
        process.save();
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  // Cleared after the writers are joined, so the reader runs alongside all the saves, and before
  // the reader is joined, since its loop would otherwise not end.
  writing = false;
  reader.join();
  EXPECT_EQ(torn.load(), 0);
  // Asks only for some faces and not for all 90, because this test is about whole files and not
  // about every writer's face being kept.
  EXPECT_FALSE(stored_faces(cache_path).empty());
}

}  // namespace
}  // namespace morvent::base
