/*
 * Checks the PDF to DOCX converter at three levels: the last steps of a conversion called
 * directly, the choice of a document language, and whole conversions through the C interface. The
 * direct tests build converter state by hand and then call prepare_document_for_save and
 * save_document, in that order except where the missing preparation is itself under test. Output
 * goes to a scratch folder, and the tests judge it by the returned status, the file names found
 * there and, where a document is written, its schema validity.
 */
#include "docx/docx_converter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../api/scratch_folder.h"
#include "../model/log_test_support.h"
#include "docx/docx_language.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/pdf_fixtures.h"
#include "docx_path_test_support.h"
#include "fixtures/zip_reader.h"
#include "maker/docx_maker_test_support.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"

namespace morvent::conversion::docx::testing::docx_converter_cases {
namespace {

using nimbel::common::FontLanguage;

// Runs the converter's last steps directly.
class StepConverter : public Docx {
 public:
  using Docx::Docx;
  // Makes the inherited cancel() callable from a test body, so a conversion can be cancelled at a
  // fixed point without a second thread.
  int cancel_now() { return this->cancel(); }
};

std::vector<std::string> folder_names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order, so sorting is what lets callers compare against a
  // fixed list or index into the result.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DocxConverterTest, SavingAnUnpreparedDocumentLogsOnceAndReturns60) {
  // The threadsafe style starts the test binary afresh for the child process instead of continuing
  // from a bare fork, which matters if other threads already exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child's exit code and stderr are both checked. The pattern is anchored at both ends and
  // its prefix cannot cross a newline, so a second log line would fail the match.
  EXPECT_EXIT(morvent::testing::run_then_exit([] {
                const morvent::testing::ScratchFolder scratch;
                StepConverter converter("in.pdf", "", scratch.path(), {});
                // A wrong status cannot be reported to the parent by an expectation here, so it
                // becomes an abort, which does not satisfy ExitedWithCode(0).
                if (converter.save_document() != base::kInternalPrecondition) std::abort();
              }),
              ::testing::ExitedWithCode(0),
              "^[^\n]*\\[error\\] \\[tid:[0-9]+\\] DOCX document was not prepared before "
              "serialization\n$");
}

TEST(DocxConverterTest, ACancelledConversionWritesNothing) {
  const morvent::testing::ScratchFolder scratch;
  {
    // The inner scope destroys the converter before the folder is inspected, so files written
    // during destruction would be noticed too.
    StepConverter converter("in.pdf", "", scratch.path(), {});
    converter.cancel_now();
    // Preparation still succeeds after the cancel; it is the save that reports the cancellation.
    ASSERT_EQ(converter.prepare_document_for_save(), base::kSuccess);
    EXPECT_EQ(converter.save_document(), base::kCancelled);
  }
  EXPECT_TRUE(scratch.empty());
}

TEST(DocxConverterTest, LanguageMaps) {
  struct Case {
    base::OCRLanguage ocr;
    const char* tag;
    std::optional<FontLanguage> font;
  };
  // The two mappings are independent: 7 has the tag hi-IN but no font language. Different codes
  // may share a tag, as 3 and 6 do, while 0, 16 and -1 yield an empty tag and no font.
  const Case cases[] = {
      {0, "", std::nullopt},       {1, "zh-CN", FontLanguage::kSimplifiedChinese},
      {2, "zh-TW", FontLanguage::kTraditionalChinese},
      {3, "en-US", FontLanguage::kLatin}, {4, "ko-KR", FontLanguage::kKorean},
      {5, "ja-JP", FontLanguage::kJapanese}, {6, "en-US", FontLanguage::kLatin},
      {7, "hi-IN", std::nullopt},  {8, "ru-RU", std::nullopt}, {9, "ar-SA", std::nullopt},
      {10, "ta-IN", std::nullopt}, {11, "te-IN", std::nullopt}, {12, "kn-IN", std::nullopt},
      {13, "th-TH", FontLanguage::kThai}, {14, "el-GR", std::nullopt},
      {15, "ru-RU", std::nullopt}, {16, "", std::nullopt},   {-1, "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ocr_language_to_docx_language(c.ocr), c.tag) << "OCR language " << c.ocr;
    EXPECT_EQ(ocr_language_to_font_language(c.ocr), c.font) << "OCR language " << c.ocr;
  }
  EXPECT_EQ(font_language_to_docx_language(FontLanguage::kThai), "th-TH");
  // Font languages that name no particular script fall back to en-US.
  EXPECT_EQ(font_language_to_docx_language(FontLanguage::kSymbol), "en-US");
  EXPECT_EQ(font_language_to_docx_language(FontLanguage::kLatinLike), "en-US");
}

TEST(DocxConverterTest, DocumentLanguage) {
  struct Case {
    const char* name;
    FontLanguage fonts;
    bool ocr;
    base::OCRLanguage ocr_language;
    const char* text;  // null: no text
    const char* tag;
  };
  // The rows fix the precedence: text first, then the OCR language if OCR is on, then the fonts.
  // Language 7 gives hi-IN without text, but "Hello world" turns the result into en-US.
  const Case cases[] = {
      {"fonts alone", FontLanguage::kKorean, false, 0, nullptr, "ko-KR"},
      {"OCR language without text", FontLanguage::kLatin, true, 7, nullptr, "hi-IN"},
      {"OCR language, then the text's own", FontLanguage::kLatin, true, 7, "Hello world", "en-US"},
      {"OCR off ignores its language", FontLanguage::kLatin, false, 7, nullptr, "en-US"},
      {"text language over the fonts", FontLanguage::kSimplifiedChinese, false, 0,
       "Plain Latin words here", "en-US"},
  };
  for (const Case& c : cases) {
    base::ConvertOptions options{};
    options.ocr = c.ocr;
    // The count stays 1 even when OCR is off, so that row shows the flag alone disables the listed
    // language.
    options.ocr_language_count = 1;
    options.ocr_languages[0] = c.ocr_language;
    std::vector<nimbel::common::Page> pages;
    pages.push_back(page_of(1));
    if (c.text != nullptr) pages.back().objects.push_back(text_object(c.text));
    EXPECT_EQ(resolve_docx_document_language(c.fonts, options, pages), c.tag) << c.name;
  }
}

// A page whose drawings were replaced must emit what its ownership state expects; it cannot
// be proven without an output manifest, so its image makes the first save fail and the page
// is written again with the drawings from before the replacement.
TEST(DocxConverterTest, APageWithReplacedDrawingsIsCheckedAndRetriedWithItsBaseline) {
  // This is 4294967297, while the replacement below lists 4294967298, so the image is not among
  // the replaced outputs.
  constexpr std::uint64_t kImageToken = (1ull << 32) | 1;
  const morvent::testing::ScratchFolder scratch;
  {
    PathHookConverter converter(scratch.path());
    nimbel::common::Page page = page_of(1);
    nimbel::common::ImageObject image;
    image.rect = {100, 100, 200, 200};
    image.width = image.height = 2;
    image.channels = 3;
    // 2 x 2 pixels with 3 channels need 12 bytes.
    image.pixels.assign(12, 200);
    image.source_output_token = kImageToken;
    page.images.push_back(image);
    converter.document.pages.push_back(std::move(page));
    // One record for the single page; it must exist before the references below are bound to it.
    converter.page_records.resize(1);
    Docx::SourcePageState& state = converter.page_records[0].source;
    state.page_index = 0;
    state.page_number = 1;
    state.ownership = valid_ownership_state(1);
    SourceOutputReplacementTransaction replacement;
    replacement.name = "page-1/replacement-1";
    replacement.replaced_tokens = {(1ull << 32) | 2};
    state.ownership.replacement_transactions.push_back(replacement);
    DocxPageOutputs& outputs = converter.page_records[0].outputs;
    outputs.baseline_drawing_path_groups = std::vector<razizov::model::DrawingPathGroupProperties>{};
    // The replacement's own drawing; the baseline has none.
    outputs.drawing_path_groups.emplace_back().frame = {0, 0, 12700, 12700};
    ASSERT_EQ(converter.prepare_document_for_save(), base::kSuccess);
    converter.set_replaced_page_contracts();
    ASSERT_TRUE(outputs.replaced_page_contract.has_value());
    EXPECT_FALSE(outputs.replaced_page_contract->complete);
    ASSERT_EQ(converter.save_document(), base::kSuccess);
  }
  const std::vector<std::string> files = folder_names(scratch.path());
  // A leftover from the failed first attempt would make this count 2. Stopping here also protects
  // the files[0] access.
  ASSERT_EQ(files.size(), 1u);
  const std::string path = scratch.path() + "/" + files[0];
  const std::string body = morvent::fixtures::zip_entries(path)["word/document.xml"];
  // The replacement's drawing group must be gone, while the picture must survive the retry.
  EXPECT_EQ(body.find("wpg:wgp"), std::string::npos);
  EXPECT_NE(body.find("pic:pic"), std::string::npos);
  EXPECT_OOXML_VALID(path);
}

class DocxConversionTest : public base::testing::ReaderTest {};

// The generated two-page sample through the C interface, whole and page by page.
TEST_F(DocxConversionTest, TheSampleConvertsToASchemaValidDocument) {
  struct Case {
    const char* name;
    bool per_page;
    std::vector<std::string> files;
  };
  // Expected names are in sorted order, as folder_names returns them: '(' sorts before '.', so
  // "sample(1).docx" comes first.
  const Case cases[] = {
      {"whole document", false, {"sample.docx"}},
      {"per page", true, {"sample(1).docx", "sample.docx"}},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps one case's files out of the next comparison.
    const morvent::testing::ScratchFolder scratch;
    CConvertOptions options{};
    options.per_page_output = c.per_page;
    const std::string input = morvent::fixtures::sample_pdf();
    ASSERT_EQ(Zorv_StartPDFToWord(input.c_str(), "", scratch.path().c_str(), options, nullptr),
              base::kSuccess)
        << c.name;
    EXPECT_EQ(folder_names(scratch.path()), c.files) << c.name;
    for (const std::string& file : c.files) EXPECT_OOXML_VALID(scratch.file(file));
  }
}

}  // namespace
}  // namespace morvent::conversion::docx::testing::docx_converter_cases
