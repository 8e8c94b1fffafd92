/*
 * Tests three helpers for text runs that hold annotation symbols: one recognises a lone
 * placeholder, one removes control characters, one measures the letters of a label. The runs come
 * from run_of with a left edge of 0 and glyphs 5 wide, so character i covers 5i to 5i + 5 and the
 * expected boxes can be worked out by hand.
 */
#include "docx/annotation_symbols/annotation_placeholders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../line_fitting/line_fitting_test_support.h"

namespace morvent::core::annotation_placeholders {
namespace {

using common::testing::run_of;
using nimbel::common::TextSpan;

TEST(AnnotationPlaceholdersTest, OnlyABlankLeadMakesAUniquePlaceholder) {
  TextSpan control_right = run_of(U"\x01\uF0FC", 0, 5);
  // Only the boxes change places: the control still comes first in the text but now covers 5..10,
  // with the placeholder on 0..5.
  std::swap(control_right.chars[0].box, control_right.chars[1].box);  // the control stands right of it
  TextSpan control_unboxed = run_of(U"\x01\uF0FC", 0, 5);
  // Without a box, nothing shows that the control lies left of the placeholder.
  control_unboxed.chars[0].box = {};
  struct Case {
    const char* name;
    TextSpan run;
    std::size_t index;
    bool unique;
  };
  const Case cases[] = {
      {"first character", run_of(U"\uF0FCYes", 0, 5), 0, true},
      {"after spaces and a tab", run_of(U" \t\uF0FCYes", 0, 5), 2, true},
      {"after a control character left of it", run_of(U"\x01\uF0FCYes", 0, 5), 1, true},
      {"replacement character", run_of(U"\uFFFDYes", 0, 5), 0, true},
      {"C1 control", run_of(U"\u0085Yes", 0, 5), 0, true},
      {"after a letter", run_of(U"a\uF0FC", 0, 5), 1, false},
      {"after a line feed", run_of(U"\n\uF0FC", 0, 5), 1, false},
      {"a second placeholder later", run_of(U"\uF0FCYes\uF0FC", 0, 5), 0, false},
      {"not a placeholder", run_of(U"Yes", 0, 5), 0, false},
      {"out of range", run_of(U"\uF0FC", 0, 5), 3, false},
      {"control right of it", control_right, 1, false},
      {"control without a box", control_unboxed, 1, false},
  };
  for (const Case& c : cases) {
    // Index 3 in a run of one character must give false, not a read past the end.
    EXPECT_EQ(text_span_has_unique_annotation_placeholder(c.run, c.index), c.unique) << c.name;
  }
}

TEST(AnnotationPlaceholdersTest, ControlsLeaveTheRunAndItsBoxFollows) {
  // The characters cover 0..5 up to 20..25. Dropping the first moves the left edge to 5; the tab
  // is kept and holds the right edge at 25. A hex escape takes in each hex digit that follows, so
  // the letter after one must not be a to f.
  TextSpan run = run_of(U"\x01Y\x1Fs\t", 0, 5);
  remove_docx_annotation_nonprinting_controls(run);
  EXPECT_EQ(run.text, "Ys\t");
  EXPECT_EQ(run.char_count, 3);
  EXPECT_EQ(run.rect.left, 5.0f);
  EXPECT_EQ(run.rect.right, 25.0f);
}

TEST(AnnotationPlaceholdersTest, LabelMetricsAreUpperMediansOfVisibleLetters) {
  TextSpan run = run_of(U"\uF0FC abcd", 0, 5);
  const float heights[] = {8.0f, 9.0f, 10.0f, 11.0f};
  for (int i = 0; i < 4; ++i) {
    // Index 2 is the first letter, after the placeholder and the space.
    nimbel::common::Char& c = run.chars[static_cast<std::size_t>(i) + 2];
    c.ascent = 0.75f * heights[i];
    c.descent = -0.25f * heights[i];
  }
  const std::optional<AnnotationLabelMetrics> metrics = annotation_label_metrics(run);
  ASSERT_TRUE(metrics);
  EXPECT_EQ(metrics->sample_count, 4) << "the placeholder and the space are not letters";
  // The upper median of four values is the third smallest: of 8, 9, 10 and 11 it is 10. Each
  // metric has its own median, so ascent minus descent, 9.75 here, need not equal the height.
  EXPECT_FLOAT_EQ(metrics->height, 10.0f);
  EXPECT_FLOAT_EQ(metrics->ascent, 7.5f);
  EXPECT_FLOAT_EQ(metrics->descent, -2.25f) << "upper median of -2, -2.25, -2.5, -2.75";
  EXPECT_FALSE(annotation_label_metrics(run_of(U"\uF0FC ", 0, 5))) << "nothing measurable";
}

}  // namespace
}  // namespace morvent::core::annotation_placeholders
