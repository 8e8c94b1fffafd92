/*
 * Covers three page-model rules: a page can be moved but not copied and leaves empty containers
 * behind, a raster scale follows the larger side, and a document's style table stores equal styles
 * once.
 */
#include "model/page.h"

#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

namespace nimbel::common {
namespace {

static_assert(!std::is_copy_constructible_v<Page>);
static_assert(std::is_nothrow_move_constructible_v<Page>);

TEST(PageTest, MoveLeavesSourceEmpty) {
  Page page;
  page.number = 2;
  page.spans.emplace_back();
  page.objects.emplace_back(ObjectType::kParagraph, Rect{0, 0, 10, 10}, 1.0f, 0);
  page.objects.emplace_back(ObjectType::kFat, Rect{0, 0, 10, 10}, 1.0f, 1);
  page.sections.emplace_back();
  page.page_image.pixels.assign(12, 7);

  Page moved(std::move(page));
  EXPECT_EQ(moved.number, 2);
  EXPECT_EQ(moved.objects.size(), 2u);
  EXPECT_EQ(moved.page_image.pixels.size(), 12u);
  // The moved-from page is the subject of these checks.
  EXPECT_TRUE(page.spans.empty());     // NOLINT(bugprone-use-after-move)
  EXPECT_TRUE(page.objects.empty());   // NOLINT(bugprone-use-after-move)
  EXPECT_TRUE(page.sections.empty());  // NOLINT(bugprone-use-after-move)
  page = Page{};
}

TEST(PageTest, RasterScale) {
  // The larger of the first two arguments over the third fits both results: 1536 / 1536 = 1, and
  // 3072 / 1536 = 2.
  EXPECT_FLOAT_EQ(raster_image_scale(1000.0f, 1536.0f, 1536.0f), 1.0f);
  EXPECT_FLOAT_EQ(raster_image_scale(3072.0f, 2000.0f, 1536.0f), 2.0f);
}

TEST(PageTest, DocumentStyleTableDeduplicatesEqualStyles) {
  Document document;
  Style style;
  document.style_table.insert(style);
  // Equality must ignore this flag: the second insert matches the first style and the size stays
  // 1.
  style.has_char_spacing = true;
  document.style_table.insert(style);
  EXPECT_EQ(document.style_table.size(), 1u);
}

}  // namespace
}  // namespace nimbel::common
