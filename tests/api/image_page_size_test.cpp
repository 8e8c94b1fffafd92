// An image input converts to a page the size of the picture at its resolution, in every
// writer, and without OCR the document holds the picture itself at that size.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include <opencv2/imgproc.hpp>

#include "api/scratch_folder.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/resolution_images.h"
#include "fixtures/zip_reader.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"

namespace image_page_size {
namespace {

using morvent::fixtures::write_jpeg;
using morvent::fixtures::write_png;
using morvent::fixtures::write_tiff;

constexpr long kEmuPerPoint = 12700;
constexpr long kTwipsPerPoint = 20;

// A gray sheet with a dark block, `columns` x `rows` pixels.
cv::Mat sheet(int columns, int rows) {
  cv::Mat picture(rows, columns, CV_8UC3, cv::Scalar(235, 235, 235));
  cv::rectangle(picture, cv::Rect(columns / 8, rows / 8, columns / 2, rows / 10), cv::Scalar(40, 40, 40),
                cv::FILLED);
  return picture;
}

// Conversions without OCR, as the host converts with --no-ocr.
CConvertOptions picture_options() {
  CConvertOptions options{};
  options.extract_images = true;
  options.layout_mode = 1;
  return options;
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first match of `pattern`'s two groups in `text` as numbers; -1 and -1 without one.
std::pair<long, long> two_numbers(const std::string& text, const std::string& pattern) {
  std::smatch found;
  if (!std::regex_search(text, found, std::regex(pattern))) return {-1, -1};
  return {std::stol(found[1]), std::stol(found[2])};
}

class ImagePageSizeTest : public ::testing::Test {
 protected:
  void SetUp() override { MORVENT_SKIP_WITHOUT_ENGINE(); }
  const morvent::testing::ScratchFolder scratch_;
};

TEST_F(ImagePageSizeTest, DocxSectionAndPictureFollowTheResolution) {
  using Writer = std::function<bool(const std::string&)>;
  struct Case {
    const char* name;
    const char* file;
    Writer write;
    long width, height;  // points
  };
  // Letter is 612 x 792 pt: 1275 x 1650 pixels at 150 dpi, 2550 x 3300 at 300 dpi.
  const Case cases[] = {
      {"PNG at 150 dpi", "a.png", [](auto& p) { return write_png(p, sheet(1275, 1650), 150.0); }, 612, 792},
      {"JPEG at 150 dpi", "a.jpg", [](auto& p) { return write_jpeg(p, sheet(1275, 1650), 150); }, 612, 792},
      {"TIFF at 150 dpi", "a.tif", [](auto& p) { return write_tiff(p, sheet(1275, 1650), 150); }, 612, 792},
      {"PNG without data, Letter at 300 dpi", "b.png",
       [](auto& p) { return write_png(p, sheet(2550, 3300), std::nullopt); }, 612, 792},
      {"JPEG without data, 9 inches at 300 dpi", "b.jpg",
       [](auto& p) { return write_jpeg(p, sheet(2100, 2700), std::nullopt); }, 504, 648},
      {"TIFF without data, small: 72 dpi", "b.tif",
       [](auto& p) { return write_tiff(p, sheet(800, 600), std::nullopt); }, 800, 600},
  };
  for (const Case& c : cases) {
    const std::string input = scratch_.file(c.file);
    ASSERT_TRUE(c.write(input)) << c.name;
    const std::string output = scratch_.file(std::string(c.file) + ".docx");
    ASSERT_EQ(Zorv_StartPDFToWord(input.c_str(), "", output.c_str(), picture_options(), nullptr), 0) << c.name;
    EXPECT_OOXML_VALID(output);
    const std::map<std::string, std::string> parts = morvent::fixtures::zip_entries(output);
    const std::string& body = parts.at("word/document.xml");
    EXPECT_EQ(two_numbers(body, R"re(<w:pgSz w:w="(\d+)" w:h="(\d+)")re"),
              std::make_pair(c.width * kTwipsPerPoint, c.height * kTwipsPerPoint))
        << c.name;
    // The picture is the page's content, at the page's size.
    const auto extent = two_numbers(body, R"re(<wp:extent cx="(\d+)" cy="(\d+)")re");
    EXPECT_NEAR(double(extent.first), double(c.width * kEmuPerPoint), kEmuPerPoint) << c.name;
    EXPECT_NEAR(double(extent.second), double(c.height * kEmuPerPoint), kEmuPerPoint) << c.name;
  }
}

TEST_F(ImagePageSizeTest, SlideAndHtmlPageBoxFollowTheResolution) {
  const std::string input = scratch_.file("letter.png");
  ASSERT_TRUE(write_png(input, sheet(1275, 1650), 150.0));
  const std::string pptx = scratch_.file("letter.pptx");
  ASSERT_EQ(Zorv_StartPDFToPpt(input.c_str(), "", pptx.c_str(), picture_options(), nullptr), 0);
  EXPECT_OOXML_VALID(pptx);
  const std::string presentation = morvent::fixtures::zip_entries(pptx).at("ppt/presentation.xml");
  EXPECT_EQ(two_numbers(presentation, R"re(<p:sldSz cx="(\d+)" cy="(\d+)")re"),
            std::make_pair(612 * kEmuPerPoint, 792 * kEmuPerPoint));
  const std::string html = scratch_.file("letter.html");
  CConvertOptions options = picture_options();
  options.layout_mode = 0;  // the page box
  ASSERT_EQ(Zorv_StartPDFToHtml(input.c_str(), "", html.c_str(), options, nullptr), 0);
  EXPECT_EQ(two_numbers(read_text(html), R"re(width: (\d+)pt; height: (\d+)pt)re"), std::make_pair(612L, 792L));
}

}  // namespace
}  // namespace image_page_size
