/*
 * Checks the horizontal scale chosen for spans that together form a word. Each test builds a
 * complete line, constructs DocxWordTracking from it and looks the results up by span. The
 * expected numbers come from the spacing as a share of the mean advance: -8 twips are -0.4 pt,
 * which on 6 pt is 6.7 %, rounded up to 7, so the scale is 93.
 */
#include "docx/maker/docx_word_tracking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx_text_test_support.h"

namespace morvent::conversion::docx::docx_word_tracking {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::line;
using testing::span;

// A 12 pt span with the plan's spacing and mean advance.
TextSpan tracked(std::string text, int32_t spacing_twips, float advance) {
  TextSpan s = span(std::move(text));
  s.style.font_size = 12.0f;
  s.font_plan.spacing_twips = spacing_twips;
  s.font_plan.mean_natural_advance = advance;
  return s;
}

// Returns -1 when the span has no entry, which cannot be mistaken for a real scale.
int32_t scale_of(const DocxWordTracking& words, const TextSpan& s) {
  const font::DocxTrackingSerialization* tracking = words.find(s);
  return tracking != nullptr ? tracking->horizontal_scale : -1;
}

TEST(DocxWordTrackingTest, SpansTouchingWithoutASpaceShareTheirWordsScale) {
  // Alone, "fo" and "s" would be narrowed by 7 % and "nt" would keep its spacing.
  const TextLine l = line({tracked("fo", -8, 6.0f), tracked("nt", -5, 5.0f), tracked("s ", -8, 6.0f),
                           tracked("and", -5, 5.0f)});
  // "and" is tightened by 0.25 pt on 5 pt, or 5 %, which stays as spacing and leaves its scale at
  // 100.
  const DocxWordTracking words(l);
  EXPECT_EQ(scale_of(words, l.spans[0]), scale_of(words, l.spans[1]));
  EXPECT_EQ(scale_of(words, l.spans[1]), scale_of(words, l.spans[2]));
  EXPECT_LT(scale_of(words, l.spans[0]), 100);
  EXPECT_EQ(scale_of(words, l.spans[3]), 100) << "after a space a new word begins";
}

TEST(DocxWordTrackingTest, PiecesFittedToOtherScalesKeepTheirOwnStep) {
  TextSpan wider = tracked("nt", -5, 5.0f);
  // This scale differs from that of "fo", so the two are not pooled although they touch.
  wider.font_plan.horizontal_scale = 110;
  const TextLine l = line({tracked("fo", -8, 6.0f), wider});
  const DocxWordTracking words(l);
  EXPECT_EQ(scale_of(words, l.spans[0]), 93);
  EXPECT_EQ(scale_of(words, l.spans[1]), 110);
}

TEST(DocxWordTrackingTest, PunctuationPiecesKeepTheirOwnStep) {
  // A full stop set much narrower than its letters (ceil(100 x 0.5 / 3) = 17 %) does not pull
  // the word's step.
  const TextLine l = line({tracked("Ra", 0, 6.0f), tracked(".", -10, 3.0f), tracked("b", 0, 6.0f)});
  const DocxWordTracking words(l);
  EXPECT_EQ(scale_of(words, l.spans[0]), 100);
  EXPECT_EQ(scale_of(words, l.spans[1]), 83);
  EXPECT_EQ(scale_of(words, l.spans[2]), 100);
}

TEST(DocxWordTrackingTest, WordsEndAtTabsAndOcrSpansKeepTheirOwnTracking) {
  TextSpan after_tab = tracked("nt", -5, 5.0f);
  // The tab belongs to the span it precedes, so "nt" opens a new word.
  after_tab.tab_count = 1;
  TextSpan ocr = tracked("s", -5, 5.0f);
  // Spacing and advance equal those of after_tab, so only this flag explains the missing entry.
  ocr.is_ocr = true;
  const TextLine l = line({tracked("fo", -8, 6.0f), after_tab, ocr});
  const DocxWordTracking words(l);
  EXPECT_EQ(scale_of(words, l.spans[0]), 93);
  EXPECT_EQ(scale_of(words, l.spans[1]), 100);
  EXPECT_EQ(words.find(l.spans[2]), nullptr);
  // Equal in content to the first span but a separate object, which shows that find goes by
  // identity.
  const TextSpan elsewhere = tracked("fo", -8, 6.0f);
  EXPECT_EQ(words.find(elsewhere), nullptr);
}

}  // namespace
}  // namespace morvent::conversion::docx::docx_word_tracking
