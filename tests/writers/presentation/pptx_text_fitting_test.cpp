/*
 * Checks how SlideTextFitting picks installed faces for runs and list markers, and how it shrinks
 * font sizes until a text fits a width. The suite loads the font database once, and the tests then
 * measure and look up faces through it. Installed fonts differ between machines, so a test skips
 * itself when a face it depends on is not found.
 */
#include "writers/presentation/pptx_text_fitting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/fixture_paths.h"
#include "font/font_data_base.h"

namespace velppt {
namespace {

using nimbel::common::TextObject;
using nimbel::common::TextSpan;

class SlideTextFittingTest : public ::testing::Test {
 protected:
  // The database is a single shared instance, so it is filled before the first test and cleared
  // after the last one. Lookups made without this step would find no fonts loaded by this suite.
  static void SetUpTestSuite() { nimbel::font::FontDataBase::load_font_info(); }
  static void TearDownTestSuite() { nimbel::font::FontDataBase::get_instance().clear(); }

  static TextSpan span_in(const std::string& family, const std::string& text, bool bold = false) {
    TextSpan span;
    span.text = text;
    span.style.font_family = family;
    span.style.font_size = 12.0f;
    span.style.bold = bold;
    return span;
  }

  // A paragraph of two lines in `family` at 12 pt.
  static TextObject paragraph_in(const std::string& family) {
    TextObject text;
    for (const char* words : {"The quick brown fox jumps over", "the lazy dog"}) {
      text.lines.emplace_back().spans.push_back(span_in(family, words));
    }
    return text;
  }
};

// Names written without blanks or capitals still find their family: "liberationserif" gives
// "Liberation Serif". A family that is not installed gives the fallback face instead.
TEST_F(SlideTextFittingTest, RunsTakeAnInstalledFace) {
  const SlideTextFitting fitting;
  struct Case {
    const char* name;
    TextSpan span;
    const char* family;
    bool bold;
  };
  const std::vector<Case> cases = {
      {"installed family", span_in("liberationserif", "x"), "Liberation Serif", false},
      {"installed bold face", span_in("liberationserif", "x", true), "Liberation Serif", true},
      {"family not installed: the fallback face", span_in("nosuchfamilyatall", "x"), "Liberation Sans", false},
  };
  for (const Case& c : cases) {
    const nimbel::common::FontInfo* face = fitting.face_of(c.span);
    // The skip leaves the test at once, so the remaining cases are not tried either.
    if (face == nullptr) GTEST_SKIP() << morvent::fixtures::missing_face_message(c.family);
    EXPECT_EQ(face->family, c.family) << c.name;
    EXPECT_EQ(face->bold, c.bold) << c.name;
    EXPECT_EQ(fitting.typeface(c.span), c.family) << c.name;
  }
  // An empty family is not replaced by the fallback face; the typeface stays empty.
  EXPECT_EQ(fitting.typeface(span_in("", "x")), "") << "a span that names no font";
}

// A list marker names the face its runs would get, never a source font no system has.
TEST_F(SlideTextFittingTest, MarkersTakeTheFaceOfTheirRuns) {
  const SlideTextFitting fitting;
  if (fitting.face_of(span_in("liberationserif", "x")) == nullptr) {
    GTEST_SKIP() << morvent::fixtures::missing_face_message("Liberation Serif");
  }
  const TextSpan item = span_in("liberationserif", "x");
  struct Case {
    const char* name;
    const char* family;
    const TextSpan* item;
    const char* written;
  };
  // The order of choice is the marker's own family, then the face of the item's run, then the
  // fallback. A null item stands for a marker without a run to borrow from.
  const Case cases[] = {
      {"an installed family", "liberationserif", nullptr, "Liberation Serif"},
      {"no face of its own: the item's", "nosuchfamilyatall", &item, "Liberation Serif"},
      {"a TeX-encoded family: the item's", "cmsy10", &item, "Liberation Serif"},
      {"neither: the fallback face", "nosuchfamilyatall", nullptr, "Liberation Sans"},
  };
  for (const Case& c : cases) EXPECT_EQ(fitting.marker_typeface(c.family, false, false, c.item), c.written) << c.name;
}

TEST_F(SlideTextFittingTest, SizesShrinkUntilTheWidestLineFits) {
  const SlideTextFitting fitting;
  const float natural = fitting.widest_line(paragraph_in("liberationsans"));
  // Written as a negation so that a width that is not a number skips the test as well as a width
  // of zero.
  if (!(natural > 0.0f)) GTEST_SKIP() << morvent::fixtures::missing_face_message("Liberation Sans");
  // 30 characters of Liberation Sans at 12 pt are some 150 pt wide.
  EXPECT_GT(natural, 120.0f);
  EXPECT_LT(natural, 200.0f);
  struct Case {
    const char* name;
    float box;           // share of the natural width
    float least_share;   // of the 12 pt size
    float most_share;
  };
  // With a box at half the natural width the 12 pt sizes must land between 4.8 and 6 pt. In the
  // first case both bounds are 1, which means that the sizes must not grow to fill a wider box.
  const std::vector<Case> cases = {
      {"wide box: sizes kept", 1.5f, 1.0f, 1.0f},
      {"half as wide: about half the size", 0.5f, 0.4f, 0.5f},
      {"far too narrow: the smallest share", 0.1f, SlideTextFitting::kSmallestShare, SlideTextFitting::kSmallestShare},
  };
  for (const Case& c : cases) {
    // fit changes the text in place, so each case starts from a new paragraph at 12 pt.
    TextObject text = paragraph_in("liberationsans");
    fitting.fit(text, natural * c.box);
    // The short second line must fall within the same bounds as the long first one: the lines
    // shrink together.
    for (const auto& line : text.lines) {
      EXPECT_GE(line.spans.front().style.font_size, 12.0f * c.least_share - 0.01f) << c.name;
      EXPECT_LE(line.spans.front().style.font_size, 12.0f * c.most_share + 0.01f) << c.name;
    }
    // Below the smallest share the sizes stop shrinking and the line may stay wider than the box,
    // so the width is checked only for boxes that can be met.
    if (c.box >= SlideTextFitting::kSmallestShare) {
      EXPECT_LE(fitting.widest_line(text), natural * c.box) << c.name;
    }
  }
}

}  // namespace
}  // namespace velppt
