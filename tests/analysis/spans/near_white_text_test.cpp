/*
 * Checks which text counts as near white and what happens to it when nothing behind it would make
 * it visible. The first test covers the colour rule alone; the others build a one-span page and
 * pass it through hide(), which reduces the result to an Outcome. Native text on a bare backdrop
 * loses its glyphs or its valid box, while OCR text is kept and turned black. Anything that may
 * lie behind the text, or a page whose contents were not fully read, must leave the span and its
 * colour unchanged.
 */
#include "analysis/spans/near_white_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "analysis/lines/line_builders.h"
#include "pdf/paths/path_builders.h"

namespace morvent::utils::near_white_text {
namespace {

using nimbel::common::Color;
using nimbel::common::Page;
using nimbel::common::ShapeType;
using nimbel::common::TextSpan;

constexpr Color kWhite{255, 255, 255, 255};

TEST(NearWhiteTextTest, NearWhiteColours) {
  struct Case {
    const char* name;
    Color color;
    bool near_white;
  };
  // The limit of 15 is inclusive: 255 - 240 = 15 passes, 255 - 239 = 16 in a single channel fails.
  // Alpha 230 is about 0.902, above the 0.9 passed in, yet grey 250 fails with it and passes when
  // opaque, so alpha is not judged on its own.
  const Case cases[] = {
      {"white", kWhite, true},
      {"light grey, each channel 15 from white", {240, 240, 240, 255}, true},
      {"red channel 16 from white", {239, 255, 255, 255}, false},
      {"translucent white", {255, 255, 255, 200}, false},
      {"250 grey", {250, 250, 250, 255}, true},
      {"250 grey at alpha 230", {250, 250, 250, 230}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NearWhiteText::is_near_white(c.color, 15, 0.9f), c.near_white);
  }
}

// A page with one 10 pt span "hidden" of the given colour at (100, 100).
Page page_with_text(Color color, bool ocr = false) {
  Page page;
  page.page_width = 600;
  page.page_height = 800;
  TextSpan span = testing::text_span(U"hidden", 100, 100, 10, 5);
  span.style.color = color;
  span.is_ocr = ocr;
  page.spans.push_back(span);
  return page;
}

// Whether the span kept its glyphs, and its colour afterwards.
struct Outcome {
  bool kept;
  Color color;
};

// The page is taken by value, so the edit stays local. A hidden span still has its entry in
// page.spans, which is why at(0) works in both outcomes and the glyphs and box have to be examined
// instead.
Outcome hide(Page page, const BareBackdrop& backdrop = {}) {
  hide_invisible_near_white_text(page, backdrop);
  const TextSpan& span = page.spans.at(0);
  return {!span.chars.empty() && span.rect.valid(), span.style.color};
}

TEST(NearWhiteTextTest, WhiteTextOnBarePaperGoesAndOcrTextTurnsBlack) {
  const Outcome native = hide(page_with_text(kWhite));
  EXPECT_FALSE(native.kept);
  const Outcome ocr = hide(page_with_text(kWhite, true));
  EXPECT_TRUE(ocr.kept);
  EXPECT_EQ(ocr.color, (Color{0, 0, 0, 255}));
  const Outcome on_white_paper = hide(page_with_text(kWhite), {true, Color{255, 253, 252, 255}});
  EXPECT_FALSE(on_white_paper.kept);
}

TEST(NearWhiteTextTest, VisibleTextStays) {
  Page on_dark_box = page_with_text(kWhite);
  // "hidden" covers x 100..130 and y 100..110. The box encloses it, the rule crosses it at y 105
  // and the image spreads over it, so each backdrop is tested by itself.
  on_dark_box.paths.non_line_paths.push_back(
      test::filled_rectangle(90, 90, 300, 130, ShapeType::kRectangle, {20, 20, 80, 255}));
  Page on_rule = page_with_text(kWhite);
  on_rule.paths.line_segments.push_back(test::rule(90, 105, 300, 105, 1));
  Page on_image = page_with_text(kWhite);
  on_image.images.emplace_back();
  on_image.images.back().rect = {0, 0, 600, 400};
  Page paths_not_read = page_with_text(kWhite);
  // No path is stored here; the flag alone must keep the text, since an empty path list then does
  // not prove that the paper is bare.
  paths_not_read.has_too_many_paths = true;
  struct Case {
    const char* name;
    Page page;
    BareBackdrop backdrop;
    Color color;
  };
  Case cases[] = {
      {"not near white", page_with_text({239, 255, 255, 255}), {}, {239, 255, 255, 255}},
      {"on a dark filled box", std::move(on_dark_box), {}, kWhite},
      {"on a rule", std::move(on_rule), {}, kWhite},
      {"on an image", std::move(on_image), {}, kWhite},
      {"on a coloured paper", page_with_text(kWhite), {true, Color{0, 40, 90, 255}}, kWhite},
      {"images not extracted", page_with_text(kWhite), {false, std::nullopt}, kWhite},
      {"paths not extracted", std::move(paths_not_read), {}, kWhite},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome out = hide(std::move(c.page), c.backdrop);
    EXPECT_TRUE(out.kept);
    EXPECT_EQ(out.color, c.color);
  }
}

}  // namespace
}  // namespace morvent::utils::near_white_text
