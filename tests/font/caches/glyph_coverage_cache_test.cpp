#include "font/caches/glyph_coverage_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <thread>

#include "fixtures/font_fixtures.h"
#include "font/font_scanner.h"

namespace morvent::base::glyph_coverage_cache {
namespace {

using fixtures::SfntFont;
using fixtures::TempFolder;
using nimbel::common::FontInfo;

constexpr const char* kLomaPath = "/usr/share/fonts/truetype/tlwg/Loma.ttf";
constexpr uint32_t kCyrillicZhe = 0x0416;

FontInfo first_face_of(const std::string& path) {
  std::vector<FontInfo> faces;
  EXPECT_TRUE(FontScanner::parse_font_file(path, faces)) << path;
  return faces.empty() ? FontInfo{} : faces.front();
}

bool covers(const FontInfo& face, uint32_t code_point) {
  return FontScanner::compute_glyph_coverage(face, {{code_point, 1.0f}}) >= 1.0f;
}

using Verdicts = std::vector<bool>;

// Every face asked about every code point, starting at `offset` so threads ask in different orders.
Verdicts verdicts_of(const std::vector<FontInfo>& faces, const std::vector<uint32_t>& code_points,
                     std::size_t offset) {
  const std::size_t count = faces.size() * code_points.size();
  Verdicts verdicts(count);
  for (std::size_t step = 0; step < count; ++step) {
    const std::size_t cell = (step + offset) % count;
    verdicts[cell] = covers(faces[cell / code_points.size()], code_points[cell % code_points.size()]);
  }
  return verdicts;
}

TEST(GlyphCoverageCacheTest, EightThreadsGiveTheVerdictsOfOneThread) {
  TempFolder folder;
  SfntFont symbol = *SfntFont::load(fixtures::kBaseFontPath);
  ASSERT_TRUE(symbol.make_symbol_cmap());
  ASSERT_TRUE(symbol.write(folder.file("symbol.ttf")));
  FontInfo missing = first_face_of(fixtures::kBaseFontPath);
  missing.path = folder.file("missing.ttf");
  const std::vector<FontInfo> faces = {
      first_face_of(fixtures::kBaseFontPath),
      first_face_of(kLomaPath),
      first_face_of("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"),
      first_face_of("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"),
      first_face_of(folder.file("symbol.ttf")),
      missing,
  };
  const std::vector<uint32_t> code_points = {'A', 0xE9, kCyrillicZhe, 0x0E01, 0x4E2D, 0x20AC, 0xF041, 0x1D6FC};

  clear_glyph_coverage_cache();
  const Verdicts expected = verdicts_of(faces, code_points, 0);
  // Not a trivial table: DejaVu draws A and Zhe, Loma draws Thai but not Zhe, the missing file nothing.
  EXPECT_TRUE(expected[0 * code_points.size() + 0]);
  EXPECT_TRUE(expected[0 * code_points.size() + 2]);
  EXPECT_FALSE(expected[1 * code_points.size() + 2]);
  EXPECT_TRUE(expected[1 * code_points.size() + 3]);
  EXPECT_EQ(std::count(expected.end() - code_points.size(), expected.end(), true), 0);

  constexpr std::size_t kThreads = 8;
  constexpr int kRounds = 20;
  std::vector<std::vector<Verdicts>> answers(kThreads);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        // One thread keeps clearing the cache while the others read it.
        if (t == 0 && round % 4 == 0) clear_glyph_coverage_cache();
        answers[t].push_back(verdicts_of(faces, code_points, t * 5 + static_cast<std::size_t>(round)));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t t = 0; t < kThreads; ++t) {
    for (std::size_t round = 0; round < answers[t].size(); ++round) {
      EXPECT_EQ(answers[t][round], expected) << "thread " << t << " round " << round;
    }
  }
}

// Code points below U+0100 and in U+F000..U+F0FF reach a face's symbol map when it has one;
// without one they are answered from its character map like any other code point.
TEST(GlyphCoverageCacheTest, LatinAndSymbolAreaCodePointsFollowTheFacesMaps) {
  TempFolder folder;
  SfntFont symbol = *SfntFont::load(fixtures::kBaseFontPath);
  ASSERT_TRUE(symbol.make_symbol_cmap());
  ASSERT_TRUE(symbol.write(folder.file("symbol.ttf")));
  const FontInfo plain = first_face_of(fixtures::kBaseFontPath);
  const FontInfo symbolic = first_face_of(folder.file("symbol.ttf"));
  struct Case {
    const FontInfo* face;
    uint32_t code_point;
    bool covered;
  };
  const Case cases[] = {
      {&plain, 'A', true},       {&plain, 0xE9, true},    {&plain, 0xF041, false}, {&plain, 0x0001, false},
      {&symbolic, 'A', true},    {&symbolic, 0xE9, true}, {&symbolic, 0xF041, true},
      {&symbolic, kCyrillicZhe, false},
  };
  clear_glyph_coverage_cache();
  for (const Case& c : cases) {
    EXPECT_EQ(covers(*c.face, c.code_point), c.covered) << c.face->path << " U+" << std::hex << c.code_point;
  }
}

// A thread's own copies of the answers must not outlive a clear made by another thread.
TEST(GlyphCoverageCacheTest, AClearReachesAnswersAnotherThreadHolds) {
  TempFolder folder;
  const std::string path = folder.file("face.ttf");
  std::filesystem::copy_file(fixtures::kBaseFontPath, path);
  const FontInfo face = first_face_of(path);

  std::promise<void> asked;
  std::promise<void> replaced;
  std::future<bool> answers_after_clear = std::async(std::launch::async, [&] {
    const bool before = covers(face, kCyrillicZhe);
    asked.set_value();
    replaced.get_future().wait();
    // Without the clear the same thread keeps answering from its copy.
    return before && !covers(face, kCyrillicZhe);
  });
  asked.get_future().wait();
  std::filesystem::copy_file(kLomaPath, path, std::filesystem::copy_options::overwrite_existing);
  clear_glyph_coverage_cache();
  replaced.set_value();
  EXPECT_TRUE(answers_after_clear.get());
  clear_glyph_coverage_cache();
}

}  // namespace
}  // namespace morvent::base::glyph_coverage_cache
