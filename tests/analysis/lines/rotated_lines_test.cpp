#include "analysis/lines/rotated_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/geometry/upright_frame.h"
#include "analysis/text/object_text.h"
#include "model/span_text.h"

namespace morvent::utils::rotated_lines {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

constexpr float kPageWidth = 612.0f;
constexpr float kPageHeight = 792.0f;
constexpr float kReadingDown = 1.5707964f;
constexpr float kReadingUp = 4.712389f;
constexpr float kAdvance = 5.0f;  // along the line, per glyph
constexpr float kHeight = 7.0f;   // across it

enum class Reading { kUp, kDown };

// A 10 pt span whose glyphs follow each other along a page edge from `along` on: reading up,
// `along` counts from the page's bottom and the glyph tops face the left edge from the
// baseline x; reading down, it counts from the top and the tops face the right edge. `wide`
// makes the first glyph three times as long along the line (a capital among thin letters).
TextSpan turned_span(Reading reading, const std::string& text, float along, float baseline, bool italic = false,
                     bool wide = false) {
  TextSpan span;
  span.rotation = reading == Reading::kUp ? kReadingUp : kReadingDown;
  span.style.font_size = 10.0f;
  span.style.italic = italic;
  float start = along;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const float extent = wide && i == 0 ? 3.0f * kAdvance : kAdvance;
    Char c;
    c.code_point = c.char_code = static_cast<unsigned char>(text[i]);
    c.ascent = 0.8f * kHeight;
    c.descent = -0.2f * kHeight;
    if (reading == Reading::kUp) {
      c.box = {baseline - kHeight, kPageHeight - start - extent, baseline, kPageHeight - start};
      c.origin = {baseline, kPageHeight - start};
    } else {
      c.box = {baseline, start, baseline + kHeight, start + extent};
      c.origin = {baseline, start};
    }
    span.chars.push_back(c);
    span.rect.union_rect(c.box, false);
    start += extent;
  }
  span.char_count = static_cast<int32_t>(span.chars.size());
  set_span_text(span);
  return span;
}

std::vector<TextLine> lines_of(std::vector<TextSpan> spans) {
  std::vector<TextLine> lines = RotatedLines::merge_spans_to_lines(spans, kPageWidth, kPageHeight);
  RotatedLines::clean_up_lines(lines, kPageWidth, kPageHeight);
  return lines;
}

std::string text_of(const TextLine& line) {
  std::string text;
  for (const std::string& piece : line_span_texts(line)) text += piece;
  return text;
}

TEST(RotatedLinesTest, QuarterTurnedPiecesReadAlongTheirLineWithTheirWordSpaces) {
  // "V4633" then, 2.5 pt (a quarter em) on, "S" upright and "gr" italic touching it; a cell
  // 40 pt further on is a line of its own, as in an upright table.
  for (const Reading reading : {Reading::kUp, Reading::kDown}) {
    const char* name = reading == Reading::kUp ? "reading up" : "reading down";
    const std::vector<TextLine> lines =
        lines_of({turned_span(reading, "gr", 82.5f, 300.0f, true), turned_span(reading, "V4633", 50.0f, 300.0f),
                  turned_span(reading, "19", 132.5f, 300.0f), turned_span(reading, "S", 77.5f, 300.0f)});
    ASSERT_EQ(lines.size(), 2u) << name;
    const float rotation = reading == Reading::kUp ? kReadingUp : kReadingDown;
    EXPECT_EQ(text_of(lines[0]), "V4633 Sgr") << name;
    EXPECT_EQ(text_of(lines[1]), "19") << name;
    for (const TextLine& line : lines) {
      EXPECT_FLOAT_EQ(line.rotation, rotation) << name;
      for (const TextSpan& span : line.spans) EXPECT_FLOAT_EQ(span.rotation, rotation) << name;
    }
    // The line is back on the page: across from x = 293 to 300, along 50 to 92.5 pt from the
    // edge it starts at.
    const Rect expected = reading == Reading::kUp ? Rect{293, kPageHeight - 92.5f, 300, kPageHeight - 50}
                                                  : Rect{300, 50, 307, 92.5f};
    EXPECT_FLOAT_EQ(lines[0].rect.left, expected.left) << name;
    EXPECT_FLOAT_EQ(lines[0].rect.top, expected.top) << name;
    EXPECT_FLOAT_EQ(lines[0].rect.right, expected.right) << name;
    EXPECT_FLOAT_EQ(lines[0].rect.bottom, expected.bottom) << name;
  }
}

TEST(RotatedLinesTest, AWideFirstLetterAlongTheLineStaysInItsWord) {
  const std::vector<TextLine> lines = lines_of({turned_span(Reading::kUp, "Class", 200.0f, 250.0f, false, true)});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(text_of(lines[0]), "Class");
}

TEST(RotatedLinesTest, ParallelTurnedLinesStayApart) {
  // Two rows of a landscape table 16 pt apart across the reading direction.
  const std::vector<TextLine> lines =
      lines_of({turned_span(Reading::kUp, "first", 50.0f, 300.0f), turned_span(Reading::kUp, "second", 50.0f, 316.0f)});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(text_of(lines[0]), "first");
  EXPECT_EQ(text_of(lines[1]), "second");
}

TEST(UprightFrameTest, QuarterTurnedTextReadsLeftToRightInItsFrame) {
  struct Case {
    const char* name;
    float rotation;
    Rect page;     // a glyph box on the page
    Rect upright;  // the same box in the frame, computed by hand
  };
  // Reading down, (x, y) is (y, W - x) upright; reading up, (H - y, x).
  const Case cases[] = {
      {"reading down", kReadingDown, {300, 50, 307, 55}, {50, kPageWidth - 307, 55, kPageWidth - 300}},
      {"reading up", kReadingUp, {293, 737, 300, 742}, {kPageHeight - 742, 293, kPageHeight - 737, 300}},
  };
  for (const Case& c : cases) {
    const std::optional<QuarterTurnedReading> reading = quarter_turned_reading(c.rotation);
    ASSERT_TRUE(reading) << c.name;
    const UprightFrame frame(*reading, kPageWidth, kPageHeight);
    const Rect upright = frame.to_upright(c.page);
    EXPECT_FLOAT_EQ(upright.left, c.upright.left) << c.name;
    EXPECT_FLOAT_EQ(upright.top, c.upright.top) << c.name;
    EXPECT_FLOAT_EQ(upright.right, c.upright.right) << c.name;
    EXPECT_FLOAT_EQ(upright.bottom, c.upright.bottom) << c.name;
    const Rect back = frame.to_page(upright);
    EXPECT_FLOAT_EQ(back.left, c.page.left) << c.name;
    EXPECT_FLOAT_EQ(back.bottom, c.page.bottom) << c.name;
    EXPECT_FLOAT_EQ(frame.page_rotation(), c.rotation) << c.name;
  }
  EXPECT_FALSE(quarter_turned_reading(0.0f));
  EXPECT_FALSE(quarter_turned_reading(0.3f));
  EXPECT_EQ(quarter_turned_reading(-1.5707964f), QuarterTurnedReading::kUp);
}

}  // namespace
}  // namespace morvent::utils::rotated_lines
