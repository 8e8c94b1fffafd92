/*
 * Runs the converter's parse step with OCR on over PDFs and a PNG made on the spot, then checks
 * the spans, pictures and source-line tables it leaves behind. Most inputs show kLines as a
 * picture, alone or with a photograph or band, and the text read back is scored against those same
 * lines. OcrConverter opens the parse results to the tests; extract() has to run before they hold
 * anything. Tests on OcrPageTextTest need the real recogniser and skip without it, while the host
 * test answers through callbacks that share globals with it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ai/ordaxis_model.h"
#include "api/scratch_folder.h"
#include "fixtures/page_object_spans.h"
#include "fixtures/resolution_images.h"
#include "fixtures/text_page_image.h"
#include "fixtures/unmapped_text_fixtures.h"
#include "fixtures/word_f1.h"
#include "font/ocr/ocr_source_line_tables.h"
#include "model/own_module_folder.h"
#include "morvent/error_code.h"
#include "morvent/library_manager.h"
#include "pdf/reader_test_support.h"
#include "pipeline/converter.h"
#include "pipeline/ocr_source_line_registries.h"
#include "utils/image_codecs.h"

namespace ocr_page_text {
namespace {

using morvent::base::InternalConvertOptions;
using nimbel::common::ConvertType;
using nimbel::common::Page;
using nimbel::common::TextSpan;

// Both the drawn pictures and the expected text come from this list, so an edit here changes the
// two together.
const std::vector<std::string> kLines = {
    "Quarterly report of the northern warehouse",
    "Deliveries rose by twelve percent in spring",
    "Invoice 2024-117 was paid on the third of March",
    "The ledger closes after the final audit",
};
constexpr int kPixelsPerEm = 42;  // about 10 points at 300 dpi
// 0.24 pt per pixel: a 42 px em is 10.08 pt, and the 400 x 300 px photograph is 96 x 72 pt.
constexpr float kPointsPerPixel = 72.0f / 300.0f;

// A smooth gray ramp: a photograph in which OCR finds no text.
cv::Mat ramp_picture() {
  cv::Mat ramp(300, 400, CV_8UC1);
  for (int y = 0; y < ramp.rows; ++y) {
    // The largest value is (399 + 299) / 3 = 232, so the cast cannot overflow, and neighbouring
    // pixels differ by at most one level, which leaves no edge that could pass for a glyph.
    for (int x = 0; x < ramp.cols; ++x) ramp.at<unsigned char>(y, x) = static_cast<unsigned char>((x + y) / 3);
  }
  return ramp;
}

enum class Pictures { kText, kTextAndPhotograph, kPhotograph, kTextOnPhotograph, kLightTextOnBand };

// A PDF page without a text layer: the picture of the lines at 300 dpi (its size), the picture
// of the lines with a photograph below it, the photograph alone, the picture of the lines over a
// photograph that fills the page, or the lines in white on a dark filled band.
bool write_picture_pdf(const std::string& path, Pictures pictures) {
  const cv::Mat text = morvent::fixtures::text_page_image(kLines, kPixelsPerEm);
  const cv::Mat photograph = ramp_picture();
  // With no error handler, libharu reports failures through return values, hence the null check
  // here and the status check on saving.
  HPDF_Doc doc = HPDF_New(nullptr, nullptr);
  if (doc == nullptr) return false;
  HPDF_Page page = HPDF_AddPage(doc);
  const float width = text.cols * kPointsPerPixel;
  const float text_height = text.rows * kPointsPerPixel;
  // At most one of beside and behind is true. For kText neither is, so the page is exactly as
  // large as the picture of the lines.
  const bool beside = pictures == Pictures::kTextAndPhotograph || pictures == Pictures::kPhotograph;
  const float photograph_height = beside ? photograph.rows * kPointsPerPixel : 0.0f;
  const bool behind = pictures == Pictures::kTextOnPhotograph || pictures == Pictures::kLightTextOnBand;
  const float margin = behind ? 20.0f : 0.0f;  // of the photograph or band round the lines
  HPDF_Page_SetWidth(page, width + 2 * margin);
  // The height of the lines is counted even for kPhotograph, so that page is blank above its 72 pt
  // photograph.
  HPDF_Page_SetHeight(page, text_height + photograph_height + 2 * margin);
  if (pictures == Pictures::kTextOnPhotograph) {
    // PDF content paints in call order: the photograph, stretched over the whole page, has to come
    // first or it would cover the lines.
    morvent::fixtures::draw_gray_picture(doc, page, photograph, 0, 0, width + 2 * margin, text_height + 2 * margin);
    morvent::fixtures::draw_gray_picture(doc, page, text, margin, margin, width, text_height);
  } else if (pictures == Pictures::kLightTextOnBand) {
    HPDF_Page_SetGrayFill(page, 0.2f);
    HPDF_Page_Rectangle(page, 0, 0, width + 2 * margin, text_height + 2 * margin);
    HPDF_Page_Fill(page);
    // Inverts the picture, so dark glyphs on white become light glyphs on black. The picture is
    // opaque and hides the band except for the 20 pt margin around it.
    const cv::Mat light_text = 255 - text;
    morvent::fixtures::draw_gray_picture(doc, page, light_text, margin, margin, width, text_height);
  } else if (pictures != Pictures::kPhotograph) {
    // PDF y grows upwards from the foot of the page, so this offset puts the lines above the
    // photograph; it is 0 when there is none.
    morvent::fixtures::draw_gray_picture(doc, page, text, 0, photograph_height, width, text_height);
  }
  if (beside) {
    morvent::fixtures::draw_gray_picture(doc, page, photograph, 0, 0, photograph.cols * kPointsPerPixel, photograph_height);
  }
  const bool ok = HPDF_SaveToFile(doc, path.c_str()) == HPDF_OK;
  HPDF_Free(doc);
  return ok;
}

bool write_text_picture_pdf(const std::string& path) { return write_picture_pdf(path, Pictures::kText); }

// Stops after parsing: save_document reports success without writing, and the accessors expose
// what extract() stored. The registries are looked up by the converter's address, so each instance
// sees its own.
class OcrConverter : public morvent::common::Converter {
 public:
  OcrConverter(const std::string& input, const InternalConvertOptions& options, const std::string& output,
               ConvertType type)
      : Converter(input, "", output, type, options) {}
  int save_document() override { return morvent::base::kSuccess; }
  int extract() { return parse_document_original_data(); }
  const std::vector<Page>& pages() const { return document.pages; }
  morvent::common::OcrSourceLineRegistries registries() const {
    return morvent::common::fetch_ocr_source_line_registries(this);
  }
  using Converter::ocr_source_line_tables;
};

class OcrPageTextTest : public morvent::base::testing::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    const std::string models = morvent::utils::own_module_folder() + "/ordaxis_models";
    // A skip in SetUp keeps the test body from running, but TearDown still runs, so the release
    // there also happens after a failed load.
    if (morvent::common::LibraryManager::SetOrdaxisModel(models.c_str(), -1) != 0) {
      GTEST_SKIP() << "the AI library or its models are not available in " << models;
    }
  }
  void TearDown() override {
    // The model sits in a process-wide instance; without this release it would stay loaded for the
    // tests that follow.
    morvent::model::OrdaxisModel::get_instance().release_model();
    ReaderTest::TearDown();
  }
};

std::string joined_lines() {
  std::string text;
  for (const std::string& line : kLines) text += line + "\n";
  return text;
}

// The same picture goes in as a PDF and as a PNG, so one set of expectations covers both inputs.
// The third case changes only the output type, which decides whether line ids are renumbered and
// ink is measured.
TEST_F(OcrPageTextTest, PicturedTextBecomesSpansInPagePoints) {
  const morvent::testing::ScratchFolder folder;
  const std::string pdf = folder.file("text_picture.pdf");
  ASSERT_TRUE(write_text_picture_pdf(pdf));
  const std::string png = folder.file("text_picture.png");
  ASSERT_TRUE(morvent::utils::ImageCodecs::write(png, morvent::fixtures::text_page_image(kLines, kPixelsPerEm)));
  struct Case {
    const char* name;
    std::string path;
    int ocr_mode;
    ConvertType type;
  };
  const Case cases[] = {{"PDF page, whole-page OCR", pdf, 3, ConvertType::kJson},
                        {"image input", png, 1, ConvertType::kJson},
                        {"searchable PDF", pdf, 3, ConvertType::kSearchablePdf}};
  for (const Case& c : cases) {
    InternalConvertOptions options{};
    options.ocr = true;
    options.ocr_mode = c.ocr_mode;
    OcrConverter converter(c.path, options, folder.path(), c.type);
    ASSERT_EQ(converter.extract(), 0) << c.name;
    ASSERT_EQ(converter.pages().size(), 1u) << c.name;
    const Page& page = converter.pages()[0];
    EXPECT_TRUE(page.is_ocr_page) << c.name;
    const morvent::common::OcrSourceLineRegistries lines = converter.registries();
    std::string text;
    for (const TextSpan& span : morvent::fixtures::page_object_spans(page)) {
      text += span.text + "\n";
      EXPECT_TRUE(span.is_ocr) << c.name;
      if (c.type == ConvertType::kSearchablePdf) {
        // Here the id is still the address held in source_font, not a page and line number.
        EXPECT_EQ(span.source_line_id, reinterpret_cast<std::uintptr_t>(span.source_font))
            << c.name << ": the recogniser's line key stays";
      } else {
        EXPECT_EQ(span.source_line_id >> 32, 1u) << c.name << ": page 1's source-line id";
        const auto ink = lines.ink_rects->find(span.source_line_id);
        ASSERT_NE(ink, lines.ink_rects->end()) << c.name << ": the line's ink is measured";
        EXPECT_TRUE(ink->second.intersect(span.rect, 0.0f)) << c.name << ": ink in page points";
        EXPECT_LE(ink->second.height(), span.rect.height() + 1.0f) << c.name;
        EXPECT_TRUE(lines.axes->contains(span.source_line_id)) << c.name << ": the line's axis is kept";
        const auto extent = lines.normal_extents->find(span.source_line_id);
        ASSERT_NE(extent, lines.normal_extents->end()) << c.name;
        EXPECT_GE(extent->second, span.rect.height() - 1.0f) << c.name << ": the line's thickness";
        // At 300 dpi a thickness left in pixels would be 300 / 72, about 4.2 times too large, and
        // would break the 1.5 limit.
        EXPECT_LE(extent->second, 1.5f * span.rect.height()) << c.name << ": in points, not pixels";
        const auto ink_extent = lines.ink_normal_extents->find(span.source_line_id);
        ASSERT_NE(ink_extent, lines.ink_normal_extents->end()) << c.name;
        EXPECT_GT(ink_extent->second, 0.0f) << c.name;
        EXPECT_LE(ink_extent->second, span.rect.height() + 1.0f) << c.name << ": ink extent in points";
        // The tables are a second way to the same stored values, so the comparisons are exact and
        // allow no rounding.
        const font::OcrSourceLineTables tables = converter.ocr_source_line_tables();
        EXPECT_EQ(tables.ink_rect(span.source_line_id), ink->second) << c.name << ": the size passes read the same";
        EXPECT_EQ(tables.normal_extent(span.source_line_id), extent->second) << c.name;
        EXPECT_EQ(tables.ink_normal_extent(span.source_line_id), ink_extent->second) << c.name;
        EXPECT_TRUE(tables.axis(span.source_line_id).has_value()) << c.name;
      }
      EXPECT_GE(span.rect.left, -1.0f) << c.name;
      EXPECT_LE(span.rect.right, page.page_width + 1.0f) << c.name << ": in page points";
      EXPECT_LE(span.rect.bottom, page.page_height + 1.0f) << c.name;
    }
    // The other half of the id check: lines that keep the recogniser's key get no entries in these
    // maps.
    if (c.type == ConvertType::kSearchablePdf) {
      EXPECT_TRUE(lines.ink_rects->empty()) << c.name;
      EXPECT_TRUE(lines.normal_extents->empty()) << c.name;
    }
    const std::optional<double> f1 = morvent::fixtures::word_f1(joined_lines(), text);
    ASSERT_TRUE(f1.has_value()) << c.name;
    // Leaves room for a few recognition errors. If words are split at spaces, kLines has 29: two
    // misread give 27 / 29 = 0.93 and pass, three give 0.897 and fail.
    EXPECT_GE(*f1, 0.9) << c.name << " read:\n" << text;
  }
}

TEST_F(OcrPageTextTest, PicturesAndFillsThatAreNotTheTextsScanStay) {
  const morvent::testing::ScratchFolder folder;
  enum class Kept { kNothing, kPhotographBelow, kPhotographBehind, kBand };
  struct Case {
    const char* name;
    Pictures pictures;
    bool ocr_page;
    Kept kept;
  };
  // The picture of the lines is the scan its recognised text replaces; a photograph beside or
  // behind it is no scan and stays, as does a filled band under it (as a picture); a page OCR
  // reads nothing from is read from its content.
  const Case cases[] = {{"scan", Pictures::kText, true, Kept::kNothing},
                        {"scan and photograph", Pictures::kTextAndPhotograph, true, Kept::kPhotographBelow},
                        {"photograph alone", Pictures::kPhotograph, false, Kept::kPhotographBelow},
                        {"scan on photograph", Pictures::kTextOnPhotograph, true, Kept::kPhotographBehind},
                        {"light scan on band", Pictures::kLightTextOnBand, true, Kept::kBand}};
  for (const Case& c : cases) {
    const std::string pdf = folder.file(std::string(c.name) + ".pdf");
    ASSERT_TRUE(write_picture_pdf(pdf, c.pictures)) << c.name;
    InternalConvertOptions options{};
    options.ocr = true;
    options.ocr_mode = 1;
    options.extract_images = true;
    OcrConverter converter(pdf, options, folder.path(), ConvertType::kDocx);
    ASSERT_EQ(converter.extract(), 0) << c.name;
    const Page& page = converter.pages()[0];
    EXPECT_EQ(page.is_ocr_page, c.ocr_page) << c.name;
    // Stops the test on a wrong count, which also guards the images[0] reads below.
    ASSERT_EQ(page.images.size(), c.kept == Kept::kNothing ? 0u : 1u) << c.name;
    if (c.kept == Kept::kPhotographBelow) {
      // Page rects measure y downwards, so a bottom equal to the page height means the picture
      // stands at the foot, where y = 0 put it in the PDF. The 96 pt width rules out the picture
      // of the lines, which spans the page.
      EXPECT_NEAR(page.images[0].rect.bottom, page.page_height, 1.0f) << c.name << ": the photograph";
      EXPECT_NEAR(page.images[0].rect.width(), 400 * kPointsPerPixel, 1.0f) << c.name;
    }
    if (c.kept == Kept::kPhotographBehind || c.kept == Kept::kBand) {
      // The photograph or band covers the full height including both 20 pt margins. The picture of
      // the lines is 40 pt shorter, so keeping the wrong one fails despite the 1 pt tolerance.
      EXPECT_NEAR(page.images[0].rect.height(), page.page_height, 1.0f) << c.name;
      // Both backdrops have the same size; this flag tells the band, drawn as a path, from the
      // photograph.
      EXPECT_EQ(page.images[0].is_path, c.kept == Kept::kBand) << c.name;
    }
    std::string text;
    const std::vector<TextSpan> spans = morvent::fixtures::page_object_spans(page);
    for (const TextSpan& span : spans) text += span.text + "\n";
    if (c.ocr_page) {
      // A missing score counts as 0 and fails the check instead of reading an empty optional.
      EXPECT_GE(morvent::fixtures::word_f1(joined_lines(), text).value_or(0.0), 0.9) << c.name << ":\n" << text;
    }
    for (const TextSpan& span : spans) {
      // Only the inverted lines may come out light; dark text has to stay dark even over the
      // photograph, so the colour must follow the glyphs and not what lies behind them.
      const bool light = span.style.color.r > 200 && span.style.color.g > 200 && span.style.color.b > 200;
      EXPECT_EQ(light, c.pictures == Pictures::kLightTextOnBand) << c.name << ": colour of " << span.text;
    }
  }
}

// The host OCR fake: what it was shown and what it answers.
std::string g_host_image;
// The callbacks are plain function pointers without a context argument, so they reach the test
// through globals.
bool g_host_image_existed = false;
bool g_host_answer = false;
bool host_run(const char* path) {
  g_host_image = path;
  // Existence has to be checked during the call, because the image is gone once extract() returns.
  g_host_image_existed = std::filesystem::exists(path);
  return g_host_answer;
}
// Rects are in pixels of the image the host was given. The string literal lives as long as the
// program, so the returned pointer stays valid.
const char* host_result() {
  return R"({"text_spans": [
      {"text": "Host line", "rect": {"left": 100, "top": 40, "right": 500, "bottom": 80}},
      {"text": "Second", "rect": {"left": 100, "top": 120, "right": 300, "bottom": 160}}]})";
}

using HostOcrTest = morvent::base::testing::ReaderTest;

TEST_F(HostOcrTest, HostServiceReplacesTheRecogniser) {
  const morvent::testing::ScratchFolder folder;
  const std::string pdf = folder.file("text_picture.pdf");
  ASSERT_TRUE(write_text_picture_pdf(pdf));
  // host_result offers two lines in both passes, so the empty page after a false answer shows that
  // the return value of host_run decides.
  for (const bool answer : {false, true}) {
    g_host_answer = answer;
    // Clears the path of the previous pass, which would otherwise satisfy the name checks even if
    // the host were not called again.
    g_host_image.clear();
    InternalConvertOptions options{};
    options.ocr = true;
    options.ocr_mode = 3;
    OcrConverter converter(pdf, options, folder.path(), ConvertType::kJson);
    converter.set_ai_ocr_callback(host_run, host_result);
    ASSERT_EQ(converter.extract(), 0);
    const Page& page = converter.pages()[0];
    const std::string name = std::filesystem::path(g_host_image).filename().string();
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(name.rfind("ocr_", 0), 0u) << name;
    EXPECT_EQ(std::filesystem::path(name).extension(), ".png");
    EXPECT_TRUE(g_host_image_existed);
    EXPECT_FALSE(std::filesystem::exists(g_host_image)) << "removed after use";
    const std::vector<TextSpan> spans = morvent::fixtures::page_object_spans(page);
    if (!answer) {
      EXPECT_TRUE(spans.empty()) << "a false answer leaves the page without text";
      continue;
    }
    ASSERT_EQ(spans.size(), 2u);
    // The operand must be 64 bits wide: shifting a 32-bit integer by 32 is undefined.
    const std::uint64_t page_one = std::uint64_t{1} << 32;
    EXPECT_EQ(spans[0].source_line_id, page_one | 1);
    EXPECT_EQ(spans[1].source_line_id, page_one | 2);
    // image_scale is points per pixel: at 0.24, the host's left edge of 100 px would land at 24
    // pt.
    EXPECT_FLOAT_EQ(spans[0].rect.left, 100 * page.image_scale) << "host pixels to page points";
  }
}

}  // namespace
}  // namespace ocr_page_text

namespace ocr_page_text {
namespace {

// A page whose font maps its glyphs to no Unicode: the words come back through the recogniser.
TEST_F(OcrPageTextTest, UnmappedGlyphsAreReadByTheRecogniser) {
  const std::vector<std::u32string> lines = {U"Quarterly report of the northern warehouse",
                                             U"Deliveries rose by twelve percent in spring"};
  const morvent::testing::ScratchFolder folder;
  const std::string pdf = folder.file("unmapped.pdf");
  ASSERT_TRUE(morvent::fixtures::write_unmapped_text_pdf(pdf, lines));
  InternalConvertOptions options{};
  options.ocr = true;
  options.ocr_mode = 0;  // only text without Unicode is read from pixels
  OcrConverter converter(pdf, options, folder.path(), ConvertType::kJson);
  ASSERT_EQ(converter.extract(), 0);
  ASSERT_EQ(converter.pages().size(), 1u);
  const Page& page = converter.pages()[0];
  EXPECT_FALSE(page.is_ocr_page) << "read from its text layer";
  std::string text;
  bool garbled = false;
  for (const TextSpan& span : morvent::fixtures::page_object_spans(page)) {
    text += span.text + "\n";
    // One flagged span is enough. Without this check, a fixture with readable text would pass the
    // word score and never need the recogniser.
    garbled = garbled || span.unmapped_text;
  }
  EXPECT_TRUE(garbled) << "the fixture's text has no Unicode:\n" << text;
  const std::optional<double> f1 = morvent::fixtures::word_f1(
      "Quarterly report of the northern warehouse\nDeliveries rose by twelve percent in spring\n", text);
  ASSERT_TRUE(f1.has_value());
  // With 13 words split at spaces, one misread gives 12 / 13 = 0.92 and passes, two give 0.85 and
  // fail.
  EXPECT_GE(*f1, 0.9) << "read:\n" << text;
}

// A heading whose font's character map claims codes that are not its characters (Latin, Hangul
// and Han in one word): the heading comes back through the recogniser, the mapped lines as
// they are.
TEST_F(OcrPageTextTest, AHeadingWhoseCodesAreNotTextIsReadByTheRecogniser) {
  if (!std::filesystem::exists(morvent::fixtures::kCjkFontPath)) {
    GTEST_SKIP() << "needs " << morvent::fixtures::kCjkFontPath;
  }
  const morvent::testing::ScratchFolder folder;
  const std::string pdf = folder.file("claimed-codes.pdf");
  // The claimed codes match the heading's six characters one for one; the last argument holds the
  // lines whose map is correct.
  ASSERT_TRUE(morvent::fixtures::write_claimed_code_heading_pdf(pdf, U"文字识别测试", U"Ã한中æ글▒",
                                                                {U"中文文本的识别"}));
  InternalConvertOptions options{};
  options.ocr = true;
  options.ocr_mode = 0;
  options.ocr_language_count = 1;
  options.ocr_languages[0] = 1;  // Simplified Chinese
  OcrConverter converter(pdf, options, folder.path(), ConvertType::kJson);
  ASSERT_EQ(converter.extract(), 0);
  ASSERT_EQ(converter.pages().size(), 1u);
  std::string heading;
  std::string lines;
  for (const TextSpan& span : morvent::fixtures::page_object_spans(converter.pages()[0])) {
    std::string text;
    // Drops spaces, so spacing between Han characters does not matter. Going byte by byte is sound
    // in UTF-8, where no byte of a multi-byte character equals a space.
    for (const char c : span.text) text += c == ' ' ? "" : std::string(1, c);
    (span.unmapped_text ? heading : lines) += text;
  }
  // Compared exactly, since Chinese has no spaces to split words at; a single wrong character
  // fails.
  EXPECT_EQ(heading, "文字识别测试") << "read besides: " << lines;
  EXPECT_EQ(lines, "中文文本的识别");
}

}  // namespace
}  // namespace ocr_page_text
