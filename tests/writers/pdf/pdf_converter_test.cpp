/*
 * Runs the searchable PDF conversion through the C API and inspects the written files with
 * external PDF tools. Documents that already have text must keep it along with their page order,
 * while scans and images must gain words by OCR. Every test writes into its own scratch folder;
 * the OCR tests also load models into a shared instance, which is released again after each of
 * them. The sample lines and the pixel scale feed the drawn picture, the expected words and the
 * tolerances alike, so a change to them shifts several expectations at once.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../../api/scratch_folder.h"
#include "ai/ordaxis_model.h"
#include "fixtures/corpus_text.h"
#include "fixtures/output_text.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/pdf_word_boxes.h"
#include "fixtures/resolution_images.h"
#include "fixtures/shell_command.h"
#include "fixtures/text_page_image.h"
#include "fixtures/word_f1.h"
#include "model/own_module_folder.h"
#include "morvent/library_manager.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"
#include "utils/image_codecs.h"

namespace pdf_converter {
namespace {

using morvent::fixtures::PageWords;
using morvent::fixtures::WordBox;
using morvent::testing::ScratchFolder;

// Holds 6, 7 and 9 words, 22 in all. "of" and "the" occur in both the first and the last line, so
// a word can be told apart only by its position as well as its letters.
const std::vector<std::string> kLines = {
    "Quarterly report of the northern warehouse",
    "Deliveries rose by twelve percent in spring",
    "Invoice 2024 was paid on the third of March",
};
constexpr int kPixelsPerEm = 42;  // about 10 points at 300 dpi
// 0.24 points per pixel, so 42 pixels make 10.08 points. Dividing 72 by it gives back the 300 dpi
// at which the scan is written.
constexpr float kPointsPerPixel = 72.0f / 300.0f;

// Opened in binary mode so that one file's bytes can be searched for unchanged inside another's.
std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int pdf_page_count(const std::string& path) {
  const std::string info = morvent::fixtures::run_command("pdfinfo '" + path + "' 2>/dev/null");
  const std::size_t at = info.find("Pages:");
  // The 6 skips "Pages:" and atoi skips the blanks after it. Output without that label, as when
  // pdfinfo fails, counts as 0 pages.
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

// True when pdfimages lists an image of width x height pixels in the PDF.
bool has_image_of_size(const std::string& path, int width, int height) {
  std::istringstream listed(morvent::fixtures::run_command("pdfimages -list '" + path + "' 2>/dev/null"));
  for (std::string line; std::getline(listed, line);) {
    std::istringstream fields(line);
    std::vector<std::string> tokens{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
    // Columns 3 and 4, counted from zero, are the width and height in the pdfimages list. The size
    // check passes over short lines, and the heading never equals a number.
    if (tokens.size() > 4 && tokens[3] == std::to_string(width) && tokens[4] == std::to_string(height)) return true;
  }
  return false;
}

// Returns the C API's result code unchanged; the tests expect 0 on success, 1 on cancelling and 9
// on a failed write.
int convert(const std::string& input, const std::string& output, CConvertOptions options = {},
            CConvertCallback* callback = nullptr) {
  return Zorv_StartPDFToSearchablePDF(input.c_str(), "", output.c_str(), options, callback);
}

CConvertOptions ocr_options() {
  // The braces zero every other option, so only the OCR settings differ from the defaults that
  // convert uses.
  CConvertOptions options{};
  options.ocr = true;
  options.ocr_mode = 1;
  return options;
}

class SearchablePdfTest : public morvent::base::testing::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    MORVENT_SKIP_WITHOUT_TOOLS("pdftotext", "pdfinfo");
  }
};

// With the AI library's models loaded, for the conversions that read pages by OCR.
class SearchableOcrTest : public SearchablePdfTest {
 protected:
  void SetUp() override {
    SearchablePdfTest::SetUp();
    // A skip inside the base SetUp returns from that function only. Without this check the models
    // would be loaded for a test that is not going to run.
    if (IsSkipped()) return;
    const std::string models = morvent::utils::own_module_folder() + "/ordaxis_models";
    if (morvent::common::LibraryManager::SetOrdaxisModel(models.c_str(), -1) != 0) {
      GTEST_SKIP() << "the AI library or its models are not available in " << models;
    }
  }
  void TearDown() override {
    // GoogleTest calls TearDown even after a skipped SetUp, so this release also runs when no
    // model was loaded.
    morvent::model::OrdaxisModel::get_instance().release_model();
    SearchablePdfTest::TearDown();
  }
};

// The drawn words of the text picture, in page points: ink of each line band cut where a gap
// of a quarter em or more runs through it.
std::vector<morvent::fixtures::WordBox> drawn_words(const cv::Mat& picture) {
  std::vector<WordBox> words;
  const int em = kPixelsPerEm;
  for (std::size_t line = 0; line < kLines.size(); ++line) {
    // Lines start one em down and are 1.6 em apart: tops at 42, 109 and 176. Each band is 63
    // pixels high, less than the pitch of about 67, so neighbouring bands do not overlap. These
    // figures have to match the layout of the drawn picture.
    const int top = em + static_cast<int>(1.6 * em * static_cast<double>(line));
    const cv::Mat band = picture.rowRange(top, std::min(picture.rows, top + 3 * em / 2)) < 128;
    cv::Mat columns;
    // Folds the band into a single row in which a column is non-zero when any of its pixels is
    // dark.
    cv::reduce(band, columns, 0, cv::REDUCE_MAX);
    int start = -1, last = -1;
    // Runs one step past the last column so that a word reaching the right edge is still closed.
    for (int x = 0; x <= columns.cols; ++x) {
      const bool ink = x < columns.cols && columns.at<unsigned char>(0, x) != 0;
      if (ink && start < 0) start = x;
      if (ink) last = x;
      // A quarter em is 10 pixels here. With the last ink at column 50 the word closes at column
      // 60, while narrower gaps, such as those between letters, stay inside it.
      if (start >= 0 && (x == columns.cols || (!ink && x - last >= em / 4))) {
        const cv::Rect rows = cv::boundingRect(band.colRange(start, last + 1));
        // The text stays empty because callers match these boxes by index. The row offset from the
        // bounding box is relative to the band, so top is added before scaling to points.
        words.push_back({"", start * kPointsPerPixel, (top + rows.y) * kPointsPerPixel, (last + 1) * kPointsPerPixel,
                         (top + rows.y + rows.height) * kPointsPerPixel, static_cast<int>(line)});
        start = -1;
      }
    }
  }
  return words;
}

std::string letters_of(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // The casts matter: the character functions are undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

TEST_F(SearchablePdfTest, NativePagesKeepTheirTextAndSelectionOrder) {
  const ScratchFolder scratch;
  const std::string source = morvent::fixtures::sample_pdf();
  const std::string whole = scratch.file("whole.pdf");
  ASSERT_EQ(convert(source, whole), 0);
  EXPECT_EQ(pdf_page_count(whole), 2);
  const std::optional<std::string> reference = morvent::fixtures::pdftotext(source);
  ASSERT_TRUE(reference.has_value());
  EXPECT_GE(morvent::fixtures::word_f1(*reference, morvent::fixtures::pdftotext(whole).value_or("")).value_or(0), 0.99);

  // The order in the range list is the page order of the output, so page 1 of the result is
  // compared with page 2 of the source and the other way round. Only word counts are compared.
  CConvertOptions second_then_first{};
  std::snprintf(second_then_first.page_ranges, sizeof(second_then_first.page_ranges), "2,1");
  const std::string selected = scratch.file("selected.pdf");
  ASSERT_EQ(convert(source, selected, second_then_first), 0);
  ASSERT_EQ(pdf_page_count(selected), 2);
  EXPECT_EQ(morvent::fixtures::pdf_page_words(selected, 1).words.size(),
            morvent::fixtures::pdf_page_words(source, 2).words.size());
  EXPECT_EQ(morvent::fixtures::pdf_page_words(selected, 2).words.size(),
            morvent::fixtures::pdf_page_words(source, 1).words.size());
}

TEST_F(SearchablePdfTest, CorpusNativeDocumentKeepsItsTextAndPages) {
  const std::filesystem::path source = morvent::fixtures::corpus_dir() / "Sample.pdf";
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(source);
  const ScratchFolder scratch;
  const std::string output = scratch.file("sample.pdf");
  ASSERT_EQ(convert(source, output), 0);
  EXPECT_EQ(pdf_page_count(output), pdf_page_count(source));
  const std::optional<double> f1 = morvent::fixtures::word_f1(
      morvent::fixtures::pdftotext(source).value_or(""), morvent::fixtures::pdftotext(output).value_or(""));
  // A score that cannot be computed counts as 0 and fails the test.
  EXPECT_GE(f1.value_or(0), 0.99);
}

TEST_F(SearchableOcrTest, ScannedPageGetsItsWordsWhereTheyAreDrawn) {
  const ScratchFolder scratch;
  const cv::Mat picture = morvent::fixtures::text_page_image(kLines, kPixelsPerEm);
  const std::string scan = scratch.file("scan.pdf");
  ASSERT_TRUE(morvent::fixtures::write_scan_pdf(scan, picture, 72.0 / kPointsPerPixel));
  const std::string output = scratch.file("searchable.pdf");
  ASSERT_EQ(convert(scan, output, ocr_options()), 0);
  EXPECT_EQ(pdf_page_count(output), 1);
  EXPECT_TRUE(has_image_of_size(output, picture.cols, picture.rows)) << "the scan stays, at its size";

  const PageWords read = morvent::fixtures::pdf_page_words(output, 1);
  const std::vector<WordBox> drawn = drawn_words(picture);
  std::vector<std::string> expected;
  for (const std::string& line : kLines) {
    for (const std::string& word : morvent::fixtures::words_of(line)) expected.push_back(letters_of(word));
  }
  // Must be fatal, since the loop below uses one index for both lists.
  ASSERT_EQ(drawn.size(), expected.size()) << "the picture's words are found apart";
  int placed = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const double line_height = drawn[i].height();
    // A word counts as placed when its letters match and its centre lies within one line height of
    // the drawn centre, both across and down.
    const bool found = std::any_of(read.words.begin(), read.words.end(), [&](const WordBox& word) {
      return letters_of(word.text) == expected[i] && std::abs(word.centre_x() - drawn[i].centre_x()) <= line_height &&
             std::abs(word.centre_y() - drawn[i].centre_y()) <= line_height;
    });
    placed += found ? 1 : 0;
  }
  // Integer arithmetic: 22 words give 198 / 10 = 19, so up to three may be misread or misplaced.
  EXPECT_GE(placed, static_cast<int>(drawn.size()) * 9 / 10) << placed << " of " << drawn.size();

  // The page now has a text layer: a second conversion adds none.
  const std::string again = scratch.file("again.pdf");
  ASSERT_EQ(convert(output, again, ocr_options()), 0);
  EXPECT_EQ(morvent::fixtures::pdf_page_words(again, 1).words.size(), read.words.size());
}

TEST_F(SearchableOcrTest, ImageInputBecomesItsPictureWithTheText) {
  const ScratchFolder scratch;
  const cv::Mat picture = morvent::fixtures::text_page_image(kLines, kPixelsPerEm);
  const std::string jpeg = scratch.file("scan.jpg");
  ASSERT_TRUE(morvent::utils::ImageCodecs::write(jpeg, picture));
  const std::string output = scratch.file("scan.pdf");
  ASSERT_EQ(convert(jpeg, output, ocr_options()), 0);
  // Finding the whole JPEG as one run of bytes shows that the picture was neither encoded again
  // nor wrapped in a further filter.
  EXPECT_NE(read_bytes(output).find(read_bytes(jpeg)), std::string::npos) << "the JPEG is embedded as it is";
  const PageWords read = morvent::fixtures::pdf_page_words(output, 1);
  EXPECT_EQ(read.width, picture.cols) << "one point per pixel";
  std::string text;
  for (const WordBox& word : read.words) text += word.text + " ";
  std::string reference;
  for (const std::string& line : kLines) reference += line + "\n";
  EXPECT_GE(morvent::fixtures::word_f1(reference, text).value_or(0), 0.9) << text;
}

// Asks for cancelling at the first poll, so the conversion stops as early as it checks.
bool cancel_now() { return true; }

TEST_F(SearchablePdfTest, FailedOrCancelledWritesLeaveNothing) {
  const ScratchFolder scratch;
  // A name that leads to a device where every write fails.
  const std::string full = scratch.file("full.pdf");
  // Opening the link succeeds and the writes then fail for lack of space, which reaches the write
  // error path rather than the open error path.
  std::filesystem::create_symlink("/dev/full", full);
  EXPECT_EQ(convert(morvent::fixtures::sample_pdf(), full), 9);
  // symlink_status looks at the link itself instead of following it to the device.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(full))) << "the failed output is removed";

  CConvertCallback callback{};
  callback.cancel = cancel_now;
  EXPECT_EQ(convert(morvent::fixtures::sample_pdf(), scratch.file("cancelled.pdf"), {}, &callback), 1);
  // Covers both halves of the test, since they share the folder: neither the link nor a partial
  // cancelled file may remain.
  EXPECT_TRUE(scratch.empty());
}

}  // namespace
}  // namespace pdf_converter
