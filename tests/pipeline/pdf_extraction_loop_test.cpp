/*
 * Runs the converter's page extraction loop on small fixture PDFs and pictures and checks the
 * state it leaves behind. A converter subclass whose save step writes nothing opens the protected
 * results to the tests and notes what the format hooks receive. The usual path is options,
 * converter, extract, then checks on the pages while that converter still exists. Progress and
 * cancel callbacks talk to the tests through two globals, which the test fixture resets before a
 * test starts. Where the log itself is the result, the conversion runs in a child process and its
 * output is matched against a pattern.
 */
#include <gtest/gtest.h>


#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pipeline/converter.h"
#include "fixtures/annotation_fixtures.h"
#include "fixtures/image_fixtures.h"
#include "fixtures/page_object_spans.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/raw_pdf.h"
#include "fixtures/reader_fixtures.h"
#include "fixtures/text_fixtures.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "pdf/engine/engine_handles.h"
#include "pdf/pdf_font.h"
#include "pdf/reader_test_support.h"
#include "pdf/source/pdf_source_page_objects.h"
#include "api/scratch_folder.h"
#include "utils/image_codecs.h"

namespace pdf_extraction_loop {
namespace {

using morvent::testing::process_scratch_folder;
using morvent::base::InternalConvertOptions;
using morvent::base::PDFManager;
using nimbel::common::ConvertType;
using nimbel::common::Page;

// What the format hooks of the loop received for one page.
struct CapturedPage {
  int page_index = -1;
  bool index_valid = false;
  std::size_t records = 0;
};

// A format without a writer that opens the loop's state to the test and records its hooks.
class LoopConverter : public morvent::common::Converter {
 public:
  // The base class takes password and output in a different order from this constructor. The
  // default output is the folder shared by the whole process, so tests that run in a child process
  // pass a folder of their own.
  LoopConverter(const std::string& input, const InternalConvertOptions& options,
                ConvertType type = ConvertType::kText, const std::string& password = "",
                bool capture = false, const std::string& output = process_scratch_folder().path())
      : Converter(input, password, output, type, options), capture_(capture) {}

  // Reports success without writing, since the tests call the parsing step directly and look at
  // the parsed pages.
  int save_document() override { return morvent::base::kSuccess; }
  // Turns on the per-page source index. With false, the capture test expects no index hook call at
  // all and a null ledger in the paths hook.
  bool needs_pdf_source_object_index() const override { return capture_; }
  void capture_page_source_objects_for_format(
      const Page&, int page_index,
      std::unique_ptr<morvent::base::PdfSourcePageObjects>&& index) override {
    // Reduces the index to plain values, so the record stays usable after the index is gone. A
    // null index is noted as invalid with 0 records. The pointer is not moved from, so ownership
    // stays with the caller.
    captured.push_back({page_index, index != nullptr && index->valid,
                        index != nullptr ? index->records.size() : 0});
  }
  void capture_page_paths_for_format(
      Page&, int, const std::vector<morvent::base::PathSourceConsumptionEvent>*,
      std::unique_ptr<morvent::base::PathSourceLineageLedger>&& ledger) override {
    // Adds one entry per call even for a null ledger, so the length of the list counts the hook
    // calls and the values tell which calls brought a ledger.
    ledgers.push_back(ledger != nullptr);
  }

  void set_outlines(std::vector<nimbel::common::Outline>&& read) override {
    outlines = std::move(read);
  }

  // Returns the loop's result code. The tests expect 0 for success, 1 for a cancelled run and 4
  // for a source that cannot be opened or a selection without pages.
  int extract() { return parse_document_original_data(); }
  // Same loop, but the opened PDF is handed to `keep` instead of being closed at the end, so the
  // caller's holder decides how long it lives.
  int extract_keeping(morvent::base::engine::ScopedPdfDocument& keep) {
    return parse_pdf_original_data(&keep);
  }
  // This and the accessors below expose the converter's own members, so a reference or pointer
  // taken from them must not outlive the converter.
  const std::vector<Page>& pages() const { return document.pages; }
  const std::vector<int>& selected() const { return selected_pages; }
  std::size_t layout_lists() const { return page_layout_objects.size(); }
  const font::FontManager* fonts() const { return font_manager.get(); }

  std::vector<CapturedPage> captured;
  std::vector<bool> ledgers;
  std::vector<nimbel::common::Outline> outlines;

 private:
  bool capture_;
};

// Host callbacks: progress calls are recorded; cancel answers true once `cancel_after` pages
// were reported (never when negative).
std::vector<std::pair<int, int>> g_progress;
int g_cancel_after = -1;
void record_progress(int done, int total) { g_progress.emplace_back(done, total); }
// Looks at the latest report alone. With a limit of 3 the answer turns true once (3, 5) is
// recorded, as 3 >= 3. With a limit of 0 it is true before any report, because an empty list
// counts as 0 pages done.
bool cancel_after_pages() {
  const int done = g_progress.empty() ? 0 : g_progress.back().first;
  return g_cancel_after >= 0 && done >= g_cancel_after;
}

class PdfExtractionLoopTest : public morvent::base::testing::ReaderTest {
 protected:
  // The globals outlive a single test, so a limit or progress list left by an earlier test would
  // otherwise leak into this one.
  void SetUp() override {
    ReaderTest::SetUp();
    g_progress.clear();
    g_cancel_after = -1;
  }
};

// Lists the page numbers, which count from 1, in the order the pages were converted and not
// sorted, so a changed order shows up in the comparison.
std::vector<int> page_numbers(const LoopConverter& converter) {
  std::vector<int> numbers;
  for (const Page& page : converter.pages()) numbers.push_back(page.number);
  return numbers;
}

TEST_F(PdfExtractionLoopTest, ProgressAndCancelPoints) {
  const std::string five_pages = morvent::fixtures::long_text_pdf(5);
  struct Case {
    const char* name;
    int cancel_after;
    int result;
    std::size_t pages;
    std::vector<std::pair<int, int>> progress;
  };
  // The expected page count of a cancelled run equals the pages already reported: after (3, 5) the
  // loop stops and keeps 3 pages. An uncancelled run makes four calls for five pages, since the
  // final (5, 5) comes from the completion report.
  const Case cases[] = {
      {"no cancel: the last page gets no call", -1, 0, 5, {{1, 5}, {2, 5}, {3, 5}, {4, 5}}},
      {"cancel after page 3", 3, 1, 3, {{1, 5}, {2, 5}, {3, 5}}},
      {"cancel before opening", 0, 1, 0, {}},
  };
  for (const Case& c : cases) {
    // Has to happen before extraction: the cancel callback reads the last recorded progress, so
    // entries of the previous case could cancel this one at once.
    g_progress.clear();
    g_cancel_after = c.cancel_after;
    LoopConverter converter(five_pages, InternalConvertOptions{});
    converter.set_progress(record_progress);
    converter.set_cancel(cancel_after_pages);
    EXPECT_EQ(converter.extract(), c.result) << c.name;
    EXPECT_EQ(converter.pages().size(), c.pages) << c.name;
    // The layout lists run parallel to the pages, also after a cancel, so an index into one is
    // valid in the other.
    EXPECT_EQ(converter.layout_lists(), c.pages) << c.name;
    // Compared before the completion report below, which adds its own entry to the same list.
    EXPECT_EQ(g_progress, c.progress) << c.name;
    converter.report_conversion_complete();
    // Restricted to the uncancelled run, where the list is known to have entries. Calling back()
    // on an empty vector is undefined, and the run cancelled before opening expects no entries
    // from its loop.
    if (c.cancel_after < 0) {
      EXPECT_EQ(g_progress.back(), std::make_pair(5, 5)) << c.name;
    }
    // Checked while the converter is still in scope, so closing the source must not wait for its
    // destructor.
    EXPECT_EQ(PDFManager::get_page_count(), 0) << c.name << ": the source is closed";
  }
}

// The order written in the range text is the order of conversion: "5,2" gives page 5 first. A page
// past the end, text that is no number and a descending range all end with result 4 and no pages.
TEST_F(PdfExtractionLoopTest, PageRangesSelectPagesInTextOrder) {
  const std::string five_pages = morvent::fixtures::long_text_pdf(5);
  struct Case {
    const char* ranges;
    int result;
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {"", 0, {1, 2, 3, 4, 5}}, {"1-3,5", 0, {1, 2, 3, 5}}, {"5,2", 0, {5, 2}},
      {"7", 4, {}},             {"abc", 4, {}},             {"3-1", 4, {}},
  };
  for (const Case& c : cases) {
    InternalConvertOptions options{};
    std::strcpy(options.page_ranges, c.ranges);
    LoopConverter converter(five_pages, options);
    EXPECT_EQ(converter.extract(), c.result) << c.ranges;
    EXPECT_EQ(page_numbers(converter), c.numbers) << c.ranges;
  }
}

TEST_F(PdfExtractionLoopTest, UnopenableSourcesAndEmptySelectionsAreLogged) {
  InternalConvertOptions seventh{};
  std::strcpy(seventh.page_ranges, "7");
  const struct {
    const char* name;
    std::string path, password;
    InternalConvertOptions options;
    const char* record;
  } cases[] = {
      {"wrong-password", morvent::fixtures::encrypted_pdf(), "wrong", {},
       "Open PDF failed\\. path=[^\n]*encrypted\\.pdf, reason=wrong_password\n"},
      {"damaged-file", morvent::fixtures::truncated_pdf(400), "", {},
       "Open PDF failed\\. path=[^\n]*\\.pdf, reason=not_a_pdf_or_damaged\n"},
      {"garbage", morvent::fixtures::garbage_pdf(), "", {},
       "Open PDF failed\\. path=[^\n]*garbage\\.pdf, reason=not_a_pdf_or_damaged\n"},
      {"page-7-of-1", morvent::fixtures::letter_pdf(), "", seventh,
       "No PDF pages selected for conversion\\. path=[^\n]*letter\\.pdf\n"},
  };
  for (const auto& c : cases) {
    // Wrapped in a lambda because the death test macro runs its statement in a child process, and
    // the parent sees just the exit code and the error output.
    const auto run = [&] {
      morvent::base::testing::run_logged_then_exit([&] {
        // The child leaves through _exit: its output folder must be gone by then.
        const morvent::testing::ScratchFolder output;
        LoopConverter converter(c.path, c.options, ConvertType::kText, c.password, false,
                                output.path());
        // The child cannot hand values back to the parent, so the result code and page count are
        // logged and become part of the matched text.
        const int result = converter.extract();
        morvent::log_format(morvent::kLogInfo, "result {} pages {}", result,
                            converter.pages().size());
      });
    };
    // The logger's sinks do not keep the records of different levels in order.
    const std::string result = "result 4 pages 0\n";
    // Accepts the two records in either order by joining both sequences with "|". The group
    // "(.|\n)*" lets other log lines stand between them, while "[^\n]*" inside a record keeps the
    // path and its reason on one line.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0),
                "(" + std::string(c.record) + "(.|\n)*" + result + "|" + result + "(.|\n)*" +
                    c.record + ")")
        << c.name;
  }
}

// Three pages of different sizes; the second one's content stream is not valid content.
std::string damaged_middle_page_pdf() {
  // Objects are numbered from 1 in the order they are added, and the references are written out by
  // hand: pages are 3, 5 and 7, their contents 4, 6 and 8, the font 9. Inserting or moving an add
  // call means renumbering them.
  return morvent::fixtures::generated("damaged_middle_page.pdf", [](const std::string& path) {
    morvent::fixtures::RawPdf pdf;
    pdf.add("<< /Type /Catalog /Pages 2 0 R >>");
    pdf.add("<< /Type /Pages /Kids [3 0 R 5 0 R 7 0 R] /Count 3 >>");
    const std::string font = "/Resources << /Font << /F1 9 0 R >> >>";
    pdf.add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] /Contents 4 0 R " + font + " >>");
    pdf.add_stream("BT /F1 12 Tf 20 200 Td (First page) Tj ET");
    pdf.add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 500] /Contents 6 0 R " + font + " >>");
    // Tf lacks its size operand, and the three opening parentheses are never closed, so what
    // follows them belongs to an unfinished string. The object around the stream stays well
    // formed, which limits the damage to this page's content.
    pdf.add_stream("BT /F1 Tf ((( 1 0 0 cm re re f Q Q Q ] >> endobj \x01\x02\xff ET ET");
    pdf.add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 700] /Contents 8 0 R " + font + " >>");
    pdf.add_stream("BT /F1 12 Tf 20 600 Td (Third page) Tj ET");
    pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    return pdf.save(path);
  });
}

// Joins the span texts without a separator, so words from neighbouring spans may run together.
// Searching for a single word is more dependable than searching for a phrase.
std::string page_text(const Page& page) {
  std::string text;
  for (const nimbel::common::TextSpan& span : morvent::fixtures::page_object_spans(page)) text += span.text;
  return text;
}

TEST_F(PdfExtractionLoopTest, DamagedPageStaysAtItsSizeAndTheRestConverts) {
  LoopConverter converter(damaged_middle_page_pdf(), InternalConvertOptions{});
  ASSERT_EQ(converter.extract(), 0);
  ASSERT_EQ(converter.pages().size(), 3u);
  // The three sizes differ, so a dropped, swapped or default-sized page cannot pass unnoticed.
  const float sizes[][2] = {{200, 300}, {400, 500}, {600, 700}};
  for (std::size_t p = 0; p < 3; ++p) {
    EXPECT_FLOAT_EQ(converter.pages()[p].page_width, sizes[p][0]) << "page " << p + 1;
    EXPECT_FLOAT_EQ(converter.pages()[p].page_height, sizes[p][1]) << "page " << p + 1;
  }
  EXPECT_NE(page_text(converter.pages()[0]).find("First"), std::string::npos);
  // The damaged page yields no text but keeps its place in the list, so the third page is still
  // found at index 2.
  EXPECT_TRUE(morvent::fixtures::page_object_spans(converter.pages()[1]).empty());
  EXPECT_NE(page_text(converter.pages()[2]).find("Third"), std::string::npos);
}

TEST_F(PdfExtractionLoopTest, NativePageCarriesTextPathsAndImages) {
  InternalConvertOptions options{};
  options.extract_images = true;
  LoopConverter converter(morvent::fixtures::sample_pdf(), options, ConvertType::kDocx);
  ASSERT_EQ(converter.extract(), 0);
  ASSERT_EQ(converter.pages().size(), 2u);
  const Page& first = converter.pages()[0];
  // A4 in points is about 595.3 x 841.9, hence the tolerance of one point.
  EXPECT_NEAR(first.page_width, 595.0f, 1.0f);
  EXPECT_NEAR(first.page_height, 842.0f, 1.0f);
  EXPECT_FALSE(morvent::fixtures::page_object_spans(first).empty());
  EXPECT_TRUE(first.spans.empty()) << "all text went into page objects";
  // The 3 x 3 table's rules left the page's lines to become its cell borders.
  const auto table = std::find_if(first.objects.begin(), first.objects.end(),
                                  [](const auto& object) { return object.get_table() != nullptr; });
  ASSERT_NE(table, first.objects.end());
  // Nine entries stand for the 3 x 3 cells. Index 4 is the centre cell, so the left border tested
  // next is a rule inside the table and not part of its outer frame.
  ASSERT_EQ(table->get_table()->row_borders.size(), 9u);
  EXPECT_EQ(table->get_table()->row_borders[4].left.style, nimbel::common::CellBorderStyle::kSingle);
  EXPECT_FALSE(first.images.empty()) << "the RGB image";
  EXPECT_TRUE(converter.pages()[1].images.empty());
  EXPECT_FALSE(first.page_image.has_data()) << "only JSON and OCR image layers keep the raster";
  ASSERT_NE(converter.fonts(), nullptr);
  EXPECT_FALSE(converter.fonts()->pdf_fonts().empty()) << "the document's fonts are taken over";

  // Second run over the same file with the page kept as a picture. The first converter is still
  // alive, so `first` remains valid for comparing the two results.
  options.extract_images = false;
  options.page_image_mode = true;
  LoopConverter image_backed(morvent::fixtures::sample_pdf(), options, ConvertType::kDocx);
  ASSERT_EQ(image_backed.extract(), 0);
  EXPECT_TRUE(image_backed.pages()[0].images.empty());
  EXPECT_TRUE(image_backed.pages()[0].is_image_backed);
  EXPECT_EQ(image_backed.pages()[0].paths.line_segments.size(), first.paths.line_segments.size())
      << "an image-backed page keeps its paths";
  EXPECT_FALSE(first.is_image_backed);
}

TEST_F(PdfExtractionLoopTest, OutlineFreeTextAndAnnotationsReachTheDocument) {
  // The outline objects are referenced by number before they exist. With two pages the next free
  // numbers are 6 and 7 and the second page is object 5, so the two add calls below must come
  // first and in this order.
  morvent::fixtures::AnnotatedPdf doc(2, "/Outlines 6 0 R");
  doc.pdf.add("<< /Type /Outlines /First 7 0 R >>");
  // The target is object 5, the second page, which the outline reports as page index 1 because
  // indexes count from 0.
  doc.pdf.add("<< /Parent 6 0 R /Title (Second) /Dest [5 0 R /Fit] >>");
  const int link = doc.pdf.add("<< /Type /Annot /Subtype /Link /Rect [10 10 50 50] "
                               "/Dest [5 0 R /XYZ 10 20 0] >>");
  const int note = doc.pdf.add("<< /Type /Annot /Subtype /FreeText /Rect [100 100 200 120] "
                               "/Contents (Typed) /DA (/Helv 9 Tf) >>");
  // The form's 20 x 20 box has the same size as the stamp's rectangle (300 to 320 on both axes),
  // so the red square is drawn without scaling.
  const int stamp_look = doc.pdf.add_stream("1 0 0 rg 0 0 20 20 re f",
                                            "/Type /XObject /Subtype /Form /BBox [0 0 20 20]");
  const int stamp = doc.pdf.add("<< /Type /Annot /Subtype /Stamp /Rect [300 300 320 320] /AP << /N " +
                                morvent::fixtures::ref(stamp_look) + " >> >>");
  // Attaches the three annotations to the first page by object number, so they have to be added
  // before this call, and the file saved after it.
  doc.page(0, "BT /F1 12 Tf 72 700 Td (Body) Tj ET", {link, note, stamp});
  const std::string path = process_scratch_folder().path() + "/annotated.pdf";
  ASSERT_TRUE(doc.save(path));
  for (const bool annotations : {true, false}) {
    // Adds the current option value to failure messages, as both rounds run the same checks.
    SCOPED_TRACE(annotations);
    InternalConvertOptions options{};
    options.extract_annotations = annotations;
    LoopConverter converter(path, options);
    ASSERT_EQ(converter.extract(), 0);
    ASSERT_EQ(converter.outlines.size(), 1u);
    EXPECT_EQ(converter.outlines[0].page_index, 1);
    const Page& first = converter.pages()[0];
    EXPECT_EQ(first.fat_objects.size(), 1u) << "FreeText is read whatever the option";
    EXPECT_EQ(first.annotations.links.size(), annotations ? 1u : 0u);
    // Counts just the pictures marked as coming from an annotation. The stamp reaches the page as
    // such a picture, and with the option off it must leave none.
    const auto drawn = std::count_if(first.images.begin(), first.images.end(),
                                     [](const auto& image) { return image.is_annotation; });
    EXPECT_EQ(drawn, annotations ? 1 : 0) << "the stamp's appearance";
  }
  std::remove(path.c_str());
}

TEST_F(PdfExtractionLoopTest, ImageLayerFormatsGetThePageAsAPicture) {
  // The OFD format always keeps the page as an image layer.
  LoopConverter converter(morvent::fixtures::sample_pdf(), InternalConvertOptions{},
                          ConvertType::kOfd);
  ASSERT_EQ(converter.extract(), 0);
  const Page& page = converter.pages()[0];
  ASSERT_FALSE(page.images.empty());
  // The sample page is taller than wide, so the height is the longer side. The rectangle checked
  // next is in page units and covers the full page, independent of the pixel size.
  EXPECT_EQ(page.images.front().height, 2048) << "the longer side at 2048 px";
  EXPECT_FLOAT_EQ(page.images.front().rect.right, page.page_width);
  EXPECT_FLOAT_EQ(page.images.front().rect.bottom, page.page_height);
  EXPECT_TRUE(page.is_image_backed);
  EXPECT_FALSE(page.page_image.has_data()) << "kept only with OCR";
}

TEST_F(PdfExtractionLoopTest, ImageLayerWithOcrPreprocessingIsTheAnalysisRaster) {
  InternalConvertOptions options{};
  options.ocr = true;
  options.ocr_mode = 0;
  options.ocr_auto_orientation = true;
  LoopConverter converter(morvent::fixtures::letter_pdf(), options, ConvertType::kOfd);
  ASSERT_EQ(converter.extract(), 0);
  const Page& page = converter.pages()[0];
  ASSERT_EQ(page.images.size(), 1u) << "one picture, not the 2048 px render as well";
  // Matching pixel sizes tie the layer to the raster kept for analysis, while the rectangle below
  // still gives the Letter page in points, 612 x 792.
  EXPECT_EQ(page.images[0].height, page.page_image.height);
  EXPECT_EQ(page.images[0].width, page.page_image.width);
  EXPECT_FLOAT_EQ(page.images[0].rect.right, 612.0f);
  EXPECT_FLOAT_EQ(page.images[0].rect.bottom, 792.0f);
}

// A JSON result keeps each page raster for its archive; without one it reads none.
TEST_F(PdfExtractionLoopTest, PageRasterKeptForJsonAtItsScale) {
  for (const bool archive : {true, false}) {
    InternalConvertOptions options{};
    options.extract_images = archive;
    LoopConverter converter(morvent::fixtures::letter_pdf(), options, ConvertType::kJson);
    ASSERT_EQ(converter.extract(), 0);
    const Page& page = converter.pages()[0];
    // The scale is page points per raster pixel: 792 / 1536 = 0.515625. It is set even when the
    // raster itself is not kept, so positions can be converted either way.
    EXPECT_FLOAT_EQ(page.image_scale, 792.0f / 1536.0f);
    if (!archive) {
      EXPECT_FALSE(page.page_image.has_data());
      EXPECT_EQ(page.page_image.width, 0);
      continue;
    }
    // The longer side is brought to 1536 px and the other follows the page's proportions, with the
    // fraction cut off and not rounded: 1186.9 gives 1186.
    EXPECT_EQ(page.page_image.height, 1536);
    EXPECT_EQ(page.page_image.width, 1186);  // 612 / 792 x 1536 = 1186.9
    EXPECT_FLOAT_EQ(page.page_image.rect.right, 612.0f);
    EXPECT_FLOAT_EQ(page.page_image.rect.bottom, 792.0f);
  }
}

TEST_F(PdfExtractionLoopTest, SourceCaptureBindsIndexesAndTextOrder) {
  for (const bool capture : {true, false}) {
    InternalConvertOptions options{};
    options.extract_images = true;
    LoopConverter converter(morvent::fixtures::sample_pdf(), options, ConvertType::kDocx, "",
                            capture);
    ASSERT_EQ(converter.extract(), 0);
    // The sample has two pages, so two entries are expected in both rounds: the paths hook runs
    // regardless, and the capture switch decides whether it brings a ledger.
    EXPECT_EQ(converter.ledgers, std::vector<bool>(2, capture)) << capture;
    if (!capture) {
      EXPECT_TRUE(converter.captured.empty());
      continue;
    }
    ASSERT_EQ(converter.captured.size(), 2u);
    for (int p = 0; p < 2; ++p) {
      // Hook calls arrive in page order with an index counted from 0.
      EXPECT_EQ(converter.captured[p].page_index, p);
      EXPECT_TRUE(converter.captured[p].index_valid) << "page " << p + 1;
      EXPECT_GT(converter.captured[p].records, 0u) << "page " << p + 1;
    }
    for (const nimbel::common::TextSpan& span : morvent::fixtures::page_object_spans(converter.pages()[0])) {
      for (const nimbel::common::Char& c : span.chars) {
        // Characters marked as generated are exempt; the remaining ones must be traceable to their
        // place in the source's text flow.
        if (c.generated) continue;
        EXPECT_TRUE(c.has_source_flow_identity()) << "'" << span.text << "'";
      }
    }
  }
}

TEST_F(PdfExtractionLoopTest, KeptSourceMovesToTheHolder) {
  LoopConverter converter(morvent::fixtures::sample_pdf(), InternalConvertOptions{});
  morvent::base::engine::ScopedPdfDocument keep;
  // After this call `keep` owns the open document and releases it when the test ends. The
  // extracted pages stay in the converter and do not depend on that handover.
  ASSERT_EQ(converter.extract_keeping(keep), 0);
  EXPECT_NE(keep.get(), nullptr);
  EXPECT_EQ(PDFManager::get_page_count(), 0) << "the thread's reader no longer holds it";
  EXPECT_EQ(converter.pages().size(), 2u);
}

TEST_F(PdfExtractionLoopTest, OcrModeChoosesWholePageOcr) {
  struct Case {
    const char* name;
    std::string path;
    bool ocr;
    int mode;
    bool reads_pixels;  // rendered for whole-page OCR or for garbled text read again
  };
  // The cases show that the OCR switch outranks the mode: mode 3 with OCR off leaves even a scan
  // unread. With OCR on, mode 1 reads the scan from pixels but leaves a page with good text alone,
  // while mode 3 reads that page from pixels too.
  const std::string scanned = morvent::fixtures::scanned_page_pdf();
  const std::string text = morvent::fixtures::text_page_pdf();
  const Case cases[] = {
      {"scanned, OCR off", scanned, false, 3, false}, {"scanned, mode 0", scanned, true, 0, true},
      {"scanned, mode 1", scanned, true, 1, true},    {"scanned, mode 2", scanned, true, 2, true},
      {"text, mode 1", text, true, 1, false},         {"text, mode 3", text, true, 3, true},
  };
  for (const Case& c : cases) {
    InternalConvertOptions options{};
    options.ocr = c.ocr;
    options.ocr_mode = c.mode;
    options.extract_images = true;  // the JSON archive keeps the page raster read
    LoopConverter converter(c.path, options, ConvertType::kJson);
    ASSERT_EQ(converter.extract(), 0) << c.name;
    const Page& page = converter.pages()[0];
    // Whether OCR then recognises text depends on the models (OcrPageTextTest); the route
    // shows in the raster the page was read from.
    if (c.reads_pixels) {
      // OCR reads a Letter page at 4 px/pt.
      EXPECT_EQ(page.page_image.width, 2448) << c.name;
      EXPECT_EQ(page.page_image.height, 3168) << c.name;
      // The inverse of the resolution: 4 pixels per point make 0.25 points per pixel, and 612 x 4
      // = 2448 and 792 x 4 = 3168 give the raster size above.
      EXPECT_FLOAT_EQ(page.image_scale, 0.25f) << c.name;
    } else {
      // A page read from its text layer keeps the reader's raster (1536 px on the longer side):
      // it is not rendered for OCR.
      EXPECT_EQ(page.page_image.height, 1536) << c.name;
      EXPECT_FLOAT_EQ(page.image_scale, 792.0f / 1536.0f) << c.name;
    }
  }
}

TEST_F(PdfExtractionLoopTest, ConverterReleasesTheSourceRasterCache) {
  // Pages 1 and 2 draw one image alike: its second rendering is kept.
  const std::string images = morvent::fixtures::repeated_image_pdf();
  const auto run = [&] {
    morvent::base::testing::run_logged_then_exit([&] {
      // Declared outside the inner block so that the folder outlives the converter writing to it,
      // yet is removed before the child exits.
      const morvent::testing::ScratchFolder output;
      {
        InternalConvertOptions options{};
        options.extract_images = true;
        LoopConverter converter(images, options, ConvertType::kText, "", false, output.path());
        converter.extract();
      }
      // Marks the point after the inner block, where the converter's destructor has already run.
      // The pattern wants the release record ahead of this line, with at least one entry, so a
      // cache left filled by the converter fails the test.
      morvent::log_format(morvent::kLogInfo, "converter destroyed");
    });
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0),
              "Source raster cache released\\. entries=[1-9][^\n]*\n.*converter destroyed");
}

// A one-colour PNG of the given size in the scratch folder.
std::string plain_png(int width, int height) {
  // The size is part of the name, so pictures of different sizes do not overwrite each other, for
  // example "4000x3000.png".
  const std::string path =
      process_scratch_folder().file(std::to_string(width) + "x" + std::to_string(height) + ".png");
  // cv::Mat takes rows before columns, so height comes first; swapping them would turn the picture
  // on its side.
  morvent::utils::ImageCodecs::write(path, cv::Mat(height, width, CV_8UC3, cv::Scalar(200, 120, 40)));
  return path;
}

TEST_F(PdfExtractionLoopTest, ImageInputIsOnePageAtTheAnalysisSize) {
  struct Case {
    const char* name;
    std::string path;
    bool ocr;
    // Page size in points; the raster fields below are in pixels.
    float width, height;
    int raster_width, raster_height;
    float image_scale;
  };
  // Without resolution data a picture whose longer side makes 9 to 17 inches at 300 dpi is
  // taken at 300 dpi (0.24 pt per pixel), any other at 72 dpi (1 pt per pixel).
  const Case cases[] = {
      {"OCR off keeps the picture", morvent::fixtures::sample_png(), false, 300, 200, 300, 200, 1},
      {"4000 x 3000 keeps its size", plain_png(4000, 3000), true, 960, 720, 4000, 3000, 0.24f},
      {"10000 x 2000 shrinks to 8000 px", plain_png(10000, 2000), true, 10000, 2000, 8000, 1600,
       1.25f},
  };
  // Worked through: 4000 px at 300 dpi is 13.3 inches, within 9 to 17, so the page is 4000 x 0.24
  // = 960 points wide. 10000 px would be 33.3 inches, so it counts as 72 dpi and gives 10000
  // points. Its raster is then reduced to 8000 px, which leaves the page size unchanged.
  for (const Case& c : cases) {
    InternalConvertOptions options{};
    options.ocr = c.ocr;
    LoopConverter converter(c.path, options, ConvertType::kJson);
    ASSERT_EQ(converter.extract(), 0) << c.name;
    ASSERT_EQ(converter.pages().size(), 1u);
    const Page& page = converter.pages()[0];
    EXPECT_EQ(page.number, 1);
    EXPECT_FLOAT_EQ(page.page_width, c.width) << c.name;
    EXPECT_FLOAT_EQ(page.page_height, c.height) << c.name;
    EXPECT_EQ(page.page_image.width, c.raster_width) << c.name;
    EXPECT_EQ(page.page_image.height, c.raster_height) << c.name;
    // Page width divided by raster width, after any shrinking: 960 / 4000 = 0.24 and 10000 / 8000
    // = 1.25.
    EXPECT_FLOAT_EQ(page.image_scale, c.image_scale) << c.name;
    EXPECT_FLOAT_EQ(page.page_image.rect.right, c.width) << c.name;
    EXPECT_TRUE(morvent::fixtures::page_object_spans(page).empty()) << c.name;
    // A picture is converted as its single page without filling the list of selected pages, so
    // code reading that list must cope with it being empty here.
    EXPECT_TRUE(converter.selected().empty()) << c.name;
  }
  // An image path that does not exist ends with the invalid input code and leaves no half-built
  // page behind.
  LoopConverter missing(process_scratch_folder().file("missing.png"), InternalConvertOptions{});
  EXPECT_EQ(missing.extract(), morvent::base::kInvalidInput);
  EXPECT_TRUE(missing.pages().empty());
}

}  // namespace
}  // namespace pdf_extraction_loop
