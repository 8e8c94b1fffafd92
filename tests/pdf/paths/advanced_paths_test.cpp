/*
 * Checks which paths count as advanced, meaning that their blend mode is not a normal one, whether
 * the mode is their own or comes from an enclosing form. Blend mode names are tested first, then
 * the three squares of a fixture page through the engine's own object handles.
 */
#include <gtest/gtest.h>

#include "fixtures/path_fixtures.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/paths/pdf_path_utils.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::base {
namespace {

// The comparison is exact: capitals or a trailing space make a name count as not normal, while an
// empty name is normal.
TEST(BlendModeIsNormal, OnlyTheNormalSpellings) {
  struct Case {
    const char* name;
    bool normal;
  } const cases[] = {{"", true},        {"Compatible", true}, {"Normal", true},  {"normal", true},
                     {"NORMAL", false}, {"Multiply", false},  {"Normal ", false}};
  for (const Case& c : cases) EXPECT_EQ(blend_mode_is_normal(c.name), c.normal) << c.name;
}

class AdvancedPathTestOnPage : public testing::ReaderTest {};

// The page holds, in order: a plain square, a Multiply square and a square at opacity 0.5.
TEST_F(AdvancedPathTestOnPage, BlendModeMakesAPathAdvancedButOpacityDoesNot) {
  ASSERT_EQ(PDFManager::load_document(fixtures::compositing_paths_pdf(), ""), kReaderSuccess);
  engine::FPDF_PAGE page = PDFManager::load_page(0);
  ASSERT_NE(page, nullptr);
  // Held for the rest of the test because it calls the engine directly; being recursive, it can be
  // locked again by the same thread.
  std::lock_guard<std::recursive_mutex> lock(engine::engine_mutex());
  const engine::PdfiumApi* api = engine::pdfium_api();
  ASSERT_EQ(api->FPDFPage_CountObjects(page), 3);
  const InheritedCompositingState page_level;
  const InheritedCompositingState multiply_form{"Multiply"};
  struct Case {
    int index;
    bool advanced;
    bool advanced_in_multiply_form;
  } const cases[] = {{0, false, true}, {1, true, true}, {2, false, true}};
  // Omitting the state must equal passing a default one. Inside a Multiply form all three squares
  // become advanced, even those painted normally themselves.
  for (const Case& c : cases) {
    engine::FPDF_PAGEOBJECT object = api->FPDFPage_GetObject(page, c.index);
    EXPECT_EQ(PDFPathUtils::is_advanced_fpdf_path(object), c.advanced) << c.index;
    EXPECT_EQ(PDFPathUtils::is_advanced_fpdf_path(object, page_level), c.advanced) << c.index;
    EXPECT_EQ(PDFPathUtils::is_advanced_fpdf_path(object, multiply_form),
              c.advanced_in_multiply_form)
        << c.index;
  }
  EXPECT_EQ(resolve_advanced_path_reason(api->FPDFPage_GetObject(page, 1)),
            nimbel::common::AdvancedPathReason::kBlendMode);
  EXPECT_FALSE(PDFPathUtils::is_advanced_fpdf_path(nullptr, multiply_form));
}

}  // namespace
}  // namespace morvent::base
