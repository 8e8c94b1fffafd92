/*
 * Generates seeded random pages, gives one copy to a bounded merge pass and another to its plain
 * reference loop, and compares text dumps of the two results. Each page generator is shaped for
 * the pass it feeds: rows of words, stacked paragraphs or vertical columns. The tests also demand
 * a minimum number of merged pages, since two passes that merge nothing would agree trivially. One
 * further test skips the passes and checks directly, pair by pair, the geometric bound the fast
 * flow pass depends on.
 */
#include "analysis/merging/merge_scans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/merging/merge_builders.h"
#include "analysis/merging/plain_restart_loops.h"
#include "analysis/merging/text_flow_merge.h"
#include "analysis/vel_algorithm.h"
#include "pdf/paths/path_builders.h"

// The bounded scans against the literal restart loops on small random pages: the same merges
// in the same order give the same objects, field for field.
namespace morvent::utils::merge_scans_cases {
namespace {

using nimbel::common::PageObject;
using nimbel::common::TextLine;

constexpr int kPages = 300;

// The dump is what equality means in these tests: a field that is not printed here is not
// compared. Comparing text rather than floats also lets NaN line tops match, which == on the
// values would never do.
std::string describe(const std::vector<PageObject>& objects) {
  std::ostringstream out;
  for (const PageObject& object : objects) {
    out << static_cast<int>(object.type) << ' ' << object.num << " [" << object.rect.left << ','
        << object.rect.top << ',' << object.rect.right << ',' << object.rect.bottom << "]\n";
    for (const TextLine& line : object.get_text()->lines) {
      out << "  " << line.line_end_flag << line.horizontal << " [" << line.rect.left << ','
          << line.rect.top << "] ";
      for (const nimbel::common::TextSpan& span : line.spans) {
        out << '|' << span.is_split_piece << span.tab_count << ':';
        for (const nimbel::common::Char& c : span.chars) out << c.code_point << ' ';
      }
      out << '\n';
    }
  }
  return out.str();
}

// Repeating a value in the list raises its odds: {10, 10, 12} yields 10 two times in three. The
// list must not be empty, because size() - 1 would wrap around. Every call advances the shared
// generator, so adding or removing one changes all pages that follow.
template <typename T>
T pick(std::mt19937& rng, std::initializer_list<T> values) {
  std::uniform_int_distribution<std::size_t> index(0, values.size() - 1);
  return *(values.begin() + index(rng));
}

// The count includes the closing character: count 4 gives three random characters plus `last`, and
// count 1 gives `last` alone. Blanks may lead or repeat, but the callers pass a visible `last`, so
// no line is entirely blank.
std::u32string letters(std::mt19937& rng, int count, char32_t last) {
  std::u32string text;
  for (int i = 0; i + 1 < count; ++i) text += pick(rng, {U'a', U'b', U' ', U'c'});
  return text + last;
}

// A page's objects and the paths its passes read.
struct Page {
  std::vector<PageObject> objects;
  std::vector<nimbel::common::PathObject> paths;
};

// Rows of one-line words with gaps around one font size, a few stacked labels, a few rules.
Page row_page(std::mt19937& rng) {
  Page page;
  const int rows = pick(rng, {2, 3, 4});
  for (int r = 0; r < rows; ++r) {
    // Rows are 14 apart, so even a 12 pt word on the first row ends at 112, above the next row's
    // 114. The occasional half-point shift keeps tops from being exactly equal.
    const float top = 100.0f + 14.0f * static_cast<float>(r) + pick(rng, {0.0f, 0.0f, 0.5f});
    float x = pick(rng, {0.0f, 3.0f});
    const int words = pick(rng, {1, 2, 3, 4, 5});
    for (int w = 0; w < words; ++w) {
      const float size = pick(rng, {10.0f, 10.0f, 12.0f});
      TextLine line = testing::text_line(letters(rng, pick(rng, {1, 2, 4}), U'x'), x, top, size, 5);
      testing::set_source(line, pick(rng, {0u, 1u, 2u}), pick(rng, {1, 2}));
      // Must be read before the line is moved into the page below. Negative gaps make neighbouring
      // words overlap.
      x = line.rect.right +
          pick(rng, {-3.0f, -1.0f, 0.5f, 1.0f, 2.0f, 2.0f, 9.0f, 12.0f, 20.0f, 30.0f});
      page.objects.push_back(testing::text_object({std::move(line)}));
    }
    // By now x is the last word's right edge plus one more gap. If the word ends at 50, a gap of
    // 20 puts the rule's right end at 69, clear of the text, while a gap of -3 puts it at 46,
    // inside the word.
    if (pick(rng, {false, false, true})) {
      page.paths.push_back(
          test::rule(x - pick(rng, {1.0f, 15.0f}), top - 5, x - 1, top + 15, 0.5f));
    }
  }
  if (pick(rng, {false, true})) {
    page.objects.push_back(testing::text_object(
        {testing::text_line(U"name", 0, 100, 10, 5), testing::text_line(U"date", 0, 114, 10, 5)}));
  }
  // Shuffling separates list order from position on the page, so a pass cannot rely on objects
  // arriving in reading order.
  std::shuffle(page.objects.begin(), page.objects.end(), rng);
  return page;
}

// Paragraph pieces stacked in one column, some continuing the one above.
Page flow_page(std::mt19937& rng) {
  Page page;
  std::vector<PageObject>& objects = page.objects;
  float top = 100;
  int32_t order = 1;
  const int pieces = pick(rng, {2, 4, 6, 8});
  for (int p = 0; p < pieces; ++p) {
    std::vector<TextLine> lines;
    const int count = pick(rng, {1, 1, 2, 3});
    for (int l = 0; l < count; ++l) {
      // Only a piece's first line may be indented, by 4.5 or 20; the later ones start at the
      // container's left edge, 50.
      const float left = l == 0 ? pick(rng, {50.0f, 50.0f, 54.5f, 70.0f}) : 50.0f;
      const char32_t end = pick(rng, {U',', U',', U'.', U'a'});
      const float size = pick(rng, {10.0f, 10.0f, 10.0f, 14.0f});
      TextLine line =
          testing::text_line(letters(rng, pick(rng, {8, 30, 48}), end), left, top, size, 5);
      testing::set_source(line, 1, order);
      // A step of 2 leaves a hole in the source order, so neighbouring lines are not always
      // consecutive there.
      order += pick(rng, {1, 1, 2});
      lines.push_back(std::move(line));
      top += pick(rng, {14.0f, 14.0f, 13.5f});
    }
    // Extra space between pieces, on top of the line advance: none, a little, or 14, about one
    // skipped line.
    top += pick(rng, {0.0f, 0.0f, 1.0f, 4.0f, 14.0f});
    objects.push_back(testing::text_object(std::move(lines), nimbel::common::ObjectType::kParagraph,
                                           pick(rng, {-1, -1, 1, 2})));
  }
  std::shuffle(objects.begin(), objects.end(), rng);
  return page;
}

// Gives the line's glyphs pens on a baseline `drop` above the row bottom.
void set_baseline(TextLine& line, float drop) {
  for (nimbel::common::TextSpan& span : line.spans) {
    for (nimbel::common::Char& c : span.chars) {
      c.origin = {c.box.left, c.box.bottom - drop};
      c.ascent = 0.8f * span.style.font_size;
      c.descent = -0.2f * span.style.font_size;
    }
  }
}

// A tall column of paragraph pieces handed over shuffled: native and OCR pieces, lines with and
// without baselines, sizes from 6 to 40 pt, a few page-tall, upside-down or NaN line boxes.
Page tall_flow_page(std::mt19937& rng) {
  Page page;
  float top = 0;
  int32_t order = 1;
  const int pieces = pick(rng, {20, 40, 60});
  for (int p = 0; p < pieces; ++p) {
    std::vector<TextLine> lines;
    // The OCR flag and the size are drawn once per piece, so a piece never mixes them, while the
    // baseline is decided line by line.
    const bool ocr = pick(rng, {false, false, true});
    const float size = pick(rng, {10.0f, 10.0f, 10.0f, 10.0f, 6.0f, 14.0f, 40.0f});
    for (int l = 0, count = pick(rng, {1, 1, 2, 3}); l < count; ++l) {
      const char32_t end = pick(rng, {U',', U',', U',', U'.', U'a'});
      TextLine line = testing::text_line(letters(rng, pick(rng, {8, 48, 48}), end),
                                         pick(rng, {50.0f, 50.0f, 50.0f, 54.5f, 70.0f}), top, size, 5);
      testing::set_source(line, 1, order++);
      if (pick(rng, {false, true})) set_baseline(line, pick(rng, {2.0f, 2.0f, 3.5f}));
      for (nimbel::common::TextSpan& span : line.spans) span.is_ocr = ocr;
      // Most draws are 0 and leave the line alone. The others distort only the line box: glyph
      // boxes and baselines stay intact, and `top` still advances from the undamaged position.
      // text_object then builds the object's box from these line boxes.
      switch (pick(rng, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3})) {
        case 1: line.rect.bottom = top + 900.0f; break;
        case 2: std::swap(line.rect.top, line.rect.bottom); break;
        case 3: line.rect.top = std::numeric_limits<float>::quiet_NaN(); break;
        default: break;
      }
      lines.push_back(std::move(line));
      top += pick(rng, {1.2f, 1.2f, 1.25f, 1.5f}) * size;
    }
    top += pick(rng, {0.0f, 0.0f, 1.0f, 4.0f, 14.0f});
    page.objects.push_back(testing::text_object(std::move(lines)));
  }
  std::shuffle(page.objects.begin(), page.objects.end(), rng);
  return page;
}

// Vertical columns of a few glyphs and lone corner brackets.
Page vertical_page(std::mt19937& rng) {
  Page page;
  std::vector<PageObject>& objects = page.objects;
  const int count = pick(rng, {3, 5, 8});
  for (int i = 0; i < count; ++i) {
    const float left = pick(rng, {100.0f, 104.0f, 130.0f});
    const float top = pick(rng, {0.0f, 30.0f, 46.0f, 60.0f, 90.0f, 120.0f});
    const float size = pick(rng, {12.0f, 12.0f, 24.0f});
    // The bracket is a single square glyph built as a horizontal line, so the pass meets both line
    // directions. Positions are drawn independently of the index, so columns may overlap or
    // coincide and no shuffle is needed.
    TextLine line = pick(rng, {false, false, true})
                        ? testing::text_line(U"\u300c", left, top, size, size)
                        : testing::vertical_line(std::u32string(pick(rng, {1, 2, 3}), U'\u4e2d'),
                                                 left, top, size);
    objects.push_back(testing::text_object(
        {std::move(line)},
        pick(rng, {nimbel::common::ObjectType::kParagraph, nimbel::common::ObjectType::kTitle}),
        pick(rng, {-1, -1, 1})));
  }
  return page;
}

// Runs both versions of a pass on copies of each page; counts the pages on which it merged.
template <typename Bounded, typename Plain>
int expect_same_merges(Page (*make_page)(std::mt19937&), Bounded bounded, Plain plain,
                       int pages = kPages) {
  std::mt19937 rng(20261217);
  int merged_pages = 0;
  for (int i = 0; i < pages; ++i) {
    const Page page = make_page(rng);
    Page fast = page;
    Page slow = page;
    bounded(fast);
    plain(slow);
    EXPECT_EQ(describe(fast.objects), describe(slow.objects)) << "page " << i;
    // A merge erases the absorbed object, so a shorter list means at least one merge took place.
    if (fast.objects.size() < page.objects.size()) ++merged_pages;
  }
  return merged_pages;
}

TEST(MergeScans, FlowPassMatchesTheRestartLoop) {
  // Text starts at 50, so 48 glyphs of 5 end at 290, just inside the right edge at 300, while the
  // same line indented to 70 ends at 310, beyond it.
  const nimbel::common::Rect container{50, 0, 300, 2000};
  const int merged = expect_same_merges(
      flow_page,
      [&](Page& p) {
        VELAlgorithm::merge_adjacent_horizontal_text_flow_objects(p.objects, &container, nullptr,
                                                                  nullptr);
      },
      [&](Page& p) { testing::plain_text_flow_pass(p.objects, &container, nullptr, nullptr); });
  EXPECT_GT(merged, kPages / 4);
}

TEST(MergeScans, FlowPassOnTallShuffledPagesMatchesTheRestartLoop) {
  // The container is far taller than any page: 60 pieces of three 40 pt lines at 1.5 spacing need
  // 10800, plus at most 840 between pieces.
  const nimbel::common::Rect container{50, 0, 300, 1.0e5f};
  const int merged = expect_same_merges(
      tall_flow_page,
      [&](Page& p) {
        VELAlgorithm::merge_adjacent_horizontal_text_flow_objects(p.objects, &container, nullptr,
                                                                  nullptr);
      },
      [&](Page& p) { testing::plain_text_flow_pass(p.objects, &container, nullptr, nullptr); },
      60);
  EXPECT_GT(merged, 30);
}

// Every pair the flow test accepts lies within the reach of the upper object: the property the
// bounded pass rests on, tested on all pairs of the pages above rather than through the pass.
TEST(MergeScans, FlowReachMeetsEveryAcceptedPair) {
  const nimbel::common::Rect container{50, 0, 300, 1.0e5f};
  std::mt19937 rng(7);
  int accepted = 0;
  int ocr_accepted = 0;
  for (int i = 0; i < 150; ++i) {
    const Page page = tall_flow_page(rng);
    // Nothing is merged in this test, so bounds taken once from the whole page hold for all its
    // pairs.
    const FlowReachBounds bounds = flow_reach_bounds(page.objects);
    for (const PageObject& upper : page.objects) {
      for (const PageObject& lower : page.objects) {
        // Each pair is tried both ways round, since either object may be the upper one in a
        // shuffled list.
        if (&upper == &lower || !text_flow_merge_distance(upper, lower, &container, nullptr, nullptr)) continue;
        ++accepted;
        if (upper.get_text()->lines.front().spans.front().is_ocr) ++ocr_accepted;
        const std::optional<nimbel::common::Rect> reach = text_flow_merge_reach(upper, bounds);
        const std::optional<nimbel::common::Rect> position = text_flow_lower_position(lower);
        // A failed ASSERT leaves the test here, before the empty optionals would be dereferenced
        // below.
        ASSERT_TRUE(reach && position);
        // A NaN edge counts as an unlimited reach; without these checks every comparison with it
        // would be false and the pair would fail. Otherwise the two vertical ranges must touch: a
        // reach of 10 to 40 meets a first line at 35 to 47, because 35 <= 40 and 10 <= 47.
        const bool meets = std::isnan(reach->top) || std::isnan(reach->bottom) ||
                           (position->top <= reach->bottom && reach->top <= position->bottom);
        EXPECT_TRUE(meets) << "reach " << reach->top << ".." << reach->bottom << ", first line "
                           << position->top << ".." << position->bottom;
      }
    }
  }
  EXPECT_GT(accepted, 150);
  // Counted separately so that native pieces alone cannot satisfy the test.
  EXPECT_GT(ocr_accepted, 15);
}

TEST(MergeScans, VerticalPassMatchesTheRestartLoop) {
  const int merged = expect_same_merges(
      vertical_page, [](Page& p) { VELAlgorithm::merge_adjacent_vertical_text_objects(p.objects); },
      [](Page& p) { testing::plain_vertical_pass(p.objects); });
  EXPECT_GT(merged, kPages / 4);
}

TEST(MergeScans, InlinePassMatchesTheRestartLoop) {
  const int merged = expect_same_merges(
      row_page,
      [](Page& p) {
        VELAlgorithm::merge_adjacent_horizontal_inline_text_objects(p.objects, &p.paths);
      },
      [](Page& p) { testing::plain_inline_pass(p.objects, &p.paths); });
  EXPECT_GT(merged, kPages / 4);
}

TEST(MergeScans, AlignedRowPassMatchesTheRestartLoop) {
  // Words start at 0 or 3 but can run past 120: five words 20 wide with gaps of 20 end at 180, so
  // some objects lie outside the column.
  const nimbel::common::Rect column{0, 0, 120, 800};
  const int merged = expect_same_merges(
      row_page,
      [&](Page& p) {
        VELAlgorithm::merge_aligned_horizontal_text_rows_in_column(p.objects, column, &p.paths);
      },
      [&](Page& p) { testing::plain_aligned_pass(p.objects, column, &p.paths); });
  EXPECT_GT(merged, kPages / 4);
}

}  // namespace
}  // namespace morvent::utils::merge_scans_cases
