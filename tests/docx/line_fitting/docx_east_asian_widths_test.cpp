/*
 * Checks two decisions about East Asian text: whether a line counts as mostly full width, and
 * whether an ambiguous-width character drawn narrow must leave its run. The split gets its
 * advances from a face provider that answers the same for every span, and it edits the line in
 * place. The later checks therefore build on a line that has already been split.
 */
#include "docx/line_fitting/docx_east_asian_widths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_fitting_test_support.h"
#include "model/style_font_names.h"

namespace morvent::common {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::advance_face;
using testing::line_of;
using testing::run_of;
using testing::texts;

// Every span is measured with one table face and has no source font record.
class TableFaces : public DocxSpanFaces {
 public:
  explicit TableFaces(FontInfo face) : DocxSpanFaces(nimbel::common::ConvertType::kDocx, nullptr), face_(std::move(face)) {}
  // The getters hand out references to members, so a TableFaces object has to outlive every face
  // taken from it.
  const FontInfo& span_face_for_fitting(const TextSpan&) const override { return face_; }
  const FontInfo& span_face_for_sampling(const TextSpan&) const override { return face_; }
  const FontInfo& span_source_font(const TextSpan&) const override { return source_; }

 private:
  FontInfo face_;
  FontInfo source_;
};

TEST(EastAsianWidthTest, MostlyFullWidthCountsVisibleCharactersOnly) {
  // Three of five visible characters are full width here, 60 %, which is enough; the next line has
  // two of five, 40 %, which is not.
  EXPECT_TRUE(measure_line_east_asian_widths(line_of({run_of(U"\u6F22\u5B57\u6587ab", 0.0f, 10.0f)}), true).mostly_fullwidth);
  EXPECT_FALSE(measure_line_east_asian_widths(line_of({run_of(U"\u6F22\u5B57abc", 0.0f, 10.0f)}), true).mostly_fullwidth);
  EXPECT_TRUE(measure_line_east_asian_widths(line_of({run_of(U"\u6F22 \u3000\u00A0a\u5B57", 0.0f, 10.0f)}), true)
                  .mostly_fullwidth);
  // With the flag off, even a line of nothing but Han characters is not reported as mostly full
  // width.
  EXPECT_FALSE(measure_line_east_asian_widths(line_of({run_of(U"\u6F22\u5B57", 0.0f, 10.0f)}), false).mostly_fullwidth);
}

TEST(EastAsianWidthTest, AnAmbiguousCharacterDrawnNarrowGetsASliceHintedDefault) {
  // The middle dot advances 2.8 pt at 10 pt in the source (20 at 72 pt), as the face's own
  // advance, not a full em.
  TextSpan span = run_of(U"\u6F22\u00B7\u5B57", 0.0f, 10.0f);
  span.chars[1].origin.x = 10.0f;
  // The dot's drawn advance is the distance to the next origin, 12.8 - 10 = 2.8 pt, close to the
  // face's 20 x 10 / 72 = 2.78 pt.
  span.chars[2].origin.x = 12.8f;
  TextLine line = line_of({span});
  const TableFaces faces(advance_face({{U'\u6F22', 72.0f}, {U'\u00B7', 20.0f}, {U'\u5B57', 72.0f}}));
  split_narrow_ambiguous_width_characters(line, true, faces);
  ASSERT_EQ(line.spans.size(), 3u);
  EXPECT_EQ(line.spans[1].text, "\u00B7");
  EXPECT_EQ(nimbel::common::font_hint(line.spans[1].style), "default");
  EXPECT_EQ(nimbel::common::font_hint(line.spans[0].style), "");
  EXPECT_EQ(nimbel::common::font_hint(line.spans[2].style), "");

  TextLine around = line_of({run_of(U"ab", -20.0f, 10.0f), span, run_of(U"cd", 40.0f, 10.0f)});
  split_narrow_ambiguous_width_characters(around, true, faces);
  EXPECT_EQ(texts(around), (std::vector<std::string>{"ab", "\u6F22", "\u00B7", "\u5B57", "cd"}))
      << "the runs before and after a split one keep their places";

  TextLine wide = line_of({run_of(U"\u6F22\u00B7\u5B57", 0.0f, 10.0f)});  // the dot takes a full em
  split_narrow_ambiguous_width_characters(wide, true, faces);
  EXPECT_EQ(wide.spans.size(), 1u);
  // The copy is taken after the first split, so the dot already stands alone with its hint and a
  // second call must change nothing.
  TextLine hinted = line;
  split_narrow_ambiguous_width_characters(hinted, true, faces);
  EXPECT_EQ(hinted.spans.size(), 3u) << "hinted spans are not split again";
}

}  // namespace
}  // namespace morvent::common
