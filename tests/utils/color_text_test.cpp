/*
 * Pins the exact text and packed numbers that ColorText makes from colours, through the overloads
 * taking a Color and those taking separate channels. The cases cover the optional parts of the hex
 * form, clamping, blending over a background and the special packing of black.
 */
#include <gtest/gtest.h>

#include "utils/color_text.h"

namespace morvent::utils {
namespace {

using nimbel::common::Color;

TEST(ColorTextTest, HexTexts) {
  const Color pink{255, 0, 128, 255};
  EXPECT_EQ(ColorText::color_to_hex_string(pink), "#ff0080");
  EXPECT_EQ(ColorText::color_to_hex_string(pink, false, true), "#ff0080ff");
  // The first flag leaves out the leading #, the second appends the alpha digits.
  EXPECT_EQ(ColorText::color_to_hex_string(pink, true, false), "ff0080");
  EXPECT_EQ(ColorText::color_to_hex_string(Color{}), "#000000");
}

TEST(ColorTextTest, EveryHexDigitInBothPlacesIsLowerCase) {
  struct Case {
    unsigned r, g, b, a;
    const char* text;
  };
  const Case cases[] = {
      {0x01, 0x23, 0x45, 0x67, "01234567"},
      {0x89, 0xab, 0xcd, 0xef, "89abcdef"},
      {0xfe, 0xdc, 0xba, 0x98, "fedcba98"},
      {0x76, 0x54, 0x32, 0x10, "76543210"},
  };
  // The last two rows are the digits of the first two in reverse, which moves each digit from the
  // high place of a byte to the low one or back.
  for (const Case& c : cases) {
    EXPECT_EQ(ColorText::color_to_hex_string(c.r, c.g, c.b, c.a, true, true), c.text);
  }
}

TEST(ColorTextTest, OutOfRangeChannelsAreClampedBeforeTheyBecomeText) {
  // Unclamped, 256 would print "100" and -1 "ffffffff", breaking the six-digit field.
  EXPECT_EQ(ColorText::color_to_hex_string(Color{256, -1, 1000, 300}, false, true),
            "#ff00ffff");
  // Keeping only the low byte would turn 256 and 4096 into 00; clamping gives ff for both.
  EXPECT_EQ(ColorText::color_to_hex_string(256u, 0u, 4096u, 0u, true, false), "ff00ff");
  // Alpha is clamped too: 999 becomes 255, so nothing of the background shows.
  EXPECT_EQ(ColorText::blend_rgba_to_hex(300, 0, 0, 999, 0, 0, 0), "ff0000");
  EXPECT_EQ(ColorText::color_to_uint(Color{256, 0, -5, 255}), 0xff0000u);
  EXPECT_EQ(ColorText::color_to_uint(0u, 256u, 0u), 0x00ff00u);
  EXPECT_EQ(ColorText::clamp8(70000), 255u);
}

TEST(ColorTextTest, BlendOverBackground) {
  // (255 x 128 + 255 x 127 + 127) / 255 = 255; (0 x 128 + 255 x 127 + 127) / 255 = 127.
  EXPECT_EQ(ColorText::blend_rgba_to_hex(255, 0, 0, 128, 255, 255, 255), "ff7f7f");
  EXPECT_EQ(ColorText::blend_rgba_to_hex(255, 0, 0, 255, 255, 255, 255), "ff0000");
  EXPECT_EQ(ColorText::blend_rgba_to_hex(255, 0, 0, 0, 255, 255, 255), "ffffff");
  EXPECT_EQ(ColorText::color_to_hex_string(Color{255, 0, 0, 128}, Color{255, 255, 255, 255}),
            "ff7f7f");
}

TEST(ColorTextTest, RgbaTextAndPackedValues) {
  // Each channel is divided by 255 and printed with up to six significant digits: 128 / 255 gives
  // 0.501961.
  EXPECT_EQ(ColorText::color_to_rgba_string(255, 128, 0, 255), "rgba(1, 0.501961, 0, 1)");
  // Opaque black given as a Color packs to 0x010101 and not to 0, while the overload with three
  // numbers below keeps 0.
  EXPECT_EQ(ColorText::color_to_uint(Color{0, 0, 0, 255}), 0x010101u);
  EXPECT_EQ(ColorText::color_to_uint(Color{1, 2, 3, 255}), 0x010203u);
  EXPECT_EQ(ColorText::color_to_uint(0u, 0u, 0u), 0u);
}

}  // namespace
}  // namespace morvent::utils
