/*
 * Checks that one long-lived name object gives the same family names as a direct lookup, whatever
 * it was asked before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/maker/docx_family_names.h"
#include "font/word_family_name.h"

namespace morvent::conversion::docx {
namespace {

nimbel::common::Style style_of(std::string family, std::string source, std::string matched) {
  nimbel::common::Style style;
  style.font_family = std::move(family);
  style.source_font_name = std::move(source);
  style.matched_font_name = std::move(matched);
  return style;
}

// Asked in turn, twice in a row and again, namings that share bytes across their three names keep
// their own answers.
TEST(DocxFamilyNamesTest, AnswersAsTheLookupForEveryNaming) {
  // The same words move between the three name fields here. In the last two entries family and
  // source join to the same bytes, "Courier", a null and "Bold", and differ only in where the
  // first name ends. The explicit lengths keep the embedded null in the strings.
  const std::vector<nimbel::common::Style> styles = {
      style_of("", "ABCDEF+LibertinusSerif-Regular", ""),
      style_of("", "", "Times-Roman"),
      style_of("Liberation Serif", "Times-Roman", ""),
      style_of("Liberation Serif", "", "Times-Roman"),
      style_of("", "Times-Roman", "Liberation Serif"),
      style_of("", "", ""),
      style_of(std::string("Courier\0", 8), "Bold", ""),
      style_of("Courier", std::string("\0Bold", 5), ""),
  };
  // Shared by all rounds, so an answer carried over from a different naming would show up as a
  // mismatch.
  DocxFamilyNames names;
  for (int round = 0; round < 2; ++round) {
    for (const nimbel::common::Style& style : styles) {
      for (int ask = 0; ask < 2; ++ask) {
        EXPECT_EQ(names.of(style), font::WordFamilyName::of(style))
            << "round " << round << ": " << style.font_family << " / " << style.source_font_name << " / "
            << style.matched_font_name;
      }
    }
  }
}

}  // namespace
}  // namespace morvent::conversion::docx
