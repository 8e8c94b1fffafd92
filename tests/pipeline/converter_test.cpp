/*
 * Checks what a converter makes of the caller's options when it is constructed, for each output
 * format, and a few small queries on the finished object. A template subclass opens the protected
 * options, OCR state and pages of whichever format it wraps, so one helper can build any converter
 * and return its corrected options. No conversion is run: the input name is only a placeholder,
 * and the tests look at state set by the constructor, by the destructor or by hand.
 */
#include "pipeline/converter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "docx/docx_converter.h"
#include "font/caches/thread_font_caches.h"
#include "api/scratch_folder.h"
#include "writers/markup/json_converter.h"
#include "writers/markup/markdown_converter.h"
#include "writers/markup/rtf_converter.h"
#include "writers/ofd/ofd_converter.h"
#include "writers/pdf/image_converter.h"
#include "writers/pdf/pdf_converter.h"
#include "writers/presentation/html_converter.h"
#include "writers/presentation/pptx_converter.h"
#include "writers/spreadsheet/txt_converter.h"
#include "writers/spreadsheet/xlsx_converter.h"

namespace converter_cases {
namespace {

using morvent::testing::process_scratch_folder;
using morvent::base::InternalConvertOptions;

// Opens the converter's corrected options and OCR state to the test.
template <typename Format>
class Exposed : public Format {
 public:
  using Format::Format;
  // The base depends on the template parameter, so these members are found only through this->; a
  // bare name would not be looked up in Format.
  const morvent::base::ConvertOptions& corrected() const { return this->options; }
  bool languages_given() const { return this->ocr_languages_given; }
  bool garbled_text() const { return this->ocr_garbled_text; }
  std::string fallback_font() const { return this->ocr_fallback_font_path(); }
  std::vector<nimbel::common::Page>& pages() { return this->document.pages; }
};

// Switches on the options that some formats turn off again. extract_images stays false, so a true
// value after construction can only come from the converter.
InternalConvertOptions caller_options() {
  InternalConvertOptions options{};
  std::strcpy(options.font_name, "Arial");
  options.ai_layout = true;
  options.ai_table = true;
  options.image_layer = true;
  options.page_image_mode = true;
  return options;
}

// The corrections happen in the constructor. The result is returned by value because the converter
// is gone when the function ends.
template <typename Format>
morvent::base::ConvertOptions corrected(const InternalConvertOptions& options) {
  const Exposed<Format> converter("in.pdf", "", process_scratch_folder().path(), options);
  return converter.corrected();
}

TEST(ConverterTest, PerFormatCorrectionsOfTheOptions) {
  const InternalConvertOptions given = caller_options();
  struct Case {
    const char* name;
    morvent::base::ConvertOptions options;
    // Expected state after the corrections. ai_layout also stands for ai_table, since the two are
    // kept or cleared together in every format listed; only the searchable PDF clears them.
    bool font_kept, page_image_mode, image_layer, ai_layout, extract_images;
  };
  const Case cases[] = {
      {"DOCX", corrected<morvent::conversion::docx::Docx>(given), true, true, false, true, false},
      {"PPTX", corrected<morvent::conversion::ppt::Pptx>(given), true, true, false, true, false},
      {"XLSX", corrected<morvent::conversion::xlsx::Xlsx>(given), true, false, false, true, false},
      {"HTML", corrected<morvent::conversion::html::Html>(given), false, true, false, true, false},
      {"image", corrected<morvent::conversion::image::Image>(given), false, true, false, true,
       false},
      {"RTF", corrected<morvent::conversion::rtf::Rtf>(given), false, true, false, true, false},
      {"Markdown", corrected<morvent::conversion::markdown::Markdown>(given), false, false, false,
       true, false},
      {"text", corrected<morvent::conversion::Txt>(given), false, false, false, true, false},
      {"JSON", corrected<morvent::conversion::Json>(given), false, false, false, true, false},
      {"searchable PDF", corrected<morvent::conversion::pdf::Pdf>(given), true, true, true, false,
       false},
      {"OFD", corrected<morvent::conversion::ofd::Ofd>(given), true, true, true, true, true},
  };
  for (const Case& c : cases) {
    // A format that does not keep the caller's font ends up with an empty name, not with a font of
    // its own.
    EXPECT_EQ(std::string(c.options.font_name), c.font_kept ? "Arial" : "") << c.name;
    EXPECT_EQ(c.options.page_image_mode, c.page_image_mode) << c.name;
    EXPECT_EQ(c.options.image_layer, c.image_layer) << c.name;
    EXPECT_EQ(c.options.ai_layout, c.ai_layout) << c.name;
    EXPECT_EQ(c.options.ai_table, c.ai_layout) << c.name;
    EXPECT_EQ(c.options.extract_images, c.extract_images) << c.name;
  }
}

// With page_image_mode off, the searchable PDF drops the requested image layer, while OFD forces
// both options on whatever the caller chose.
TEST(ConverterTest, ImageLayerNeedsPageImageModeForSearchablePdfButNotForOfd) {
  InternalConvertOptions options = caller_options();
  options.page_image_mode = false;
  EXPECT_FALSE(corrected<morvent::conversion::pdf::Pdf>(options).image_layer);
  EXPECT_TRUE(corrected<morvent::conversion::ofd::Ofd>(options).image_layer);
  EXPECT_TRUE(corrected<morvent::conversion::ofd::Ofd>(options).page_image_mode);
}

// Mode 0 clears the visual layout flag; modes 1 and 2 keep it.
TEST(ConverterTest, SpreadsheetVisualLayoutNeedsAWorksheetPerPageOrDocument) {
  InternalConvertOptions options{};
  options.sheet_visual_layout = true;
  for (const int sheet_mode : {0, 1, 2}) {
    options.sheet_mode = sheet_mode;
    EXPECT_EQ(corrected<morvent::conversion::xlsx::Xlsx>(options).sheet_visual_layout,
              sheet_mode != 0)
        << "sheet mode " << sheet_mode;
  }
}

// Analysis sees the options as corrected for the format, not as the caller gave them.
TEST(ConverterTest, AnalysisOptionsComeFromTheCorrectedOptions) {
  InternalConvertOptions options{};
  options.ai_table = true;
  options.formula = true;
  options.sheet_visual_layout = true;
  options.sheet_mode = 2;
  const std::string folder = process_scratch_folder().path();
  // The converter is a temporary that dies at the end of this statement, so the analysis options
  // are kept as a value of their own.
  const morvent::utils::AnalysisOptions sheet =
      Exposed<morvent::conversion::xlsx::Xlsx>("in.pdf", "", folder, options).analysis_options();
  EXPECT_TRUE(sheet.ai_table);
  EXPECT_TRUE(sheet.formula);
  EXPECT_TRUE(sheet.visual_sheet());
  EXPECT_FALSE(sheet.ocr || sheet.extract_images || sheet.page_image_mode || sheet.image_layer || sheet.sheet_csv);
  // The caller still asks for the visual layout, but the correction for mode 0 has cleared it
  // before the analysis options are made.
  options.sheet_mode = 0;
  EXPECT_FALSE(
      Exposed<morvent::conversion::xlsx::Xlsx>("in.pdf", "", folder, options).analysis_options().visual_sheet());

  options.ocr = true;
  options.sheet_csv = true;
  // Neither image_layer nor page_image_mode was requested here. OFD turns them on itself, and
  // together with ocr that makes the page count as image-backed OCR.
  const morvent::utils::AnalysisOptions ofd =
      Exposed<morvent::conversion::ofd::Ofd>("in.pdf", "", folder, options).analysis_options();
  EXPECT_TRUE(ofd.image_layer);
  EXPECT_TRUE(ofd.image_backed_ocr());
  EXPECT_TRUE(ofd.sheet_csv);
  // ai_table is still set in the caller's options; the searchable PDF clears it, and the analysis
  // has to see the cleared value.
  EXPECT_FALSE(Exposed<morvent::conversion::pdf::Pdf>("in.pdf", "", folder, options).analysis_options().ai_table);
}

// With no language given the list becomes a single entry, 3 for English, and languages_given stays
// false so the default can be told from a choice. Given languages keep their count and order, here
// 1 before 3. The fallback font check needs a suitable font installed on the machine that runs the
// test.
TEST(ConverterTest, OcrLanguagesDefaultToEnglish) {
  InternalConvertOptions options{};
  options.ocr = true;
  {
    const Exposed<morvent::conversion::Txt> converter("in.pdf", "", process_scratch_folder().path(), options);
    EXPECT_FALSE(converter.languages_given());
    EXPECT_EQ(converter.corrected().ocr_language_count, 1);
    EXPECT_EQ(converter.corrected().ocr_languages[0], 3);
    EXPECT_TRUE(converter.garbled_text()) << "ocr_mode 0 re-reads garbled text";
    EXPECT_TRUE(std::filesystem::is_regular_file(converter.fallback_font()))
        << "an installed face for English: '" << converter.fallback_font() << "'";
  }
  options.ocr_language_count = 2;
  options.ocr_languages[0] = 1;
  options.ocr_languages[1] = 3;
  // Mode 3 switches off the re-reading of garbled text that mode 0 allows.
  options.ocr_mode = 3;
  {
    const Exposed<morvent::conversion::Txt> converter("in.pdf", "", process_scratch_folder().path(), options);
    EXPECT_TRUE(converter.languages_given());
    EXPECT_EQ(converter.corrected().ocr_language_count, 2);
    EXPECT_EQ(converter.corrected().ocr_languages[0], 1);
    EXPECT_FALSE(converter.garbled_text());
  }
}

TEST(ConverterTest, NoOcrFallbackFontWithoutOcr) {
  const Exposed<morvent::conversion::Txt> converter("in.pdf", "", process_scratch_folder().path(),
                                                    InternalConvertOptions{});
  EXPECT_TRUE(converter.fallback_font().empty());
}

TEST(ConverterTest, DestructionEmptiesTheThreadFontCaches) {
  // Puts an entry into the cache of this thread. The converter below lives only inside its braces,
  // so its destructor has run on the same thread before the size is read.
  font::thread_coverage_answers().insert("key", true);
  { const Exposed<morvent::conversion::Txt> converter("in.pdf", "", process_scratch_folder().path(), caller_options()); }
  EXPECT_EQ(font::thread_coverage_answers().size(), 0u);
}

// Output mode 1 gives navigation, 2 split pages, 3 both, and 0 and 4 neither. Only layout mode 1
// is passed on as 1; mode 2 falls back to 0. Modes 1 and 3 share a layout mode, so the split pages
// flag is seen to depend on the output mode alone.
TEST(ConverterTest, HtmlFileStructureAndLayoutFromTheCallerOptions) {
  struct Case {
    int html_output_mode, layout_mode;
    bool navigation, split_pages;
    int layout;
  };
  const Case cases[] = {{0, 0, false, false, 0}, {1, 1, true, false, 1}, {2, 2, false, true, 0},
                        {3, 1, true, true, 1},   {4, 0, false, false, 0}};
  for (const Case& c : cases) {
    InternalConvertOptions options{};
    options.html_output_mode = c.html_output_mode;
    options.layout_mode = c.layout_mode;
    const morvent::conversion::html::Html converter("in.pdf", "", process_scratch_folder().path(), options);
    EXPECT_EQ(converter.navigation(), c.navigation) << c.html_output_mode;
    EXPECT_EQ(converter.split_pages(), c.split_pages) << c.html_output_mode;
    EXPECT_EQ(converter.layout(), c.layout) << c.layout_mode;
  }
}

TEST(ConverterTest, HaveTableCountsOnlyTablesInSectionColumns) {
  Exposed<morvent::conversion::Txt> converter("in.pdf", "", process_scratch_folder().path(), InternalConvertOptions{});
  EXPECT_FALSE(converter.have_table());
  nimbel::common::Page page;
  nimbel::common::Section section;
  // This table sits in the section's flow objects, outside the columns, and so must not be found.
  section.flow_objects.emplace_back(nimbel::common::ObjectType::kStandardTable,
                                     nimbel::common::Rect{0, 0, 10, 10}, 1.0f, 1);
  page.sections.push_back(std::move(section));
  converter.pages().push_back(std::move(page));
  EXPECT_FALSE(converter.have_table()) << "a loose table does not count";

  nimbel::common::Column column;
  // The paragraph comes before the table, so the search has to go on past the first object of the
  // column. The table is of the other kind, kUnstandardTable, which counts as well.
  column.objects.emplace_back(nimbel::common::ObjectType::kParagraph,
                              nimbel::common::Rect{0, 0, 10, 10}, 1.0f, 2);
  column.objects.emplace_back(nimbel::common::ObjectType::kUnstandardTable,
                              nimbel::common::Rect{0, 0, 10, 10}, 1.0f, 3);
  // The page was moved into the document, so the section has to be reached through the converter.
  converter.pages()[0].sections[0].columns.push_back(std::move(column));
  EXPECT_TRUE(converter.have_table());
}

}  // namespace
}  // namespace converter_cases
