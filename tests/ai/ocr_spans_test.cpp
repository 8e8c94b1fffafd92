/*
 * Builds OCR records by hand and checks the text spans made from them. A line's quad and words
 * give a reading axis, the axis and the gaps decide the orientation and the splits, and the
 * characters get boxes that follow the line's text. Spans of one line share a key, which also
 * indexes the axis map. A final step replaces these keys by ids that are unique per page and moves
 * the axes along with them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ai/ocr_axis_geometry.h"
#include "ai/ocr_spans.h"
#include "model/string_utils.h"

namespace morvent::utils::ocr_spans {
namespace {

using nimbel::common::Char;
using nimbel::common::Orientation;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// 3/2 of pi, in radians: the rotation of text read from bottom to top.
constexpr float kThreeQuarterTurn = 4.712389f;

struct WordSpec {
  const char* text;
  int left, top, right, bottom;
};

// One recognised line: its quad (corners in reading order from the top-left of a horizontal
// box), the record and the words the record points at.
struct OcrLine {
  ox_ocr_det detection{};
  ox_ocr_rec recognition{};
  std::vector<ox_ocr_word> words;

  OcrLine(const std::string& text, const ox_ocr_det& quad, const std::vector<WordSpec>& specs,
          float font_size = 20.0f, float score = 0.9f)
      : detection(quad) {
    // The record was zeroed above and one byte is held back, so the text ends in a NUL even when
    // it is cut.
    std::strncpy(recognition.text, text.c_str(), sizeof recognition.text - 1);
    recognition.score = score;
    recognition.font_size = font_size;
    for (const WordSpec& spec : specs) {
      ox_ocr_word word{};
      std::strncpy(word.text, spec.text, sizeof word.text - 1);
      word.box[0] = spec.left;
      word.box[1] = spec.top;
      word.box[2] = spec.right;
      word.box[3] = spec.bottom;
      words.push_back(word);
    }
    // Set only after the loop, because push_back may move the buffer that recognition.words points
    // into.
    recognition.word_count = int(words.size());
    recognition.words = words.empty() ? nullptr : words.data();
  }
  // A copy would have its own vector, but its record would still point at the words of the
  // original.
  OcrLine(const OcrLine&) = delete;
  OcrLine& operator=(const OcrLine&) = delete;
};

ox_ocr_det box_quad(int left, int top, int right, int bottom) {
  return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
}

// Pass null for `axes` to take the path without an axis map, which treats tall lines differently.
std::vector<TextSpan> spans_of(const OcrLine& line, OcrSpans::AxisMap* axes, std::uint64_t key = 1) {
  std::vector<TextSpan> spans;
  OcrSpans::append_ocr_line_spans(line.detection, line.recognition, key, spans, axes);
  return spans;
}

std::vector<std::string> texts(const std::vector<TextSpan>& spans) {
  std::vector<std::string> out;
  for (const TextSpan& span : spans) out.push_back(span.text);
  return out;
}

TEST(OcrAxisGeometryTest, AxisProjectionAndSplit) {
  Point axis;
  // The centres are (5, 5), (25, 5) and (45, 6), so the axis points right with a slight downward
  // lean.
  EXPECT_TRUE(OcrAxisGeometry::resolve_ordered_ocr_rect_axis({{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 1, 50, 11}}, axis));
  EXPECT_NEAR(axis.x, 1.0f, 1e-3f);
  EXPECT_GT(axis.y, 0.0f);
  EXPECT_TRUE(OcrAxisGeometry::resolve_ordered_ocr_rect_axis({{0, 40, 10, 50}, {0, 0, 10, 10}}, axis));
  EXPECT_FLOAT_EQ(axis.y, -1.0f) << "order decides the direction";
  // The second rect has no area and does not count, and one centre gives no direction.
  EXPECT_FALSE(OcrAxisGeometry::resolve_ordered_ocr_rect_axis({{0, 0, 10, 10}, {5, 5, 5, 5}}, axis))
      << "one valid rect";
  EXPECT_FALSE(OcrAxisGeometry::resolve_ordered_ocr_rect_axis({{0, 0, 10, 10}, {0, 0, 10, 10}}, axis))
      << "no length";

  // The axis is normalised to (0.6, 0.8), which puts the far corner (10, 10) at 6 + 8 = 14.
  const OcrAxisExtent diagonal = OcrAxisGeometry::project_ocr_rect_to_axis({0, 0, 10, 10}, {3, 4});
  EXPECT_TRUE(diagonal.valid);
  EXPECT_FLOAT_EQ(diagonal.start, 0.0f);
  EXPECT_FLOAT_EQ(diagonal.end, 14.0f);
  EXPECT_FALSE(OcrAxisGeometry::project_ocr_rect_to_axis({0, 0, 10, 10}, {0, 0}).valid);
  EXPECT_FALSE(OcrAxisGeometry::project_ocr_rect_to_axis({0, 0, 10, 10}, {NAN, 1}).valid);
  // Left is greater than right here, so the rect is invalid although the axis is fine.
  EXPECT_FALSE(OcrAxisGeometry::project_ocr_rect_to_axis({10, 0, 0, 10}, {1, 0}).valid);

  const std::vector<Rect> forward = OcrAxisGeometry::split_ocr_rect_along_axis({0, 0, 10, 3}, 3, {1, 0});
  ASSERT_EQ(forward.size(), 3u);
  EXPECT_FLOAT_EQ(forward[0].left, 0.0f);
  // Slots are 10 / 3 wide, a width that floats cannot hold exactly, so the end is checked against
  // the edge itself.
  EXPECT_FLOAT_EQ(forward[2].right, 10.0f) << "the last slot ends on the edge";
  // With the axis pointing up, slot 0 covers y 20 to 30 and slot 2 covers y 0 to 10.
  const std::vector<Rect> upward = OcrAxisGeometry::split_ocr_rect_along_axis({0, 0, 4, 30}, 3, {0, -1});
  ASSERT_EQ(upward.size(), 3u);
  EXPECT_FLOAT_EQ(upward[0].bottom, 30.0f) << "counted from the high edge";
  EXPECT_FLOAT_EQ(upward[2].top, 0.0f);
  EXPECT_TRUE(OcrAxisGeometry::split_ocr_rect_along_axis({0, 0, 10, 3}, 0, {1, 0}).empty());
  EXPECT_TRUE(OcrAxisGeometry::split_ocr_rect_along_axis({0, 0, 0, 3}, 2, {1, 0}).empty());
}

TEST(OcrSpansTest, ResultDropsLowScoresButKeepsKeys) {
  // The score 0.09 is too low to be kept; the other line has the default 0.9.
  OcrLine low("Faint", box_quad(0, 0, 100, 20), {{"Faint", 0, 0, 100, 20}}, 20.0f, 0.09f);
  OcrLine kept("Clear", box_quad(0, 40, 100, 60), {{"Clear", 0, 40, 100, 60}});
  const ox_ocr_det detections[] = {low.detection, kept.detection};
  // The records are copied, but their words still belong to `low` and `kept`, which have to
  // outlive the call.
  const ox_ocr_rec recognitions[] = {low.recognition, kept.recognition};
  std::vector<TextSpan> spans;
  OcrSpans::AxisMap axes;
  OcrSpans::append_ocr_result_spans(detections, recognitions, 2, spans, &axes);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].text, "Clear");
  // A key is the line's position plus one, counted over dropped lines too, so the first line uses
  // up key 1 and leaves no axis under it.
  EXPECT_EQ(spans[0].source_line_id, 2u);
  // The same key is stored as a pointer value, so lines differ in source_font as well.
  EXPECT_EQ(spans[0].source_font, reinterpret_cast<const void*>(std::uintptr_t{2}));
  EXPECT_TRUE(spans[0].is_ocr);
  EXPECT_EQ(spans[0].font_name, "Clear");
  EXPECT_EQ(axes.count(2), 1u);
  EXPECT_EQ(axes.count(1), 0u);
}

TEST(OcrSpansTest, WordGapsSplitLines) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<WordSpec> words;
    std::vector<std::string> expected;
  };
  // Words 10 px per character, 20 px high; 4 average characters is 40 px, the big gap.
  const std::vector<Case> cases = {
      {"gap above 4 characters and 1.5 heights", "Alpha Omega",
       {{"Alpha", 0, 0, 50, 20}, {"Omega", 100, 0, 150, 20}}, {"Alpha", "Omega"}},
      {"short label with a middle gap", "Name Value",
       {{"Name", 0, 0, 40, 20}, {"Value", 60, 0, 110, 20}}, {"Name", "Value"}},
      {"17 characters stay together", "Seventeen students",
       {{"Seventeen", 0, 0, 90, 20}, {"students", 110, 0, 190, 20}}, {"Seventeen students"}},
      {"a digit keeps the line whole", "Name 12",
       {{"Name", 0, 0, 40, 20}, {"12", 60, 0, 80, 20}}, {"Name 12"}},
      {"narrow gaps stay together", "one two",
       {{"one", 0, 0, 30, 20}, {"two", 35, 0, 65, 20}}, {"one two"}},
  };
  // The first gap is 100 - 50 = 50 px, above both 40 and 1.5 x 20 = 30, so it splits. The next
  // three cases share a gap of 20 px: it splits the short label, but not the 9 + 8 = 17 letters or
  // the line with a digit. A gap of 5 px splits nothing.
  for (const Case& c : cases) {
    const WordSpec& last = c.words.back();
    OcrLine line(c.text, box_quad(0, 0, last.right, 20), c.words);
    OcrSpans::AxisMap axes;
    const std::vector<TextSpan> spans = spans_of(line, &axes, 7);
    EXPECT_EQ(texts(spans), c.expected) << c.name << ": separators come from the line text";
    // The parts of a split line keep the same key, so they can still be matched to one line and
    // its single axis.
    for (const TextSpan& span : spans) EXPECT_EQ(span.source_line_id, 7u) << c.name;
    ASSERT_EQ(axes.count(7), 1u) << c.name;
    EXPECT_NEAR(axes[7].x, 1.0f, 1e-4f) << c.name;
  }
}

TEST(OcrSpansTest, OrientationOfLines) {
  OcrSpans::AxisMap axes;
  // The box is eight times as high as wide, which would mean vertical text if there were more than
  // one character.
  OcrLine tall_one("I", box_quad(0, 0, 10, 80), {{"I", 0, 0, 10, 80}});
  const std::vector<TextSpan> one = spans_of(tall_one, &axes);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].orientation, Orientation::kHorizontal) << "one character reads horizontally";
  EXPECT_EQ(one[0].rotation, 0.0f);

  // Read upward: the quad starts at the bottom left.
  OcrLine upward("ABC", {{{0, 90}, {0, 0}, {20, 0}, {20, 90}}}, {{"ABC", 0, 0, 20, 90}});
  const std::vector<TextSpan> up = spans_of(upward, &axes, 2);
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].orientation, Orientation::kVertical);
  // The quad's first edge runs from (0, 90) up to (0, 0), which gives the axis (0, -1) and this
  // rotation.
  EXPECT_FLOAT_EQ(up[0].rotation, kThreeQuarterTurn);
  ASSERT_EQ(up[0].chars.size(), 3u);
  // Three characters share 90 px, so the first takes y 60 to 90 and the last y 0 to 30.
  EXPECT_FLOAT_EQ(up[0].chars[0].box.bottom, 90.0f) << "the first character at the bottom";
  EXPECT_FLOAT_EQ(up[0].chars[0].origin.y, 90.0f);
  EXPECT_FLOAT_EQ(up[0].chars[2].box.top, 0.0f);
  EXPECT_FLOAT_EQ(axes[2].y, -1.0f);

  // Without an axis map (searchable PDF) a tall line is one whole-line span at once.
  OcrLine column("Tall", box_quad(0, 0, 12, 60), {{"Ta", 0, 0, 12, 28}, {"ll", 0, 32, 12, 60}});
  const std::vector<TextSpan> whole = spans_of(column, nullptr);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].text, "Tall");
  EXPECT_FLOAT_EQ(whole[0].rotation, kThreeQuarterTurn);
  EXPECT_EQ(whole[0].chars.size(), 4u);
  // The text is spread over the whole line without using the two words, so no character carries a
  // word index.
  for (const Char& c : whole[0].chars) EXPECT_EQ(c.char_group, -1);
}

TEST(OcrSpansTest, NarrowWordGetsWidthFromItsHeight) {
  // The word's box has no width, from 50 to 50, and lies on the right edge of the line.
  OcrLine line("abc", box_quad(40, 0, 50, 10), {{"abc", 50, 0, 50, 10}});
  const TextSpan span = OcrSpans::build_ocr_span_from_words(line.recognition, {40, 0, 50, 10}, 0, 1, 1,
                                                            Orientation::kHorizontal, true, nullptr);
  ASSERT_EQ(span.chars.size(), 3u);
  for (int j = 0; j < 3; ++j) {
    // Three characters of 2.4 make 7.2 px, taken from the height of 10. The last one ends at 50,
    // so the added width goes to the left and stays inside the line.
    EXPECT_NEAR(span.chars[j].box.width(), 2.4f, 1e-4f);
    EXPECT_EQ(span.chars[j].char_group, 0);
  }
  EXPECT_NEAR(span.chars[2].box.right, 50.0f, 1e-4f);
  EXPECT_EQ(span.rect.left, 40.0f) << "a single-word line keeps the line box";
}

TEST(OcrSpansTest, OverlappingWordBoxesKeepTheRecognisedOrder) {
  // The recogniser's box of a word can reach over the words after it (some italic words; the
  // first word of a Chinese line, whose box here covers the next three): the characters' boxes
  // must still follow the text, since every later glyph sort reads them.
  struct Case {
    const char* text;
    std::vector<WordSpec> words;
  };
  const Case cases[] = {
      {"dont je", {{"dont", 100, 0, 230, 20}, {"je", 189, 0, 227, 20}}},
      {"\u589e\u52a0\u4e86\u4e09\u6210",  // 增加了三成
       {{"\u589e\u52a0", 238, 0, 459, 20}, {"\u4e86", 333, 0, 371, 20}, {"\u4e09", 370, 0, 430, 20},
        {"\u6210", 429, 0, 471, 20}}},
  };
  // The line ends where its last word does, at 227 in the first case, although the box of the
  // first word reaches 230.
  for (const Case& c : cases) {
    const float left = c.words.front().left;
    const float right = c.words.back().right;
    OcrLine line(c.text, box_quad(int(left), 0, int(right), 20), c.words);
    TextSpan span = OcrSpans::build_ocr_span_from_words(line.recognition, {left, 0, right, 20}, 0,
                                                        int(c.words.size()), 1, Orientation::kHorizontal,
                                                        false, nullptr);
    // The order is read after the cleanup, so the boxes and not just the order of insertion have
    // to be right.
    span.cleanup(true);
    std::wstring order;
    for (const Char& ch : span.chars) order += static_cast<wchar_t>(ch.code_point);
    EXPECT_EQ(StringUtils::wide_to_utf8(order), c.text);
  }
}

TEST(OcrSpansTest, AlignmentPlacesWhitespaceBesideInk) {
  std::vector<Char> chars;
  // Boxes are 8 wide with a 2 px gap, and the letter is a placeholder that the line's text has to
  // overwrite.
  for (int j = 0; j < 4; ++j) {
    Char c;
    c.code_point = 'x';
    c.box = {float(j * 10), 0, float(j * 10 + 8), 12};
    chars.push_back(c);
  }
  // The text has four visible characters for the four boxes; the two spaces and the tab are added,
  // 4 + 3 = 7.
  OcrSpans::align_ocr_chars_to_line_text(L"ab  c\td", {0, 0, 40, 12}, chars);
  ASSERT_EQ(chars.size(), 7u);
  EXPECT_EQ(chars[0].code_point, uint32_t('a'));
  for (const int j : {2, 3}) {
    EXPECT_EQ(chars[j].code_point, uint32_t(' '));
    // The b sits in the second box, 10 to 18. Both spaces start at its right edge and are almost
    // without width, so they cover no ink.
    EXPECT_FLOAT_EQ(chars[j].box.left, 18.0f) << "right of the b";
    EXPECT_NEAR(chars[j].box.width(), 0.001f, 1e-5f);
    EXPECT_EQ(chars[j].char_group, -1);
  }
  EXPECT_EQ(chars[5].code_point, uint32_t(' '));
  EXPECT_TRUE(chars[5].char_mark) << "a tab becomes a marked space";
  EXPECT_EQ(chars[6].code_point, uint32_t('d'));

  // Two boxes cannot be paired with three letters, so the old boxes are given up and three new
  // ones made from the line's box.
  std::vector<Char> mismatched(2);
  OcrSpans::align_ocr_chars_to_line_text(L"abc", {0, 0, 30, 10}, mismatched);
  EXPECT_EQ(mismatched.size(), 3u) << "spread over the box instead";
  std::vector<Char> untouched(2);
  OcrSpans::align_ocr_chars_to_line_text(L"", {0, 0, 30, 10}, untouched);
  EXPECT_EQ(untouched.size(), 2u);
}

// The record breaks several assumptions at once: a text without a NUL, a word count without words,
// a font size that is not a number and a quad without area. Reading must stop at the end of the
// text buffer, and the null words must not be followed.
TEST(OcrSpansTest, HostileRecordsAreBounded) {
  OcrLine line("", box_quad(0, 0, 0, 0), {});
  std::memset(line.recognition.text, 'a', sizeof line.recognition.text);  // no NUL
  line.recognition.word_count = 5;                                        // words stays null
  line.recognition.font_size = NAN;
  const std::vector<TextSpan> spans = spans_of(line, nullptr);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].text.size(), sizeof line.recognition.text);
}

TEST(OcrSpansTest, SourceLineIdsPerPage) {
  std::vector<TextSpan> spans(4);
  // Two spans share key 5, and 0 means that the span has no key.
  const std::uint64_t keys[] = {5, 5, 0, 9};
  for (int i = 0; i < 4; ++i) {
    spans[i].is_ocr = true;
    spans[i].source_line_id = keys[i];
  }
  // Key 11 belongs to no span, so its axis is dropped and two of the three remain.
  OcrSpans::AxisMap axes{{5, {1, 0}}, {9, {0, 1}}, {11, {1, 1}}};
  OcrSpans::assign_ocr_source_line_ids(spans, 3, axes);
  // The page number fills the upper 32 bits and a counter from 1 the lower ones, in order of first
  // appearance: keys 5, 5, 0, 9 become 1, 1, 2, 3.
  const std::uint64_t page = std::uint64_t{3} << 32;
  EXPECT_EQ(spans[0].source_line_id, page | 1);
  EXPECT_EQ(spans[1].source_line_id, page | 1) << "one line key, one id";
  EXPECT_EQ(spans[2].source_line_id, page | 2) << "a span without a key gets its own";
  EXPECT_EQ(spans[3].source_line_id, page | 3);
  ASSERT_EQ(axes.size(), 2u);
  // The axes follow their lines to the new ids, 5 to page | 1 and 9 to page | 3. Looking them up
  // by an old key would find nothing.
  EXPECT_FLOAT_EQ(axes.at(page | 1).x, 1.0f);
  EXPECT_FLOAT_EQ(axes.at(page | 3).y, 1.0f);
}

}  // namespace
}  // namespace morvent::utils::ocr_spans
