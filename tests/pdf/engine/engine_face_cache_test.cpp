/*
 * Checks that a stored list of faces is reused only while it matches the font roots and files it
 * was made from, and that its encoding refuses damaged bytes. The load test plants a marker face
 * under a current stamp: a load that returns the marker read the cache, and one that returns real
 * names scanned the folder. A load has to come before the marker is stored, because the marker is
 * made by decoding the file which that load wrote.
 */
#include "pdf/engine/engine_face_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fixtures/font_fixtures.h"
#include "font/caches/private_cache_file.h"

namespace morvent::base::engine::engine_face_cache {
namespace {

namespace fs = std::filesystem;
using fixtures::TempFolder;

constexpr char kBoldFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::vector<std::string> names(const std::vector<EngineFace>& faces) {
  std::vector<std::string> out;
  for (const EngineFace& face : faces) out.push_back(face.name);
  return out;
}

// A font folder with one face and a cache path beside it.
class FaceCacheFixture {
 public:
  FaceCacheFixture() {
    fs::create_directories(fonts());
    fs::copy_file(fixtures::kBaseFontPath, fonts() + "/base.ttf");
  }
  std::string fonts() const { return folder_.file("fonts"); }
  // The folders above this path do not exist at first, so the first load has to create them to
  // leave a file behind.
  std::string cache() const { return folder_.file("cache/morvent/engine-faces"); }
  std::vector<EngineFace> load() const { return EngineFaceCache::load({fonts()}, cache()); }
  // Stores a list whose stamp is current and whose one face is a marker the scan never gives.
  void store_marker() const {
    // Roots and stamps are kept and only the faces are swapped, so the next load finds nothing to
    // rescan for.
    StoredEngineFaces stored = *EngineFaceCache::decode(*PrivateCacheFile::read(cache(), 1u << 24));
    stored.faces = {EngineFace{"Marker", fonts() + "/base.ttf", 0, 1, 0, 0}};
    ASSERT_TRUE(PrivateCacheFile::write(cache(), EngineFaceCache::encode(stored)));
  }

 private:
  TempFolder folder_;
};

TEST(EngineFaceCacheTest, CurrentCacheIsReadAndAChangedFolderOrFileIsScannedAgain) {
  FaceCacheFixture fixture;
  EXPECT_EQ(names(fixture.load()), std::vector<std::string>{"DejaVu Sans Book"});
  fixture.store_marker();
  EXPECT_EQ(names(fixture.load()), std::vector<std::string>{"Marker"});
  // The absent root adds no face; a different list of roots is enough to set the stored list
  // aside.
  EXPECT_EQ(names(EngineFaceCache::load({fixture.fonts(), "/absent"}, fixture.cache())),
            std::vector<std::string>{"DejaVu Sans Book"})
      << "other roots";

  fixture.store_marker();
  fs::copy_file(kBoldFontPath, fixture.fonts() + "/bold.ttf");
  // The marker list holds one face, so a count of 2 can only come from a scan that saw both files.
  EXPECT_EQ(fixture.load().size(), 2u) << "a font added";

  fixture.store_marker();
  // The folder's entries stay the same here, so only the file itself shows the change. Both files
  // now hold the bold face, which is listed once.
  fs::copy_file(kBoldFontPath, fixture.fonts() + "/base.ttf", fs::copy_options::overwrite_existing);
  EXPECT_EQ(names(fixture.load()), (std::vector<std::string>{"DejaVu Sans Bold"})) << "rewritten in place";
}

TEST(EngineFaceCacheTest, DecodeRejectsEveryDamagedEncoding) {
  const StoredEngineFaces stored{{"/fonts"},
                                 {{{"/fonts", 4096, 7}}, {{"/fonts/a.ttf", 100, 9}}},
                                 {EngineFace{"A Bold", "/fonts/a.ttf", 12, 100, 3, kEngineFaceBold}}};
  const std::string bytes = EngineFaceCache::encode(stored);
  EXPECT_EQ(EngineFaceCache::decode(bytes), stored);
  // The cuts fall at 0, 7, 14 and so on, so empty input is the first case.
  for (std::size_t size = 0; size < bytes.size(); size += 7) {
    EXPECT_FALSE(EngineFaceCache::decode(bytes.substr(0, size))) << "cut at " << size;
  }
  EXPECT_FALSE(EngineFaceCache::decode(bytes + "x")) << "trailing bytes";
  std::string other_magic = bytes;
  other_magic[0] = 'M';
  EXPECT_FALSE(EngineFaceCache::decode(other_magic));
  std::string changed = bytes;
  // Length and magic stay intact, so the refusal has to come from a check of the contents.
  changed.back() ^= 0x01;
  EXPECT_FALSE(EngineFaceCache::decode(changed)) << "a changed payload byte";
}

}  // namespace
}  // namespace morvent::base::engine::engine_face_cache
