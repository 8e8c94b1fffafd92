#include "font/ocr/ocr_group_size_fitting.h"

#include <gtest/gtest.h>

#include <vector>

#include "font/ocr/ocr_face_fixtures.h"
#include "font/substitution/substitution_test_support.h"

namespace font {
namespace {

using morvent::utils::OcrFontSizeEvidence;
using morvent::utils::OcrFontSizeGroup;
using morvent::utils::OcrSizeInterval;
using nimbel::common::TextLine;

// Ten glyphs of half an em each: a line of the face is 5 x its size wide in Word, and its
// glyphs carry no ink box, so OCR spacing never goes below 0 and a line fits exactly when
// 5 x size <= target + 0.05.
constexpr char32_t kText[] = U"abcdefghij";
// Ten full-width glyphs of one em: 10 x size wide with the East-Asian profile.
constexpr char32_t kHanText[] = U"国学说这人大中小上下";

struct MemberSpec {
  float size;              // the line's size now
  float available;         // the width its paragraph leaves it
  bool stable = false;     // its character origins form a stable series
  bool header = false;
  float axis_extent = 0;   // along its source line
};

class OcrGroupSizeFittingTest : public ::testing::Test {
 protected:
  // Lines of `text` in `family`, of source size 11, whose fit ranges are 10..`range_high`.
  void build(const std::vector<MemberSpec>& specs, float range_high = 12.0f, const std::u32string& text = kText,
             const std::string& family = "Body Face", bool bold = false) {
    lines_.clear();
    refs_.clear();
    evidence_.clear();
    lines_.reserve(specs.size());
    for (const MemberSpec& spec : specs) {
      const nimbel::common::Rect box{72, 100, 72 + spec.available, 112};
      auto span = testing::ocr_span(text, box, spec.size);
      span.style.bold = bold;
      lines_.push_back(testing::ocr_line({span}, box));
      OcrLineRef ref;
      ref.line = &lines_.back();
      ref.face = &testing::ScopedCatalogue::faces()[testing::ScopedCatalogue::index_of(family)];
      ref.target_size = 11.0f;
      ref.source_size = 11.0f;
      ref.fit_range = OcrSizeInterval{10.0f, range_high};
      ref.available_width = spec.available;
      ref.weight = 10;
      ref.axes_match = true;
      ref.axis_extent = spec.axis_extent;
      ref.stable_advances = spec.stable;
      ref.header_or_footer = spec.header;
      refs_.push_back(ref);
    }
    evidence_ = ocr_size_evidence(refs_);
  }

  bool fit(std::vector<std::vector<uint64_t>> member_lists, bool from_line_box = false) {
    std::vector<OcrFontSizeGroup> groups;
    for (auto& members : member_lists) groups.push_back({11.0f, std::move(members), from_line_box});
    return fit_ocr_size_groups(refs_, evidence_, groups);
  }

  std::vector<float> sizes() const {
    std::vector<float> result;
    for (const TextLine& line : lines_) result.push_back(line.spans[0].style.font_size);
    return result;
  }

  static nimbel::common::FontInfo han_face() {
    nimbel::common::FontInfo face = testing::metric_face("Han Face", 88, 12, kHanText, 72, 80, -8);
    face.units_per_em = 1000;
    return face;
  }

  testing::ScopedCatalogue catalogue_{{testing::metric_face("Body Face", 70, 20, kText, 36, 50, -10), han_face()}};
  std::vector<TextLine> lines_;
  std::vector<OcrLineRef> refs_;
  std::vector<OcrFontSizeEvidence> evidence_;
};

// The group starts at the members' source size 11 (the median of those whose fit ranges admit
// it); its floor is the largest fit-range low, 10.
TEST_F(OcrGroupSizeFittingTest, TrialDecisions) {
  struct Case {
    const char* name;
    std::vector<MemberSpec> members;
    bool from_line_box;
    std::vector<float> expected;
  };
  const Case cases[] = {
      // 55 fits 60 twice and misses 50: the two fitting lines take 11.
      {"two of three fit", {{12, 60}, {12, 60}, {12, 50}}, false, {11, 11, 12}},
      {"two of three fit, line-box vote", {{12, 60}, {12, 60}, {12, 50}}, true, {11, 11, 11}},
      // 1 of 2 at 11 and 10.5 (52.5 > 50.05); at 10 both fit (50).
      {"one of two lowers the size", {{12, 60}, {12, 50}}, false, {10, 10}},
      // 50 > 40.05 down to the floor 10: the group keeps its sizes.
      {"no fit at the floor", {{12, 60}, {12, 40}}, false, {12, 12}},
      {"every member fits", {{11.5f, 60}, {10.5f, 60}}, false, {11, 11}},
  };
  for (const Case& c : cases) {
    build(c.members);
    std::vector<uint64_t> all;
    for (uint64_t i = 0; i < c.members.size(); ++i) all.push_back(i);
    const std::vector<float> before = sizes();
    const bool changed = fit({all}, c.from_line_box);
    EXPECT_EQ(sizes(), c.expected) << c.name;
    EXPECT_EQ(changed, sizes() != before) << c.name;
  }
}

// Two stable lines 60 wide at 12, with 70 available: at 11 they are 55 wide, their spacing
// (60 - 55) / 10 = 0.5 pt = 10 twips is positive, their widths ask for 60 / 55 x 11 = 12 and
// their fit ranges reach 13, so the group is raised to min(13, 12) = 12, where both fit.
TEST_F(OcrGroupSizeFittingTest, RaisedSize) {
  struct Case {
    const char* name;
    std::vector<MemberSpec> members;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {"two stable lines raise the size", {{12, 70, true}, {12, 70, true}}, {12, 12}},
      {"one stable line keeps the start", {{12, 70, true}, {12, 70, false}}, {11, 11}},
      // At their own size 11 the lines are 55 wide: spacing 0 keeps the start.
      {"no positive spacing keeps the start", {{11, 70, true}, {11, 70, true}}, {11, 11}},
  };
  for (const Case& c : cases) {
    build(c.members, 13.0f);
    fit({{0, 1}});
    EXPECT_EQ(sizes(), c.expected) << c.name;
  }
}

// A header line must fit the width its object leaves it even where its source line runs wider;
// a body line may fill its source extent.
TEST_F(OcrGroupSizeFittingTest, HeaderTargetIsItsAvailableWidth) {
  build({{12, 50, false, true, 80}, {12, 50, false, false, 80}});
  ASSERT_TRUE(fit({{0}, {1}}));
  // The header misses 50 at 11 and 10.5 and fits at 10; the body line fits 80 at 11.
  EXPECT_EQ(sizes(), (std::vector<float>{10, 11}));
  const auto& span = lines_[1].spans[0];
  EXPECT_FLOAT_EQ(span.style.char_spacing, 0.0f) << "spacing is not written";
  EXPECT_EQ(span.style.horizontal_scale, 100);
  EXPECT_FLOAT_EQ(span.style.line_height, 11.0f) << "an unset line height takes the size";
}

// East-Asian runs are measured by their glyph widths: ten glyphs at 11 are 110 wide, and a bold
// run in a face without a bold design (weight 400) gains 11 x 10 / 1000 = 0.11, so it misses a
// 110 target and fits at 10.5 (105 + 0.105).
TEST_F(OcrGroupSizeFittingTest, EastAsianWidths) {
  struct Case {
    const char* name;
    bool bold;
    float expected;
  };
  for (const Case& c : {Case{"regular", false, 11.0f}, Case{"synthetic bold", true, 10.5f}}) {
    build({{12, 110}}, 12.0f, kHanText, "Han Face", c.bold);
    fit({{0}});
    EXPECT_EQ(sizes(), std::vector<float>{c.expected}) << c.name;
  }
}

TEST_F(OcrGroupSizeFittingTest, GroupsLeftAlone) {
  build({{12, 60}, {12, 60}});
  EXPECT_FALSE(fit({{}})) << "no members";
  EXPECT_FALSE(fit({{7, 9}})) << "members beyond the lines";
  refs_[0].line->spans[0].chars.clear();
  refs_[1].line->spans[0].chars.clear();
  EXPECT_FALSE(fit({{0, 1}})) << "lines without characters have no target";
  EXPECT_EQ(sizes(), (std::vector<float>{12, 12}));
}

}  // namespace
}  // namespace font
