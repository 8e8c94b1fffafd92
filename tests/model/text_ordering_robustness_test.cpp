// Randomised hostile geometry for every ordering of the text operations: NaN, infinities,
// denormals, huge values and clusters of near-equal coordinates that defeat tolerance-based
// comparisons. The orderings must never run out of range (the test build checks containers) and
// must keep every glyph and span they order.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "model/text_object.h"
#include "model/thai_glyph_order.h"

namespace nimbel::common {
namespace {

// Each draw comes from one seeded engine, so a failing round repeats when its test is run again
// with the same build. The larger shapes are built from the smaller ones: blocks of lines, lines
// of spans, spans of glyphs, glyphs of coordinates.
class HostileGeometry {
 public:
  explicit HostileGeometry(uint32_t seed) : random_(seed) {}

  // Five of the twelve equally likely outcomes are special values; the other seven are ordinary
  // numbers from -5 to 60.
  float coordinate() {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    switch (pick(12)) {
      case 0:
        // NaN makes every < false, so it looks equivalent to all other values and breaks the
        // strict weak ordering that std::sort requires of a comparator.
        return std::numeric_limits<float>::quiet_NaN();
      case 1:
        return pick(2) ? kInf : -kInf;
      case 2:
        return pick(2) ? 3e38f : -3e38f;
      case 3:
        return std::numeric_limits<float>::denorm_min();
      case 4:  // near-equal cluster around a few anchors: chains of values within 0.5 and 0.01
        // Draws of 1, 2 and 1 give 10 + 0.6 + 0.005 = 10.605. Neighbours lie within a tolerance of
        // each other while the ends of the chain do not, so "nearly equal" is not transitive.
        return static_cast<float>(pick(4)) * 10.0f + static_cast<float>(pick(8)) * 0.3f +
               static_cast<float>(pick(3)) * 0.005f;
      default:
        return std::uniform_real_distribution<float>(-5.0f, 60.0f)(random_);
    }
  }

  Rect box() {
    if (pick(4) == 0) {  // fully random, often invalid
      return {coordinate(), coordinate(), coordinate(), coordinate()};
    }
    const float left = coordinate();
    const float top = coordinate();
    // The extent is never negative, but the box can still be degenerate: 3e38 plus half of 3e38
    // overflows to infinity, minus infinity plus infinity is NaN, and 3e38 + 5 rounds back to
    // 3e38, leaving no width.
    return {left, top, left + std::abs(coordinate()) * 0.5f, top + std::abs(coordinate()) * 0.5f};
  }

  Char glyph() {
    static constexpr uint32_t kCodePoints[] = {'a',    'b',    0x20,   0x09,   0,
                                               0x0E01, 0x0E02, 0x0E31, 0x0E48, 0x0E34};
    Char c;
    c.code_point = kCodePoints[pick(std::size(kCodePoints))];
    c.char_code = c.code_point;
    c.keep = pick(5) == 0;
    c.box = box();
    // The origin usually sits on the left bottom corner of the box; one time in six, separately
    // for x and y, it is unrelated to it.
    c.origin = {pick(6) ? c.box.left : coordinate(), pick(6) ? c.box.bottom : coordinate()};
    return c;
  }

  TextSpan span(std::size_t max_glyphs) {
    TextSpan s;
    // The + 1 makes max_glyphs itself reachable and keeps zero possible, so empty spans occur too.
    const std::size_t count = pick(max_glyphs + 1);
    for (std::size_t i = 0; i < count; ++i) {
      s.chars.push_back(glyph());
    }
    s.text = "s";
    // One span in three gets a rect that has nothing to do with its glyphs, so code under test
    // cannot rely on the rect enclosing them.
    s.rect = pick(3) ? union_of(s.chars) : box();
    // An ordinary coordinate scales to a rotation between -0.25 and 3; NaN and infinities pass
    // through the scaling unchanged.
    s.rotation = pick(3) == 0 ? coordinate() * 0.05f : 0.0f;
    s.orientation = static_cast<Orientation>(pick(4));  // 3 is out of range on purpose
    return s;
  }

  TextLine line(std::size_t max_spans) {
    TextLine l;
    const std::size_t count = pick(max_spans + 1);
    for (std::size_t i = 0; i < count; ++i) {
      l.spans.push_back(span(6));
    }
    l.rect = pick(4) ? union_of_spans(l.spans) : box();
    l.rotation = pick(5) == 0 ? coordinate() * 0.05f : 0.0f;
    l.horizontal = pick(2) == 0;
    return l;
  }

  TextObject block(std::size_t max_lines) {
    TextObject b;
    const std::size_t count = pick(max_lines + 1);
    for (std::size_t i = 0; i < count; ++i) {
      b.lines.push_back(line(5));
    }
    b.rect = pick(3) ? union_of_lines(b.lines) : box();
    return b;
  }

  // Returns 0 to n - 1, both included. n must be at least 1, because 0 - 1 wraps to the largest
  // size_t.
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

 private:
  static Rect union_of(const std::vector<Char>& glyphs) {
    Rect r;
    for (const Char& c : glyphs) r.union_rect(c.box, false);
    return r;
  }
  static Rect union_of_spans(const std::vector<TextSpan>& spans) {
    Rect r;
    for (const TextSpan& s : spans) r.union_rect(s.rect, false);
    return r;
  }
  static Rect union_of_lines(const std::vector<TextLine>& lines) {
    Rect r;
    for (const TextLine& l : lines) r.union_rect(l.rect, false);
    return r;
  }

  // Every draw advances this state, so adding, removing or reordering a draw changes all the
  // geometry that follows it for the same seed.
  std::mt19937 random_;
};

constexpr int kRounds = 3000;

// Sorting removes the order but keeps duplicates, so two results are equal only if both lists hold
// the same code points equally often.
std::vector<uint32_t> sorted_code_points(const std::vector<Char>& glyphs) {
  std::vector<uint32_t> result;
  for (const Char& c : glyphs) result.push_back(c.code_point);
  std::sort(result.begin(), result.end());
  return result;
}

TEST(TextOrderingRobustnessTest, ThaiOrderKeepsEveryGlyph) {
  HostileGeometry hostile(1);
  for (int round = 0; round < kRounds; ++round) {
    std::vector<Char> glyphs;
    const std::size_t count = hostile.pick(40);
    for (std::size_t i = 0; i < count; ++i) {
      Char c = hostile.glyph();
      // Only code_point is replaced; char_code keeps the value that glyph() gave it.
      if (hostile.pick(2)) c.code_point = 0x0E48;  // plenty of marks, sometimes without any base
      glyphs.push_back(c);
    }
    const std::vector<uint32_t> before = sorted_code_points(glyphs);
    order_thai_glyphs(glyphs);
    ASSERT_EQ(sorted_code_points(glyphs), before) << "round " << round;
  }
}

TEST(TextOrderingRobustnessTest, SpanCleanupSplitAndMerge) {
  HostileGeometry hostile(2);
  for (int round = 0; round < kRounds; ++round) {
    TextSpan span = hostile.span(40);
    const std::size_t before = span.chars.size();
    span.cleanup(true);
    ASSERT_LE(span.chars.size(), before) << "round " << round;
    // The cached count has to follow the glyphs that cleanup dropped.
    ASSERT_EQ(span.char_count, static_cast<int32_t>(span.chars.size())) << "round " << round;

    std::size_t pieces_glyphs = 0;
    for (const TextSpan& piece : span.split(hostile.box())) pieces_glyphs += piece.chars.size();
    // A split may lose glyphs but must not put one into two pieces.
    ASSERT_LE(pieces_glyphs, span.chars.size()) << "round " << round;

    TextSpan other = hostile.span(20);
    const std::size_t merged = span.chars.size() + other.chars.size();
    span.merge(other);
    ASSERT_LE(span.chars.size(), merged) << "round " << round;
  }
}

TEST(TextOrderingRobustnessTest, LineCleanupAndSplit) {
  HostileGeometry hostile(3);
  for (int round = 0; round < kRounds; ++round) {
    TextLine line = hostile.line(30);
    const std::size_t before = line.spans.size();
    line.cleanup(true);
    ASSERT_LE(line.spans.size(), before) << "round " << round;

    std::vector<TextLine> out;
    const Rect band = hostile.box();
    const std::size_t spans_before_split = line.spans.size();
    // split_x changes the line in place and appends pieces to out, so the spans of both are added
    // up before comparing with the count taken beforehand.
    line.split_x(band.left, band.right, &out);
    std::size_t spans_after = line.spans.size();
    for (const TextLine& piece : out) spans_after += piece.spans.size();
    ASSERT_LE(spans_after, spans_before_split) << "round " << round;
  }
}

TEST(TextOrderingRobustnessTest, BlockCleanupMergeAndCut) {
  HostileGeometry hostile(4);
  for (int round = 0; round < kRounds; ++round) {
    TextObject block = hostile.block(25);
    block.cleanup(hostile.pick(2) == 0);
    for (const TextLine& line : block.lines) {
      // Whatever the random input held, a line that survives cleanup must have a valid rect and at
      // least one span.
      ASSERT_TRUE(line.rect.valid()) << "round " << round;
      ASSERT_FALSE(line.spans.empty()) << "round " << round;
    }
    TextObject other = hostile.block(10);
    block.merge(&other, hostile.pick(2) == 0);
    // merge takes the other block by pointer and must leave it without lines.
    ASSERT_TRUE(other.lines.empty()) << "round " << round;
    // The remaining calls carry no assertions of their own; they only have to finish on a block
    // that has already been cleaned and merged.
    block.remove_chars_in_rect(hostile.box());
    block.cleanup(true);
    block.recompute_source_paint_order();
  }
}

}  // namespace
}  // namespace nimbel::common
