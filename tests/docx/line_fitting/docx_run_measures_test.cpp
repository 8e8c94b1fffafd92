/*
 * Checks that run widths kept per line equal the widths a new measurement would give, and that
 * they are reused only while they still describe the run. CountingCore counts face lookups, which
 * tells a kept width from a repeated measurement even when the numbers agree. The fixture's
 * three-run line is measured through DocxLineRunWidths, then respaced, cut, shortened or given
 * another run, and asked again. DocxRunMeasures called directly supplies the reference values.
 */
#include "docx/line_fitting/docx_run_measures.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "font/font_adjuster.h"
#include "line_fitting_test_support.h"

namespace morvent::common::docx_run_measures_cases {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::advance_face;
using testing::line_of;
using testing::run_of;

// The table core, counting the face lookups every measurement starts with.
class CountingCore : public testing::FakeLineFittingCore {
 public:
  // Delegates after counting, so the measured widths are the same as with the plain fake core.
  const nimbel::common::FontInfo& span_face_for_sampling(const TextSpan& span) override {
    ++lookups;
    return FakeLineFittingCore::span_face_for_sampling(span);
  }
  int lookups = 0;
};

// Compares exactly, without a tolerance: a kept width that drifted by rounding could tip a line
// fit decision the other way.
void expect_same(const DocxRunWordWidth& kept, const DocxRunWordWidth& fresh, std::size_t run) {
  EXPECT_EQ(kept.width, fresh.width) << "run " << run;
  EXPECT_EQ(kept.spacing, fresh.spacing) << "run " << run;
  EXPECT_EQ(kept.slots, fresh.slots) << "run " << run;
}

class DocxLineRunWidthsTest : public ::testing::Test {
 protected:
  // The face is set after measures_ was built on core_, which works because the measures ask the
  // core for the face at each measurement.
  DocxLineRunWidthsTest() {
    core_.face = advance_face({{U'a', 30.0f}, {U'b', 45.0f}, {U'c', 20.0f}, {U' ', 25.0f}});
    line_ = line_of({run_of(U"abc", 0, 9), run_of(U" ", 27, 3), run_of(U"cab", 30, 9)});
  }

  // Must be declared before measures_, which is initialised from it; members are constructed in
  // declaration order.
  CountingCore core_;
  DocxRunMeasures measures_{core_};
  TextLine line_;
  DocxLineRunWidths widths_;
};

TEST_F(DocxLineRunWidthsTest, KeptMeasurementTakesEachNewSpacingAsAFreshOneWould) {
  for (std::size_t k = 0; k < line_.spans.size(); ++k) widths_.of(measures_, line_, k);
  // Taken after the first pass, so the three initial lookups are not part of the final count.
  const int measured = core_.lookups;
  // Whole twips, fractions the writer floors, negative and none.
  for (const float spacing : {1.5f, 0.033f, -0.4f, 0.0f}) {
    for (TextSpan& run : line_.spans) font::FontAdjuster::apply_docx_character_spacing(run, spacing, false);
    for (std::size_t k = 0; k < line_.spans.size(); ++k) {
      const DocxRunWordWidth kept = widths_.of(measures_, line_, k);
      const DocxRunWordWidth fresh = measures_.word_width_of(line_.spans[k]);
      expect_same(kept, fresh, k);
      EXPECT_EQ(kept.with_spacing(true), fresh.with_spacing(true)) << "spacing " << spacing;
    }
  }
  // Four spacings times three runs give 12 fresh lookups. The kept widths add none, since a new
  // spacing changes only the spacing part of a measurement and not the glyph widths.
  EXPECT_EQ(core_.lookups, measured + 4 * 3) << "only the fresh measurements look the face up";
}

TEST_F(DocxLineRunWidthsTest, RebuiltLineKeepsTheMovedRunsAndMeasuresTheCutOnes) {
  for (std::size_t k = 0; k < line_.spans.size(); ++k) widths_.of(measures_, line_, k);
  // 2 twips over the letters but the last: both words are cut, the space moves to run 2.
  DocxRunOrigins origins;
  // Fills origins with one entry per new run, holding the index of the run it came from. Each word
  // becomes two pieces, so three runs become five, and origins[2] == 1 says that the space moved
  // from index 1 to 2.
  ASSERT_TRUE(core_.distribute_docx_non_space_twips(line_, 2, &origins));
  ASSERT_EQ(origins.size(), 5u);
  ASSERT_EQ(origins[2], 1u);
  // Has to come before the next read, so that kept widths move to the new indexes along with their
  // runs.
  widths_.follow(origins);
  for (std::size_t k = 0; k < line_.spans.size(); ++k) {
    expect_same(widths_.of(measures_, line_, k), measures_.word_width_of(line_.spans[k]), k);
  }
}

TEST_F(DocxLineRunWidthsTest, NonSpaceWidthIsTheKeptWidthOnlyWhereTheFiltersAgree) {
  TextSpan rotated = run_of(U"abc", 0, 9);
  rotated.rotation = 90.0f;
  struct Case {
    const char* name;
    TextSpan run;
    bool measures_again;  // the full width is measured on its own afterwards
  };
  // In "cab" the non-space filter drops nothing, so the same width also serves as the full width
  // and of() needs no lookup. With a space or a no-break space the two widths differ and of()
  // measures again. The rotated run needs no lookup in of() either, as it has no Word width there.
  const Case cases[] = {
      {"a word", run_of(U"cab", 0, 9), false},
      {"a space inside", run_of(U"a b", 0, 9), true},
      {"a no-break space", run_of(U"a\u00A0b", 0, 9), true},
      {"rotated: no Word width of its own", rotated, false},
  };
  for (const Case& c : cases) {
    TextLine line = line_of({c.run});
    DocxLineRunWidths widths;
    EXPECT_EQ(widths.non_space_width(measures_, line, 0),
              measures_.scaled_word_width(line.spans[0], font::GlyphWidthCharFilter::kNonSpace))
        << c.name;
    // Read after the comparison above, because both of its sides may look the face up.
    const int measured = core_.lookups;
    widths.of(measures_, line, 0);
    EXPECT_EQ(core_.lookups != measured, c.measures_again) << c.name;
  }
}

TEST_F(DocxLineRunWidthsTest, LineOfAnotherRunCountIsMeasuredAnew) {
  widths_.of(measures_, line_, 0);
  // Index 0 now holds the space instead of "abc". No follow() announces the change, so the
  // differing run count alone has to discard the kept widths.
  line_.spans.erase(line_.spans.begin());
  for (std::size_t k = 0; k < line_.spans.size(); ++k) {
    expect_same(widths_.of(measures_, line_, k), measures_.word_width_of(line_.spans[k]), k);
  }
}

TEST_F(DocxLineRunWidthsTest, RunRebuiltInPlaceIsMeasuredAnew) {
  TextSpan larger = run_of(U"abc", 0, 9);
  larger.style.font_size *= 2.0f;
  TextSpan narrower = run_of(U"abc", 0, 9);
  narrower.style.horizontal_scale = 50;
  TextSpan renamed = run_of(U"abc", 0, 9);
  renamed.font_name += "-Other";
  TextSpan bold = run_of(U"abc", 0, 9);
  bold.style.bold = true;
  struct Case {
    const char* name;
    TextSpan run;
  };
  // The line keeps its three runs here, so the count gives no hint and the run itself must be
  // compared. "cba" has the same letters as "abc" and can come out equally wide, which is why the
  // lookups are checked as well as the widths.
  const Case cases[] = {
      {"fewer glyphs", run_of(U"ab", 0, 9)},
      {"other glyphs", run_of(U"cba", 0, 9)},
      {"another size", larger},
      {"another scale", narrower},
      {"another face", renamed},
      {"bold", bold},
  };
  for (const Case& c : cases) {
    DocxLineRunWidths widths;
    TextLine line = line_;
    widths.of(measures_, line, 0);
    line.spans[0] = c.run;
    const int measured = core_.lookups;
    expect_same(widths.of(measures_, line, 0), measures_.word_width_of(line.spans[0]), 0);
    // One lookup for the kept entry being renewed and one for the direct measurement; a stale
    // entry would leave only one.
    EXPECT_EQ(core_.lookups, measured + 2) << c.name << ": measured again, then fresh";
  }
}

}  // namespace
}  // namespace morvent::common::docx_run_measures_cases
