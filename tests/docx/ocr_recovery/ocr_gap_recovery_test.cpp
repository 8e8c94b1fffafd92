/*
 * Checks that lines found by a second recognition of page gaps are placed correctly, numbered
 * after the existing lines and filtered by position. A page with one known line and a fake
 * recogniser go into recover_ocr_layout_gap_lines, which crops each region, collects the returned
 * spans and appends the accepted ones to the page. Returned boxes are in crop pixels and have to
 * end up in page points. Source-line keys and line keys are counted separately, and the function
 * returns the first new source-line key.
 */
#include "docx/ocr_recovery/ocr_gap_recovery.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "utils/vel_cv_utils.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::Page;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

constexpr std::uint64_t kPage = 3;

// The page number fills the upper 32 bits and the ordinal the lower ones, so keys of one page sort
// by ordinal and keys of different pages cannot collide.
std::uint64_t source_line(std::uint32_t ordinal) { return (kPage << 32) | ordinal; }

// The number is carried in a pointer as an identity to compare; it does not point at an object.
const void* line_key(std::uintptr_t key) { return reinterpret_cast<const void*>(key); }

// A recognised line as the recogniser returns it: `text` in glyphs 5 wide from `box`'s left,
// the recogniser's line key in both key fields.
TextSpan recognised(const std::u32string& text, const Rect& box, std::uint64_t key) {
  TextSpan span;
  span.is_ocr = true;
  span.source_line_id = key;
  span.source_font = line_key(key);
  span.rect = box;
  span.style.font_size = box.height();
  for (std::size_t i = 0; i < text.size(); ++i) {
    Char c;
    c.code_point = text[i];
    // Glyph positions come from the left edge and the index, so a box should be 5 wide per
    // character: "missed" needs 30, as in 10 to 40.
    c.box = {box.left + 5.0f * i, box.top, box.left + 5.0f * (i + 1), box.bottom};
    c.origin = {c.box.left, c.box.bottom};
    span.chars.push_back(c);
  }
  // Each code point is narrowed to one char, which gives correct text for ASCII only.
  span.text = std::string(text.begin(), text.end());
  return span;
}

// Page 3 of 400 x 300 raster pixels at `scale` points per pixel, holding one recognised line
// (source-line ordinal 5, line key 7).
Page page_at(float scale) {
  Page page;
  page.number = kPage;
  page.image_scale = scale;
  page.page_width = 400 * scale;
  page.page_height = 300 * scale;
  utils::VelCVUtils::mat_to_image_object(cv::Mat(300, 400, CV_8UC1, cv::Scalar(255)), page.page_image,
                                         {0, 0, page.page_width, page.page_height});
  TextSpan existing = recognised(U"old", {10, 10, 25, 20}, 0);
  // The two keys differ on purpose, 5 and 7, so that a test can tell which count a new key
  // continues.
  existing.source_line_id = source_line(5);
  existing.source_font = line_key(7);
  page.spans.push_back(existing);
  return page;
}

// A recogniser that returns `spans` (crop pixels) and the axis (1, 0) for each of their keys,
// and records the crop sizes it was given.
struct FakeRecogniser {
  std::vector<TextSpan> spans;
  std::vector<cv::Size> crops;

  OcrCropRecogniser callable() {
    // The lambda holds this, so the fake must outlive the callable.
    return [this](const cv::Mat& crop, std::vector<TextSpan>& out, std::unordered_map<std::uint64_t, Point>& axes) {
      crops.push_back(crop.size());
      for (const TextSpan& span : spans) {
        // The same spans are returned for every crop, so two regions deliver the same key twice
        // and the recovery has to renumber them.
        out.push_back(span);
        axes[span.source_line_id] = {1, 0};
      }
    };
  }
};

common::OcrSourceLineRegistries empty_registries() {
  return {std::make_shared<common::OcrSourceLineAxes>(), std::make_shared<common::OcrSourceLineExtents>(),
          std::make_shared<utils::OcrInkRects>(), std::make_shared<common::OcrSourceLineExtents>()};
}

TEST(OcrGapRecoveryTest, RecoveredSpansLandInPagePointsWithFreshKeys) {
  Page page = page_at(2.0f);
  OcrLayoutGapRegion region;
  region.rect = {202, 82, 598, 398};  // with the 2-point margin: pixels (100, 40) to (300, 200)
  region.gap_bands = {region.rect};
  region.line_pitch = 2.0f;
  // The 200 x 160 pixel crop is halved, so one crop pixel covers two raster pixels, or 4 points at
  // this page scale.
  region.ocr_scale = 0.5f;
  region.unclaimed_ink = true;
  OcrLayoutGapRegion second = region;
  // The top edge less the margin is 400 points, which is raster row 200.
  second.rect = {202, 402, 598, 578};
  second.gap_bands = {second.rect};
  FakeRecogniser recogniser{{recognised(U"ab", {10, 10, 20, 20}, 42)}, {}};
  const common::OcrSourceLineRegistries registries = empty_registries();
  const std::uint64_t first = recover_ocr_layout_gap_lines(page, {region, second}, recogniser.callable(), registries);

  EXPECT_EQ(first, source_line(6)) << "the recovered spans are those from this key on";
  // A caller can tell old spans from recovered ones by comparing their keys with the returned one.
  EXPECT_LT(page.spans[0].source_line_id, first);
  ASSERT_EQ(recogniser.crops.size(), 2u);
  EXPECT_EQ(recogniser.crops[0], cv::Size(100, 80)) << "the 200 x 160 pixel crop at scale 0.5";
  ASSERT_EQ(page.spans.size(), 3u);
  const TextSpan& added = page.spans[1];
  EXPECT_EQ(added.chars[0].box.left, 100 * 2 + 10 * 4);
  EXPECT_EQ(added.chars[0].box.top, 40 * 2 + 10 * 4);
  EXPECT_EQ(added.chars[0].origin.x, 240);
  // The crop box 10 to 20 becomes 40 to 80 points, added to the crop's origin at (200, 80).
  EXPECT_EQ(added.rect, (Rect{240, 120, 280, 160}));
  EXPECT_FLOAT_EQ(added.style.font_size, 40);
  EXPECT_EQ(added.source_line_id, source_line(6)) << "after the page's largest source-line key";
  EXPECT_EQ(added.source_font, line_key(8)) << "after the page's largest line key";
  EXPECT_TRUE(registries.axes->contains(source_line(6)));
  ASSERT_TRUE(registries.normal_extents->contains(source_line(6)));
  EXPECT_FLOAT_EQ(registries.normal_extents->at(source_line(6)), 40) << "10 crop pixels times 4";
  EXPECT_EQ(page.spans[2].source_line_id, source_line(7)) << "the second region continues the count";
  EXPECT_EQ(page.spans[2].source_font, line_key(9));
  EXPECT_EQ(page.spans[2].rect.top, 200 * 2 + 10 * 4);
}

TEST(OcrGapRecoveryTest, LinesAreAcceptedInTheirBandsOnly) {
  // A row-gap region of a paragraph at 1 point per pixel: rows 100..110 and 130..140, the band
  // between them; crop origin (48, 98).
  OcrLayoutGapRegion gap;
  // With the origin at (48, 98), crop rows 15 to 25 are page rows 113 to 123, inside the band from
  // 110 to 130.
  gap.rect = {50, 100, 350, 140};
  gap.occupied_rows = {{50, 100, 350, 110}, {50, 130, 350, 140}};
  gap.gap_bands = {{50, 110, 350, 130}};
  gap.line_pitch = 2.0f;
  OcrLayoutGapRegion ink = gap;
  ink.unclaimed_ink = true;
  ink.occupied_rows.clear();
  struct Case {
    const char* name;
    OcrLayoutGapRegion region;
    TextSpan line;  // crop pixels
    bool added;
  };
  // The second line covers rows 105 to 115: its centre is on the band edge and 5 of its 10 rows
  // overlap the upper text row, which is still accepted. The third covers 102 to 122, with its
  // centre inside the band. It overlaps 8 rows, less than half of its own 20 but more than half of
  // the text row's 10, and is refused.
  const Case cases[] = {
      {"a line in the band", gap, recognised(U"missed", {10, 15, 40, 25}, 1), true},
      {"centre on the band edge, overlapping a row by half", gap, recognised(U"missed", {10, 7, 40, 17}, 1), true},
      {"overlapping a row by more than half", gap, recognised(U"missed", {10, 4, 40, 24}, 1), false},
      {"outside every band", gap, recognised(U"missed", {10, 36, 40, 40}, 1), false},
      {"unclaimed ink with one visible glyph", ink, recognised(U"a ", {10, 15, 40, 25}, 1), false},
      {"unclaimed ink with two", ink, recognised(U"ab", {10, 15, 40, 25}, 1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new page, because accepted spans are appended to it.
    Page page = page_at(1.0f);
    FakeRecogniser recogniser{{c.line}, {}};
    recover_ocr_layout_gap_lines(page, {c.region}, recogniser.callable(), empty_registries());
    EXPECT_EQ(page.spans.size(), c.added ? 2u : 1u);
  }
}

TEST(OcrGapRecoveryTest, NothingHappensWithoutRegionsOrPageNumber) {
  OcrLayoutGapRegion region;
  region.rect = {50, 100, 350, 140};
  region.gap_bands = {region.rect};
  Page unnumbered = page_at(1.0f);
  // Page number 0 counts as no number, so nothing is recovered even though the region is usable.
  unnumbered.number = 0;
  Page no_regions = page_at(1.0f);
  no_regions.spans.push_back(no_regions.spans.front());  // a duplicate the filter would drop
  FakeRecogniser recogniser{{recognised(U"ab", {10, 15, 40, 25}, 1)}, {}};
  // The largest key value stands for "nothing recovered": a test for keys from this one on matches
  // none of the page's spans.
  constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(recover_ocr_layout_gap_lines(unnumbered, {region}, recogniser.callable(), empty_registries()), kNone);
  EXPECT_EQ(recover_ocr_layout_gap_lines(no_regions, {}, recogniser.callable(), empty_registries()), kNone);
  // Both calls return before a crop is made.
  EXPECT_TRUE(recogniser.crops.empty());
  EXPECT_EQ(unnumbered.spans.size(), 1u);
  EXPECT_EQ(no_regions.spans.size(), 2u) << "the duplicate filter does not run";
}

}  // namespace
}  // namespace morvent::core
