// How the converter takes over the reader's font manager, and that nothing of one document's
// fonts reaches the next.
#include <gtest/gtest.h>

#include <string>

#include "../api/processing_converter.h"
#include "../api/scratch_folder.h"
#include "fixtures/span_font_plan_fixtures.h"
#include "fixtures/text_fixtures.h"
#include "pdf/pdf_font.h"
#include "pdf/reader_test_support.h"

namespace {

using morvent::testing::ProcessingConverter;

class FontManagerMoveTest : public morvent::base::testing::ReaderTest {
 protected:
  // The converter's font manager after extracting `pdf` to DOCX.
  font::FontManager extracted_fonts(const std::string& pdf) {
    ProcessingConverter converter(pdf, output_.path(), nimbel::common::ConvertType::kDocx, {});
    EXPECT_EQ(converter.extract(), 0) << pdf;
    return converter.fonts() != nullptr ? *converter.fonts() : font::FontManager();
  }

  morvent::testing::ScratchFolder output_;
};

TEST_F(FontManagerMoveTest, MoveTakesTheGroupsAndCopiesTheSubstitutionState) {
  font::FontManager source = extracted_fonts(morvent::fixtures::two_font_pdf());
  ASSERT_FALSE(source.pdf_fonts().empty());
  const std::size_t groups = source.pdf_fonts().size();
  const std::size_t bindings = source.adjuster().source_bindings().size();
  font::FontManager target;
  target = std::move(source);
  EXPECT_EQ(target.pdf_fonts().size(), groups);
  EXPECT_EQ(target.adjuster().source_bindings().size(), bindings);
  EXPECT_TRUE(source.pdf_fonts().empty());  // NOLINT(bugprone-use-after-move): the move leaves no groups
}

TEST_F(FontManagerMoveTest, MovingAManagerIntoItselfKeepsItsGroups) {
  font::FontManager fonts = extracted_fonts(morvent::fixtures::two_font_pdf());
  const std::size_t groups = fonts.pdf_fonts().size();
  ASSERT_GT(groups, 0u);
  font::FontManager& same = fonts;
  fonts = std::move(same);
  EXPECT_EQ(fonts.pdf_fonts().size(), groups);
}

// Times-Roman is only in the first document: the second one's manager knows nothing of it.
TEST_F(FontManagerMoveTest, TheNextDocumentStartsWithoutTheFormerDocumentsChoices) {
  const font::FontManager first = extracted_fonts(morvent::fixtures::two_font_pdf());
  const auto names_times = [](const font::FontManager& fonts) {
    for (const auto& [key, binding] : fonts.adjuster().source_bindings()) {
      if (key.find("Times") != std::string::npos) return true;
    }
    for (const auto& [key, group] : fonts.pdf_fonts()) {
      if (key.find("Times") != std::string::npos) return true;
    }
    return false;
  };
  ASSERT_TRUE(names_times(first));
  const font::FontManager second = extracted_fonts(morvent::fixtures::private_use_font_pdf());
  ASSERT_FALSE(second.pdf_fonts().empty());
  EXPECT_FALSE(names_times(second));
}

}  // namespace
