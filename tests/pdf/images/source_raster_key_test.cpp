/*
 * Checks the rules that decide when two drawings of an image may share one rendered raster. A
 * placement is turned into an optional key: equal placements must give equal keys and hashes, a
 * change to the pixels must give another key, and a placement unfit for caching must give none.
 * The table tests apply one change to a fresh copy of a common valid placement, so a failure
 * points at a single fact. The last two tests cover inputs to that decision: whether a colour
 * space name depends on the page, and the content hash that identifies a stream.
 */
#include "pdf/images/source_raster_key.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace morvent::base {
namespace {

// The same image XObject drawn at one place of a 612 x 792 pt page.
SourceRasterPlacement placement() {
  SourceRasterPlacement p;
  p.stream_identity = 0x0123456789ABCDEFull;
  p.pixel_width = 640;
  p.pixel_height = 480;
  p.clipped_rect = {72.0f, 100.0f, 392.0f, 340.0f};
  p.holder_matrix = {1.0f, 0.0f, 0.0f, 1.0f};
  // The scale matches the box above: 392 - 72 = 320 wide and 340 - 100 = 240 high.
  p.object_matrix = {320.0f, 0.0f, 0.0f, 240.0f};
  p.page_width = 612.0f;
  p.page_height = 792.0f;
  return p;
}

TEST(SourceRasterKeyTest, EqualPlacementsGiveEqualKeysAndHashes) {
  const auto first = make_source_raster_key(placement());
  const auto second = make_source_raster_key(placement());
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(*first, *second);
  // Equal keys with different hashes would break lookup in a hash container, so the hash is
  // checked along with equality.
  EXPECT_EQ(SourceRasterKeyHash{}(*first), SourceRasterKeyHash{}(*second));
}

// Every change that alters the rendered pixels must give another key.
TEST(SourceRasterKeyTest, EveryPixelChangingFactTellsKeysApart) {
  struct Case {
    std::string name;
    // Edits a valid placement in place; the result must still be cacheable, because the loop
    // requires a key before comparing it.
    std::function<void(SourceRasterPlacement&)> change;
  };
  const Case cases[] = {
      {"other stream", [](auto& p) { p.stream_identity ^= 1ull << 40; }},
      {"other pixel width", [](auto& p) { p.pixel_width = 641; }},
      {"other pixel height", [](auto& p) { p.pixel_height = 479; }},
      {"moved", [](auto& p) { p.clipped_rect = {73.0f, 100.0f, 393.0f, 340.0f}; }},
      {"clipped lower", [](auto& p) { p.clipped_rect.bottom = 300.0f; }},
      {"form scales it", [](auto& p) { p.holder_matrix = {0.5f, 0.0f, 0.0f, 0.5f}; }},
      {"form shears it", [](auto& p) { p.holder_matrix[2] = 0.25f; }},
      {"mirrored", [](auto& p) { p.object_matrix[0] = -320.0f; }},
      {"upside down", [](auto& p) { p.object_matrix[3] = -240.0f; }},
      {"quarter turn", [](auto& p) { p.object_matrix = {0.0f, 240.0f, -320.0f, 0.0f}; }},
      {"recoloured stencil", [](auto& p) { p.stencil_fill_argb = 0xFFFF0000u; }},
      {"half transparent", [](auto& p) { p.fill_alpha = 0.5f; }},
      {"soft mask", [](auto& p) { p.soft_mask = true; }},
      {"clip shape", [](auto& p) { p.clip_identity = 42; }},
      {"wider page", [](auto& p) { p.page_width = 595.0f; }},
      {"taller page", [](auto& p) { p.page_height = 842.0f; }},
      {"group page", [](auto& p) { p.page_is_group = true; }},
      {"isolated group page",
       [](auto& p) {
         p.page_is_group = true;
         p.page_group_isolated = true;
       }},
  };
  const SourceRasterKey base = *make_source_raster_key(placement());
  for (const Case& c : cases) {
    // A fresh copy per case keeps changes from adding up, so a difference in the key comes from
    // this case alone.
    SourceRasterPlacement changed = placement();
    c.change(changed);
    const auto key = make_source_raster_key(changed);
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_NE(*key, base) << c.name;
  }
}

TEST(SourceRasterKeyTest, NegativeZeroAndZeroAreDifferentKeys) {
  SourceRasterPlacement at_zero = placement();
  at_zero.clipped_rect.left = 0.0f;
  SourceRasterPlacement at_negative_zero = placement();
  at_negative_zero.clipped_rect.left = -0.0f;
  // The two values compare equal as floats, so the keys can differ only if they compare bit
  // patterns. Here that costs at most an extra rendering, never a wrong match.
  EXPECT_NE(*make_source_raster_key(at_zero), *make_source_raster_key(at_negative_zero));
  // Negative zero has only the sign bit set.
  EXPECT_EQ(float_bits(-0.0f), 0x80000000u);
  EXPECT_EQ(float_bits(1.0f), 0x3F800000u);
}

TEST(SourceRasterKeyTest, PlacementsThatMayNotBeCachedGiveNoKey) {
  struct Case {
    std::string name;
    std::function<void(SourceRasterPlacement&)> change;
  };
  // Each case spoils one fact. Stream identity 0 stands for no identity, equal left and right
  // sides make a box of zero width, and a left side of -2 is refused although the test above gets
  // a key for 0. NaN compares false with any number, so a range check has to be written to reject
  // it.
  const Case cases[] = {
      {"no stream identity", [](auto& p) { p.stream_identity = 0; }},
      {"colour space from page resources", [](auto& p) { p.page_dependent_colorspace = true; }},
      {"no pixels", [](auto& p) { p.pixel_width = 0; }},
      {"negative pixel height", [](auto& p) { p.pixel_height = -3; }},
      {"empty box", [](auto& p) { p.clipped_rect.right = p.clipped_rect.left; }},
      {"box far off the page", [](auto& p) { p.clipped_rect.left = -2.0f; }},
      {"box with NaN side", [](auto& p) { p.clipped_rect.top = std::nanf(""); }},
  };
  for (const Case& c : cases) {
    SourceRasterPlacement changed = placement();
    c.change(changed);
    EXPECT_FALSE(make_source_raster_key(changed).has_value()) << c.name;
  }
}

TEST(SourceRasterKeyTest, OnlyResourceNamedColourSpacesArePageDependent) {
  struct Case {
    // Empty when the image has no colour space entry or the entry is not a name.
    std::optional<std::string_view> name;
    bool page_dependent;
  };
  // A name such as CS0 is looked up in the page's resources, so it can mean another colour space
  // on the next page. The match is exact and case-sensitive: "devicergb" counts as a resource
  // name, and so does a bare "DeviceN".
  const Case cases[] = {
      {std::nullopt, false},  {"DeviceRGB", false}, {"DeviceGray", false},
      {"DeviceCMYK", false},  {"Pattern", false},   {"CS0", true},
      {"devicergb", true},    {"DeviceN", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(image_colorspace_is_page_dependent(c.name), c.page_dependent)
        << (c.name ? std::string(*c.name) : "absent or not a name");
  }
}

TEST(SourceRasterKeyTest, ContentIdentityIsTheDigestPrefixAndFoldsDescriptors) {
  const std::string abc = "abc";
  // The span only points into `abc`, which must outlive it.
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(abc.data()), abc.size());
  // SHA-256("abc") = ba7816bf 8f01cfea 414140de ...
  EXPECT_EQ(content_identity(bytes), 0xBA7816BF8F01CFEAull);
  // Descriptor words go first, little-endian: `printf '\x08\0\0\0\x01\0\0\0abc' | sha256sum`
  // = 8c73398c 5873a1d9 ..., and with {8, 3} fafd8765 bbe8b300 ...
  const uint32_t gray[] = {8, 1};
  // The same data with another descriptor must give another identity, since equal bytes can decode
  // to different pictures.
  const uint32_t rgb[] = {8, 3};
  EXPECT_EQ(content_identity(bytes, gray), 0x8C73398C5873A1D9ull);
  EXPECT_EQ(content_identity(bytes, rgb), 0xFAFD8765BBE8B300ull);
  // Empty content must not produce 0, because a placement with identity 0 gets no key.
  EXPECT_NE(content_identity({}), 0u);
}

}  // namespace
}  // namespace morvent::base
