#include "docx/writer/run_properties_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "docx/writer/run_properties_xml.h"
#include "docx_test_support.h"

namespace razizov::testing {
namespace {

using model::RunStyle;

std::string tree_rPr(const RunStyle& style, bool complexScriptSize) {
  pugi::xml_document xml;
  pugi::xml_node rPr = xml.append_child("w:rPr");
  serialize::detail::append_run_style_rPr(rPr, style, complexScriptSize);
  return node_xml(rPr);
}

// Styles that differ in one member each, asked in turns that hit and miss: each answer is the
// tree's own print of the style asked, for runs and for paragraph marks.
TEST(RunPropertiesCacheTest, AnswersAreThoseOfTheStyleAsked) {
  RunStyle base;
  base.ascii = "Cambria";
  base.color = "000000";
  base.sizePt = 10.0;
  base.lang = "en-US";
  std::vector<RunStyle> styles(9, base);
  styles[1].sizePt = 10.5;
  styles[2].characterSpacing = -2;
  styles[3].noEastAsiaFont = true;
  styles[4].alpha = 0.5;
  styles[5].rtl = true;
  styles[6].ascii = "Cambria Math";
  styles[7].lang.reset();
  styles[8] = RunStyle();
  styles.push_back(base);
  styles.back().sizePt = -0.0;
  styles.push_back(base);
  styles.back().sizePt = 0.0;
  styles.push_back(base);
  styles.back().sizePt = std::nan("");  // equal to no style: written each time
  const std::vector<std::size_t> turns = {0, 1, 0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 1, 8, 2, 3, 4, 5, 6, 7, 0,
                                          9, 10, 9, 11, 11, 10};
  for (const bool mark : {false, true}) {
    serialize::detail::RunPropertiesCache cache(mark);
    for (const std::size_t turn : turns) {
      EXPECT_EQ(std::string(cache.rPr_xml(styles[turn])), tree_rPr(styles[turn], mark))
          << "style " << turn << (mark ? " of a mark" : "");
    }
  }
}

// More styles than the cache holds: it starts afresh and still answers each one.
TEST(RunPropertiesCacheTest, StylesPastTheLimitAreStillWritten) {
  serialize::detail::RunPropertiesCache cache;
  RunStyle style;
  style.sizePt = 11.0;
  const auto spaced = [&style](std::int32_t spacing) {
    RunStyle s = style;
    s.characterSpacing = spacing;
    return s;
  };
  const auto limit = static_cast<std::int32_t>(serialize::detail::RunPropertiesCache::kMaxEntries);
  for (std::int32_t spacing = 0; spacing <= limit; ++spacing) cache.rPr_xml(spaced(spacing));
  for (const std::int32_t spacing : {0, 1, limit, limit - 1, limit + 1}) {
    EXPECT_EQ(std::string(cache.rPr_xml(spaced(spacing))), tree_rPr(spaced(spacing), false)) << spacing;
  }
}

}  // namespace
}  // namespace razizov::testing
