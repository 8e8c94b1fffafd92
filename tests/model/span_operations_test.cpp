/*
 * Tests what happens to a text span's glyph list: clean-up drops empty glyphs, orders the rest and
 * recomputes box and count; split divides glyphs around a band; merge joins two spans and
 * reconciles their attributes. Hand-made clean-up cases come with random ones, which are compared
 * with a plain stable sort, with repeated full clean-ups and with a box union over the final
 * order. An append can rely on the order left by the one before, so its returned flag has to be
 * passed to the next call.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "model/span_append.h"
#include "model/text_geometry.h"
#include "model/text_model.h"
#include "text_fixtures.h"

namespace nimbel::common {
namespace {

using test::code_points;
using test::glyph;

TEST(SpanCleanupTest, DropsEmptyGlyphs) {
  struct Case {
    const char* name;
    Char glyph;
    bool kept;
  };
  Char generated_space = glyph(0x20, {5, 0, 5, 10});
  generated_space.keep = true;
  generated_space.generated = true;
  // Code 0 with a valid 5 by 10 box, so the missing code alone causes the drop. The two copies
  // below change one field each, keep or alt_code, and either is enough to save the glyph.
  Char no_codes = glyph(0, {0, 0, 5, 10});
  Char kept_no_codes = no_codes;
  kept_no_codes.keep = true;
  Char alt_only = no_codes;
  alt_only.alt_code = 7;
  // Zero width drops the letter, yet inverted height with a width of 0.5 does not, so an invalid
  // box is not enough by itself. A tab or space of zero width stays.
  const Case cases[] = {
      {"generated space with zero-width box", generated_space, true},
      {"letter with zero-width invalid box", glyph('A', {5, 0, 5, 10}), false},
      {"letter 0.5 wide with inverted height", glyph('A', {5, 10, 5.5f, 0}), true},
      {"tab with invalid box", glyph(0x09, {5, 0, 5, 10}), true},
      {"space with invalid box", glyph(0x20, {5, 0, 5, 10}), true},
      {"no codes with valid box", no_codes, false},
      {"no codes but keep", kept_no_codes, true},
      {"alternative code only", alt_only, true},
  };
  for (const Case& c : cases) {
    TextSpan span;
    span.chars = {c.glyph};
    span.cleanup(true);
    EXPECT_EQ(span.chars.size(), c.kept ? 1u : 0u) << c.name;
    EXPECT_EQ(span.char_count, c.kept ? 1 : 0) << c.name;
  }
}

TEST(SpanCleanupTest, GlyphOrderFollowsRotationAndOrientation) {
  struct Case {
    const char* name;
    float rotation;
    Orientation orientation;
    Rect span_rect;
    std::vector<Char> glyphs;
    std::vector<uint32_t> expected;
  };
  // Origins run right to left while tops run downward, so the two orders differ.
  const std::vector<Char> mixed = {glyph('a', {20, 0, 30, 10}), glyph('b', {10, 10, 20, 20}),
                                   glyph('c', {0, 20, 10, 30})};
  Char space_left_of_origin = glyph(0x20, {4, 0, 8, 10});
  space_left_of_origin.origin.x = 12;  // box left 4 decides
  // At 1.5708, cos is near 0 and sin near 1, so the position along the text direction is in effect
  // y. With the orientation unset and no rotation, the box the span has on entry decides: 10 wide
  // by 20 tall reads downward, 20 by 10 reads across.
  const Case cases[] = {
      {"tiny rotation counts as unrotated", 0.0005f, Orientation::kHorizontal, {}, mixed, {'c', 'b', 'a'}},
      {"quarter turn orders by y", 1.5708f, Orientation::kHorizontal, {}, mixed, {'a', 'b', 'c'}},
      {"vertical orientation orders by top", 0, Orientation::kVertical, {}, mixed, {'a', 'b', 'c'}},
      {"unset orientation, tall box", 0, Orientation::kUnset, {0, 0, 10, 20}, mixed, {'a', 'b', 'c'}},
      {"unset orientation, wide box", 0, Orientation::kUnset, {0, 0, 20, 10}, mixed, {'c', 'b', 'a'}},
      {"space keyed by its box",
       0,
       Orientation::kHorizontal,
       {},
       {glyph('x', {10, 0, 14, 10}), space_left_of_origin},
       {0x20, 'x'}},
  };
  for (const Case& c : cases) {
    TextSpan span;
    span.rotation = c.rotation;
    span.orientation = c.orientation;
    span.rect = c.span_rect;
    span.chars = c.glyphs;
    span.cleanup(true);
    EXPECT_EQ(code_points(span.chars), c.expected) << c.name;
  }
}

// Random spans in the shapes clean-up meets (in order, a few glyphs appended, shuffled, ties,
// NaN positions) come out in the order of a stable sort by the span's key.
TEST(SpanCleanupTest, GlyphOrderEqualsAStableSortByKey) {
  struct Layout {
    const char* name;
    float rotation;
    Orientation orientation;
    // A plain function pointer, so the lambdas below cannot capture: the rotated key repeats the
    // layout's angle of 0.5 and has to change with it.
    float (*key)(const Char&);
  };
  const Layout layouts[] = {
      {"horizontal", 0, Orientation::kHorizontal, text_geometry::horizontal_key},
      {"vertical", 0, Orientation::kVertical, [](const Char& g) { return g.box.top; }},
      {"rotated", 0.5f, Orientation::kHorizontal,
       [](const Char& g) { return g.origin.x * std::cos(0.5f) + g.origin.y * std::sin(0.5f); }},
  };
  std::mt19937 random(81);
  std::uniform_int_distribution<int> length(0, 60);
  std::uniform_int_distribution<int> position(0, 40);  // few values: many ties
  std::uniform_int_distribution<int> shape(0, 3);
  std::uniform_int_distribution<int> percent(0, 99);
  for (const Layout& layout : layouts) {
    for (int round = 0; round < 400; ++round) {
      std::vector<Char> glyphs;
      const int n = length(random);
      const int form = shape(random);
      for (int i = 0; i < n; ++i) {
        // Forms: 0 in order, 1 in order with 1 to 20 glyphs appended, 2 shuffled, 3 shuffled with NaN.
        const bool appended = form == 1 && i >= n - 1 - percent(random) % 20;
        const float at = form == 0 || (form == 1 && !appended) ? static_cast<float>(i) : static_cast<float>(position(random));
        Char c = glyph(percent(random) < 20 ? 0x20 : 'a', {at, at, at + 2, at + 2});
        // Spaces get an origin one unit right of their box, which separates ordering by box from
        // ordering by origin.
        c.origin = {at + (c.code_point == 0x20 ? 1.0f : 0.0f), at};
        if (form == 3 && percent(random) < 10) c.origin.x = c.origin.y = c.box.top = std::numeric_limits<float>::quiet_NaN();
        // Records the input position. Letters and positions repeat often, so this index is what
        // reveals a swap of two tied glyphs.
        c.char_index = i;
        glyphs.push_back(c);
      }
      std::vector<Char> expected = glyphs;
      // Both keys pass through sort_key because comparing a raw NaN with < would break the strict
      // weak ordering that stable_sort requires.
      std::stable_sort(expected.begin(), expected.end(), [&layout](const Char& a, const Char& b) {
        return text_geometry::sort_key(layout.key(a)) < text_geometry::sort_key(layout.key(b));
      });
      TextSpan span;
      span.rotation = layout.rotation;
      span.orientation = layout.orientation;
      span.chars = glyphs;
      span.cleanup(true);
      std::vector<int32_t> order;
      std::vector<int32_t> expected_order;
      for (const Char& c : span.chars) order.push_back(c.char_index);
      for (const Char& c : expected) expected_order.push_back(c.char_index);
      ASSERT_EQ(order, expected_order) << layout.name << " round " << round << " form " << form;
    }
  }
}

TEST(SpanCleanupTest, RecomputesBoxFromGlyphs) {
  TextSpan span;
  // A stale box far from the glyphs: uniting with it instead of replacing it would stretch the
  // result to 200.
  span.rect = {100, 100, 200, 200};
  span.chars = {glyph('a', {10, 2, 20, 12}), glyph('b', {0, 0, 10, 10}), glyph(0x20, {30, 0, 30, 10})};
  span.cleanup(true);
  EXPECT_EQ(span.rect, (Rect{0, 0, 20, 12}));  // the zero-width space box is not valid and adds nothing
  EXPECT_EQ(span.char_count, 3);
}

TEST(SpanCleanupTest, ThaiMarksFollowTheirBase) {
  constexpr uint32_t kKoKai = 0x0E01;
  constexpr uint32_t kMaiEk = 0x0E48;  // tone mark
  constexpr uint32_t kSaraI = 0x0E34;  // vowel above
  constexpr uint32_t kKhoKhai = 0x0E02;
  struct Case {
    const char* name;
    std::vector<Char> glyphs;
    std::vector<uint32_t> expected;
  };
  // In the second case the mark with top 0 precedes the one with top 5, although it comes last in
  // the input. In the third, the mark from 14 to 20 lies within the base from 12 to 22 and misses
  // the one from 0 to 10. In the last, 1 to 7 and 0 to 8 overlap and count as a stack, ordered by
  // top, while the mark at 20 stands apart and comes last.
  const Case cases[] = {
      {"mark before its base",
       {glyph(kMaiEk, {2, 0, 8, 4}), glyph(kKoKai, {0, 10, 10, 20})},
       {kKoKai, kMaiEk}},
      {"two marks top first",
       {glyph(kSaraI, {1, 5, 9, 9}), glyph(kKoKai, {0, 10, 10, 20}), glyph(kMaiEk, {2, 0, 8, 4})},
       {kKoKai, kMaiEk, kSaraI}},
      {"mark goes to the base it overlaps",
       {glyph(kMaiEk, {14, 0, 20, 4}), glyph(kKoKai, {0, 10, 10, 20}), glyph(kKhoKhai, {12, 10, 22, 20})},
       {kKoKai, kKhoKhai, kMaiEk}},
      {"marks without a base: separated left to right, stacked top first",
       {glyph(kSaraI, {20, 0, 28, 4}), glyph(kSaraI, {0, 6, 8, 10}), glyph(kMaiEk, {1, 0, 7, 4})},
       {kMaiEk, kSaraI, kSaraI}},
  };
  for (const Case& c : cases) {
    TextSpan span;
    span.chars = c.glyphs;
    span.cleanup(true);
    EXPECT_EQ(code_points(span.chars), c.expected) << c.name;
  }
}

// The fields cleanup() decides, with every float as its bits: char order by index, the box
// and the count.
std::vector<uint32_t> cleaned_state(const TextSpan& span) {
  std::vector<uint32_t> state;
  const auto add_rect = [&state](const Rect& r) {
    // Bits instead of a float comparison: 0 and -0 count as different, and a NaN equals a NaN with
    // the same bits.
    for (float v : {r.left, r.top, r.right, r.bottom}) state.push_back(std::bit_cast<uint32_t>(v));
  };
  for (const Char& c : span.chars) state.push_back(static_cast<uint32_t>(c.char_index));
  add_rect(span.rect);
  state.push_back(static_cast<uint32_t>(span.char_count));
  return state;
}

// Random glyphs that hit what the order and the box depend on: tied and NaN keys, spaces
// (ordered by box), empty glyphs, invalid boxes, zero and negative-zero edges, Thai marks,
// and widths and heights that turn the box's aspect between vertical and horizontal.
Char random_glyph(std::mt19937& random, int index) {
  // Picks one argument with equal chance, so a repeated argument weighs more: 2 stands twice among
  // the eight left edges and comes up a quarter of the time.
  const auto pick = [&random](auto... values) {
    const float choices[] = {static_cast<float>(values)...};
    return choices[std::uniform_int_distribution<std::size_t>(0, sizeof...(values) - 1)(random)];
  };
  const uint32_t code_points[] = {'a', 'b', 0x20, 0x09, 0, 0x0E31};
  const uint32_t code_point = code_points[std::uniform_int_distribution<std::size_t>(0, 5)(random)];
  const float left = pick(0.0f, -0.0f, 1, 2, 2, 5, 9, 30);
  const float top = pick(0.0f, -0.0f, 1, 4, 4, 12);
  const float width = pick(0, 0.05f, 1, 3, 40);
  const float height = pick(0, 1, 10, 60);
  Char c = test::glyph(code_point, {left, top, left + width, top + height});
  // Half of the draws match the box's left edge; the rest give 3 or NaN, so origin and box can
  // disagree about the order.
  c.origin.x = pick(left, left, 3, NAN);
  c.origin.y = pick(top + height, 7);
  c.keep = std::uniform_int_distribution<int>(0, 5)(random) == 0;
  c.char_index = index;
  return c;
}

TEST(SpanCleanupTest, AppendCleanedEqualsPushBackThenCleanup) {
  std::mt19937 random(81);
  const float rotations[] = {0.0f, 0.0f, 0.7f};
  const Orientation orientations[] = {Orientation::kUnset, Orientation::kUnset, Orientation::kHorizontal,
                                      Orientation::kVertical};
  int fast_appends = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    TextSpan expected;
    // The two indexes advance at different speeds, so twelve trials pair each rotation slot with
    // each orientation slot; the doubled entries favour unrotated spans and unset orientation.
    expected.rotation = rotations[trial % 3];
    expected.orientation = orientations[(trial / 3) % 4];
    const bool with_thai = trial % 5 == 0;
    const int preset = trial % 4;
    // Zero to three glyphs are present beforehand and not yet cleaned, numbered from 100 so that
    // they cannot be confused with the appended glyphs 0 to 11.
    for (int i = 0; i < preset; ++i) expected.chars.push_back(random_glyph(random, 100 + i));
    // Widths from 0 to 60 against a height of 10 start the span both tall and wide, which matters
    // while the orientation is unset.
    expected.rect = Rect{0, 0, static_cast<float>(trial % 7) * 10, 10};
    TextSpan appended = expected;
    // False until an append reports otherwise: the starting glyphs have not been ordered, so the
    // first call cannot build on them.
    bool in_rect_order = false;
    for (int i = 0; i < 12; ++i) {
      Char c = random_glyph(random, i);
      if (!with_thai && c.code_point == 0x0E31) c.code_point = 'c';
      // Saved before the call overwrites the flag, so that the count covers the appends made under
      // the promise.
      const bool promised = in_rect_order;
      expected.chars.push_back(c);
      expected.cleanup(true);
      in_rect_order = append_cleaned(appended, c, in_rect_order);
      fast_appends += promised ? 1 : 0;
      // Compared after each append and not just at the end, since a later full clean-up could
      // repair a wrong order.
      ASSERT_EQ(cleaned_state(appended), cleaned_state(expected)) << "trial " << trial << " append " << i;
    }
  }
  // Of 24000 appends at most 22000 can count, because the first of the twelve in each trial starts
  // with the flag false.
  EXPECT_GT(fast_appends, 10000);  // the promise is kept on most appends, so the insert path ran
}

TEST(SpanCleanupTest, BoxHasTheBitsOfTheOrderedGlyphsUnion) {
  std::mt19937 random(82);
  for (int trial = 0; trial < 2000; ++trial) {
    TextSpan span;
    for (int i = 0; i < 2 + trial % 9; ++i) span.chars.push_back(random_glyph(random, i));
    span.cleanup(true);
    TextSpan ordered = span;
    // Uniting in final glyph order matters at the bit level: between edges 0 and -0, which compare
    // equal, the one kept can depend on which comes first.
    ordered.rect = text_geometry::union_of_boxes(span.chars, [](const Char& g) { return g.box; });
    ASSERT_EQ(cleaned_state(span), cleaned_state(ordered)) << "trial " << trial;
  }
}

TEST(SpanSplitTest, VerticalOverlapDecidesWhetherToSplit) {
  const TextSpan span = test::span_of("abc", {0, 0, 30, 10});
  // The band covers y from 5 to 10 of a span 10 high: 5 is half and splits, while a top of 5.01
  // leaves 4.99 and gives an empty list.
  EXPECT_EQ(span.split({10, 5, 20, 100}).size(), 3u) << "overlap exactly half the height";
  EXPECT_TRUE(span.split({10, 5.01f, 20, 100}).empty()) << "overlap slightly less than half";
  EXPECT_TRUE(span.split({100, 0, 120, 10}).empty()) << "no overlap";
}

TEST(SpanSplitTest, SpanInsideTheBandIsCopiedWhole) {
  // The range 10 to 20 lies wholly within 5 to 25, so the span passes through undivided and keeps
  // its text and tab count, which the pieces of a real split lose.
  TextSpan span = test::span_of("ab", {10, 0, 20, 10});
  span.tab_count = 2;
  const std::vector<TextSpan> pieces = span.split({5, 0, 25, 10});
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].text, "ab");
  EXPECT_EQ(pieces[0].tab_count, 2);
}

TEST(SpanSplitTest, GlyphsGoByTheirBoxCentre) {
  TextSpan span;
  span.rect = {0, 0, 30, 10};
  span.text = "abcd";
  span.tab_count = 2;
  span.split_piece = 1;
  span.rotation = 0.5f;
  span.orientation = Orientation::kVertical;
  span.source_index = 7;
  span.is_ocr = true;
  span.style.bold = true;
  span.font_name = "F";
  // Band [10, 20]: centre 4 left; 15 middle; 23 (3 past the edge) middle; 23.01 right.
  span.chars = {glyph('a', {0, 0, 8, 10}), glyph('b', {12, 0, 18, 10}), glyph('c', {21, 0, 25, 10}),
                glyph('d', {21.02f, 0, 25, 10})};
  const std::vector<TextSpan> pieces = span.split({10, 0, 20, 10});
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(code_points(pieces[0].chars), (std::vector<uint32_t>{'a'}));
  EXPECT_EQ(code_points(pieces[1].chars), (std::vector<uint32_t>{'b', 'c'}));
  EXPECT_EQ(code_points(pieces[2].chars), (std::vector<uint32_t>{'d'}));
  // The box is rebuilt from b and c and reaches 25, past the band's edge at 20, because glyphs are
  // assigned by centre and are not cut.
  EXPECT_EQ(pieces[1].rect, (Rect{12, 0, 25, 10}));
  for (const TextSpan& piece : pieces) {
    EXPECT_TRUE(piece.text.empty());
    EXPECT_EQ(piece.tab_count, 0);
    EXPECT_EQ(piece.split_piece, 1);
    // A piece keeps the source's attributes: its place in reading order, rotation and origin.
    EXPECT_EQ(piece.rotation, 0.5f);
    EXPECT_EQ(piece.orientation, Orientation::kVertical);
    EXPECT_EQ(piece.source_index, 7);
    EXPECT_TRUE(piece.is_ocr);
    EXPECT_TRUE(piece.style.bold);
    EXPECT_EQ(piece.font_name, "F");
  }
}

TEST(SpanCopyTest, CopyWithoutContentKeepsEveryAttribute) {
  TextSpan span = test::span_of("ab", {10, 0, 20, 10});
  span.overlays.emplace_back();
  span.tab_count = 2;
  span.leading_tab = 1;
  span.char_count = 2;
  span.line_rect = {0, 0, 50, 12};
  span.source_font_identity = "id";
  span.style.italic = true;
  // char_count is copied with the other attributes, so it says 2 while the glyph list is empty;
  // running cleanup() after filling the copy brings the two together again.
  const TextSpan copy(span, kWithoutContent);
  EXPECT_TRUE(copy.text.empty());
  EXPECT_TRUE(copy.chars.empty());
  EXPECT_TRUE(copy.overlays.empty());
  EXPECT_EQ(copy.rect, span.rect);
  EXPECT_EQ(copy.line_rect, span.line_rect);
  EXPECT_EQ(copy.tab_count, 2);
  EXPECT_EQ(copy.leading_tab, 1);
  EXPECT_EQ(copy.char_count, 2);
  EXPECT_EQ(copy.source_font_identity, "id");
  EXPECT_TRUE(copy.style == span.style);
}

// A column tab leads the leftmost piece of a split span, and a merged span once.
TEST(SpanSplitTest, ColumnTabStaysBeforeTheFirstPiece) {
  TextSpan span = test::span_of("abc", {0, 0, 30, 10});
  span.leading_tab = 1;
  span.leading_tab_count = 1;
  // The tab belongs before the whole span; copying it into all three pieces would yield three
  // tabs.
  const std::vector<TextSpan> pieces = span.split({10, 0, 20, 10});
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].tabs_before(), 1);
  EXPECT_EQ(pieces[1].tabs_before(), 0);
  EXPECT_EQ(pieces[2].tabs_before(), 0);
  const std::vector<TextSpan> whole = span.split({5, 0, 40, 10});
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].leading_tab_count, 1) << "all glyphs in the band's piece";
}

TEST(SpanMergeTest, MergedSpanKeepsOneColumnTab) {
  const struct Case {
    const char* name;
    int own;
    int other;
  } cases[] = {{"own tab", 1, 0}, {"other's tab", 0, 1}, {"both", 1, 1}, {"none", 0, 0}};
  for (const Case& c : cases) {
    TextSpan span = test::span_of("a", {0, 0, 10, 10});
    TextSpan other = test::span_of("b", {10, 0, 20, 10});
    span.leading_tab = static_cast<uint8_t>(c.own);
    span.leading_tab_count = c.own;
    other.leading_tab = static_cast<uint8_t>(c.other);
    other.leading_tab_count = c.other;
    // Two ordinary tabs that merging must leave alone: with a column tab on both sides the total
    // is 2 + 1 = 3, not 4.
    span.tab_count = 2;
    span.merge(other);
    EXPECT_EQ(span.leading_tab_count, std::max(c.own, c.other)) << c.name;
    EXPECT_EQ(span.tabs_before(), 2 + std::max(c.own, c.other)) << c.name;
    EXPECT_TRUE(span.begins_at_tab()) << c.name;
  }
}

TEST(SpanMergeTest, OtherWithoutGlyphsReconcilesFontPlanAndOverlaysOnly) {
  const int font_a = 0;
  TextSpan span = test::span_of("a", {0, 0, 10, 10});
  span.max_font_value = 3;
  TextSpan other;
  other.source_font = &font_a;
  other.font_name = "A";
  other.font_plan.present = true;
  other.font_plan.profile_id = "p";
  other.overlays.resize(2);
  other.rect = {1, 1, 2, 2};
  other.extracted_horizontal_scale = 90;
  other.source_font_identity = "id";
  other.max_font_value = 9;

  // With no glyphs in other, its font, plan and overlays carry over, while the scale of 90, the
  // font identity and the maximum of 9 do not, and other keeps its box.
  span.merge(other);
  EXPECT_EQ(span.source_font, &font_a);
  EXPECT_EQ(span.font_name, "A");
  EXPECT_EQ(span.font_plan.profile_id, "p");
  EXPECT_EQ(span.overlays.size(), 2u);
  EXPECT_TRUE(other.overlays.empty());
  EXPECT_EQ(other.rect, (Rect{1, 1, 2, 2}));
  EXPECT_EQ(span.extracted_horizontal_scale, 0);
  EXPECT_TRUE(span.source_font_identity.empty());
  EXPECT_EQ(span.max_font_value, 3.0f);
}

TEST(SpanMergeTest, ReconcilesAttributes) {
  // Both hold 0, so the two fonts can be told apart by address alone.
  const int font_a = 0;
  const int font_b = 0;
  struct Case {
    const char* name;
    void (*prepare)(TextSpan& span, TextSpan& other, const void* a, const void* b);
    void (*check)(const TextSpan& span, const void* a);
  };
  // Zero means unknown for scale and size: one known value wins over an unknown one, while two
  // different known values collapse to 0. Conflicting fonts and line ids likewise fall back to
  // null and 0. A font plan resets when physical_id differs, but half_points is not part of its
  // identity, so 20 against 22 leaves the span's own plan in place.
  const Case cases[] = {
      {"scale 0 and 90 keeps 90",
       [](TextSpan& s, TextSpan& o, const void*, const void*) {
         s.extracted_horizontal_scale = 0;
         o.extracted_horizontal_scale = 90;
       },
       [](const TextSpan& s, const void*) { EXPECT_EQ(s.extracted_horizontal_scale, 90); }},
      {"scale 80 and 90 gives 0",
       [](TextSpan& s, TextSpan& o, const void*, const void*) {
         s.extracted_horizontal_scale = 80;
         o.extracted_horizontal_scale = 90;
       },
       [](const TextSpan& s, const void*) { EXPECT_EQ(s.extracted_horizontal_scale, 0); }},
      {"font size 10 and unset keeps 10",
       [](TextSpan& s, TextSpan& o, const void*, const void*) {
         s.extracted_font_size = 10;
         o.extracted_font_size = 0;
       },
       [](const TextSpan& s, const void*) { EXPECT_EQ(s.extracted_font_size, 10.0f); }},
      {"font size 10 and 11 gives 0",
       [](TextSpan& s, TextSpan& o, const void*, const void*) {
         s.extracted_font_size = 10;
         o.extracted_font_size = 11;
       },
       [](const TextSpan& s, const void*) { EXPECT_EQ(s.extracted_font_size, 0.0f); }},
      {"source font on the other side only",
       [](TextSpan&, TextSpan& o, const void* a, const void*) {
         o.source_font = a;
         o.font_name = "A";
       },
       [](const TextSpan& s, const void* a) {
         EXPECT_EQ(s.source_font, a);
         EXPECT_EQ(s.font_name, "A");
       }},
      {"conflicting source fonts clear the font",
       [](TextSpan& s, TextSpan& o, const void* a, const void* b) {
         s.source_font = a;
         s.font_name = "A";
         o.source_font = b;
       },
       [](const TextSpan& s, const void*) {
         EXPECT_EQ(s.source_font, nullptr);
         EXPECT_TRUE(s.font_name.empty());
       }},
      {"conflicting source line ids give 0",
       [](TextSpan& s, TextSpan& o, const void*, const void*) {
         s.source_line_id = 4;
         o.source_line_id = 5;
       },
       [](const TextSpan& s, const void*) { EXPECT_EQ(s.source_line_id, 0u); }},
      {"plans with other faces reset",
       [](TextSpan& s, TextSpan& o, const void*, const void*) {
         s.font_plan.present = o.font_plan.present = true;
         s.font_plan.profile_id = o.font_plan.profile_id = "p";
         s.font_plan.physical_id = "x";
         o.font_plan.physical_id = "y";
       },
       [](const TextSpan& s, const void*) {
         EXPECT_FALSE(s.font_plan.present);
         EXPECT_TRUE(s.font_plan.physical_id.empty());
       }},
      {"plans with the same identity keep this one",
       [](TextSpan& s, TextSpan& o, const void*, const void*) {
         s.font_plan.present = o.font_plan.present = true;
         s.font_plan.half_points = 20;
         o.font_plan.half_points = 22;
       },
       [](const TextSpan& s, const void*) { EXPECT_EQ(s.font_plan.half_points, 20); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextSpan span = test::span_of("a", {0, 0, 10, 10});
    TextSpan other = test::span_of("b", {10, 0, 20, 10});
    c.prepare(span, other, &font_a, &font_b);
    span.merge(other);
    c.check(span, &font_a);
    // Common to all cases: whatever the attributes do, the glyphs join in order, and other ends up
    // without glyphs and with a zero box.
    EXPECT_EQ(code_points(span.chars), (std::vector<uint32_t>{'a', 'b'}));
    EXPECT_EQ(span.rect, (Rect{0, 0, 20, 10}));
    EXPECT_TRUE(other.chars.empty());
    EXPECT_EQ(other.rect, Rect{});
  }
}

TEST(SpanTest, IsAllForChar) {
  // An empty span gives false, although it holds no character that differs.
  EXPECT_FALSE(TextSpan{}.is_all_for_char('-'));
  EXPECT_TRUE(test::span_of("--", {0, 0, 10, 10}).is_all_for_char('-'));
  EXPECT_FALSE(test::span_of("-a", {0, 0, 10, 10}).is_all_for_char('-'));
}

}  // namespace
}  // namespace nimbel::common
