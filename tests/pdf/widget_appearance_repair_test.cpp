/*
 * Checks that loading a page regenerates the appearance of a text field whose bytes its font
 * misreads, and that other widgets and the source file stay as they are. The helpers look at
 * PDFManager's open page in three ways: the appearance content, the characters the engine reads in
 * a scratch copy, and the dark pixels of the raster. The tests take the state after load_page(0,
 * false), which does no repair, and compare it with the state after load_page(0) or after a direct
 * call of repair_malformed_widget_appearances. A page therefore has to be loaded before a helper
 * is called.
 */
#include "pdf/widget_appearance_repair.h"

#include "fixtures/pdf_fixtures.h"
#include "fixtures/reader_fixtures.h"
#include "fixtures/widget_fixtures.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"
#include "pdf/widget_appearance_text.h"
#include "pdf/widget_scratch_copy.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>

namespace morvent::base {
namespace {

using testing::ReaderTest;
using testing::run_logged_then_exit;

constexpr int kWidgetCount = 4;

// Reads the content of annotations 0 to 3 in page order. One that does not open leaves its entry
// empty, so pages with fewer annotations can be compared too.
std::array<std::u16string, kWidgetCount> appearances() {
  std::lock_guard lock(engine::engine_mutex());
  std::array<std::u16string, kWidgetCount> out;
  for (int i = 0; i < kWidgetCount; ++i) {
    if (engine::ScopedAnnotation annot = engine::open_annotation(PDFManager::get_page(), i)) {
      out[static_cast<std::size_t>(i)] = normal_appearance_content(annot.get());
    }
  }
  return out;
}

// Asks for the type of the /AP entry, so a widget without the entry is told apart from one whose
// appearance merely has no text.
bool has_appearance_dictionary(int index) {
  std::lock_guard lock(engine::engine_mutex());
  engine::ScopedAnnotation annot = engine::open_annotation(PDFManager::get_page(), index);
  return engine::pdfium_api()->FPDFAnnot_GetValueType(annot.get(), "AP") ==
         engine::kFpdfObjectDictionary;
}

// The appearance arrives as UTF-16 and is turned back into single bytes before it is parsed. If a
// unit has no byte in that encoding, the result is a default AppearanceText.
AppearanceText shown_by(const std::u16string& appearance) {
  const std::optional<std::string> bytes = encode_pdf_doc_text(appearance);
  return bytes ? parse_appearance_text(*bytes) : AppearanceText{};
}

// Characters the engine's text layout reads from widget 0 of the open document's first page.
int characters_read_from_first_widget() {
  std::lock_guard lock(engine::engine_mutex());
  // Saved from the open document, so the copy carries a repair made in memory.
  const std::optional<std::string> saved =
      ScratchDocument::save(PDFManager::get_document(), 1u << 20);
  if (!saved) return -1;
  ScratchDocument copy(*saved, 0);
  // The -1 for a failed save or count can't be mistaken for a number of characters.
  return copy.count_shown_characters({0}).value_or(std::vector<int>{-1})[0];
}

// Dark pixels of widget 0 (72 600 272 630 in PDF user space) in the page raster.
int ink_in_first_widget() {
  const cv::Mat raster = PDFManager::render_page_image(612, 792, false);
  if (raster.empty()) return -1;
  cv::Mat gray;
  // At 612 x 792 pixels one pixel is one point, so only y has to be flipped: the top edge at 630
  // becomes row 792 - 630 = 162, and the rectangle is 200 wide and 30 high.
  cv::cvtColor(raster(cv::Rect(72, 792 - 630, 200, 30)), gray, cv::COLOR_BGR2GRAY);
  return cv::countNonZero(gray < 128);
}

TEST_F(ReaderTest, MalformedTextFieldIsRegeneratedWhenThePageLoads) {
  ASSERT_EQ(PDFManager::load_document(fixtures::malformed_widget_pdf(), ""), kReaderSuccess);
  // False keeps the repair from running, so `before` and the first ink count show the appearance
  // as the file has it.
  ASSERT_NE(PDFManager::load_page(0, false), nullptr);
  const auto before = appearances();
  const int ink_before = ink_in_first_widget();
  EXPECT_EQ(characters_read_from_first_widget(), 4) << "8 bytes read as 4 two-byte codes";
  EXPECT_EQ(ink_before, 0) << "the codes name glyphs the font does not have";
  PDFManager::close_page();

  ASSERT_NE(PDFManager::load_page(0), nullptr);
  const auto after = appearances();
  const AppearanceText repaired = shown_by(after[fixtures::kMalformedWidget]);
  EXPECT_NE(after[fixtures::kMalformedWidget], before[fixtures::kMalformedWidget]);
  EXPECT_TRUE(repaired.complete);
  EXPECT_EQ(repaired.text, fixtures::kShownBrokenValue);
  EXPECT_EQ(repaired.font, "Helv") << "the default appearance's font";
  // One character per byte now, where the same field gave 4 before the repair.
  EXPECT_EQ(characters_read_from_first_widget(), 8);
  EXPECT_GT(ink_in_first_widget(), 100) << "8 Helvetica glyphs at 12 pt";

  EXPECT_EQ(after[fixtures::kWellFormedWidget], before[fixtures::kWellFormedWidget]);
  EXPECT_EQ(after[fixtures::kMalformedPasswordWidget], before[fixtures::kMalformedPasswordWidget])
      << "password fields are never analysed";
  EXPECT_FALSE(has_appearance_dictionary(fixtures::kWidgetWithoutAppearance))
      << "the regeneration makes no appearance for a widget that had none";
}

TEST_F(ReaderTest, RepairCountsPerDocument) {
  struct Case {
    const char* name;
    std::function<std::string()> pdf;
    // The values stand for inspected, malformed, repaired and failed, in that order.
    WidgetRepairCounts first, second;  // the second repair of the same loaded page
  };
  // A repaired widget is well-formed the second time, so {4, 1, 1, 0} is followed by {4, 0, 0, 0}.
  // A failed one is still malformed and is counted again, {1, 1, 0, 1} twice. The password widget
  // is among the 4 inspected but not among the malformed.
  const Case cases[] = {
      {"malformed, well-formed, bare and password widgets", fixtures::malformed_widget_pdf,
       {4, 1, 1, 0}, {4, 0, 0, 0}},
      {"regeneration shows no text", fixtures::unrepairable_widget_pdf, {1, 1, 0, 1},
       {1, 1, 0, 1}},
      {"broken AcroForm", fixtures::broken_acroform_pdf, {4, 0, 0, 0}, {4, 0, 0, 0}},
      {"widgets without text", fixtures::widget_pdf, {3, 0, 0, 0}, {3, 0, 0, 0}},
  };
  const auto expect_counts = [](const WidgetRepairCounts& actual,
                                const WidgetRepairCounts& expected) {
    EXPECT_EQ(actual.inspected, expected.inspected);
    EXPECT_EQ(actual.malformed, expected.malformed);
    EXPECT_EQ(actual.repaired, expected.repaired);
    EXPECT_EQ(actual.failed, expected.failed);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(PDFManager::load_document(c.pdf(), ""), kReaderSuccess);
    // Loaded without the repair; otherwise the first direct call would already find the page
    // repaired.
    ASSERT_NE(PDFManager::load_page(0, false), nullptr);
    const auto before = appearances();
    const auto repair = [] {
      return repair_malformed_widget_appearances(PDFManager::get_document(),
                                                 PDFManager::get_page(), 1);
    };
    expect_counts(repair(), c.first);
    if (c.first.repaired == 0) {
      // This also covers the failed case: an attempt that shows no text must leave the appearance
      // as it was.
      EXPECT_EQ(appearances(), before) << "nothing changed";
    }
    expect_counts(repair(), c.second);
    // The page must still render after two repair passes over it.
    EXPECT_FALSE(PDFManager::render_page_image(612, 792, false).empty());
    PDFManager::close_document();
  }
  // Null handles give zero counts.
  const WidgetRepairCounts none = repair_malformed_widget_appearances(nullptr, nullptr, 1);
  expect_counts(none, {0, 0, 0, 0});
}

TEST_F(ReaderTest, RepairNeverWritesTheSourceFile) {
  // The test opens a copy of the fixture. Overwriting matters after a failed ASSERT, which returns
  // before the remove at the end and leaves the copy behind.
  const std::string source = fixtures::fixture_dir() + "/repair_source.pdf";
  std::filesystem::copy_file(fixtures::malformed_widget_pdf(), source,
                             std::filesystem::copy_options::overwrite_existing);
  const auto read = [&] {
    std::ifstream file(source, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  // Content and write time are both taken before the document is opened; a rewrite with the same
  // bytes would show in the time alone.
  const std::string bytes = read();
  const auto written = std::filesystem::last_write_time(source);
  ASSERT_EQ(PDFManager::load_document(source, ""), kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  // Proves that a repair took place; without it the comparisons below would pass for a page that
  // was never changed.
  ASSERT_NE(appearances()[fixtures::kMalformedWidget].find(u"/Helv"), std::u16string::npos)
      << "the page was repaired";
  PDFManager::close_document();
  // Compared after close_document, so a write on closing would be noticed as well.
  EXPECT_EQ(read(), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(source), written);
  std::filesystem::remove(source);
}

// The logger's workers may reorder records, so each case checks one.
TEST(WidgetRepairLogTest, RepairWritesItsRecords) {
  // In this style the child process runs the test binary anew instead of going on from a fork,
  // where only the forking thread would exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  MORVENT_SKIP_WITHOUT_ENGINE();
  const std::string malformed = fixtures::malformed_widget_pdf();
  const std::string unrepairable = fixtures::unrepairable_widget_pdf();
  struct Case {
    // Refers to one of the two strings above, which outlive the table.
    const std::string& pdf;
    const char* record;
  };
  // The first record holds the mismatch: 8 bytes that the font's map reads as 4 characters. Page
  // numbers in the records start at 1 and annotation numbers at 0, so page=1 is the page loaded
  // with index 0.
  const Case cases[] = {
      {malformed,
       "\\[debug\\] \\[tid:[0-9]+\\] Malformed widget appearance detected\\. page=1, annot=0, "
       "font=F0, encoding=unavailable, bytes=8, cmap_chars=4\n"},
      {malformed, "\\[debug\\] \\[tid:[0-9]+\\] Widget appearance repaired\\. page=1, annot=0\n"},
      {malformed,
       "\\[debug\\] \\[tid:[0-9]+\\] Widget appearance repair completed\\. page=1, "
       "inspected=4, malformed=1, repaired=1, failed=0\n"},
      {unrepairable,
       "\\[debug\\] \\[tid:[0-9]+\\] Widget appearance repair failed\\. page=1, annot=0, "
       "reason=generated_text_missing\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // The child loads the document, must exit with 0, and its stderr must contain the record;
    // other records around it do no harm.
    EXPECT_EXIT(run_logged_then_exit([&] {
                  PDFManager::load_document(c.pdf, "");
                  PDFManager::load_page(0);
                }),
                ::testing::ExitedWithCode(0), c.record);
  }
}

}  // namespace
}  // namespace morvent::base
