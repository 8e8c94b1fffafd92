#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "pipeline/converter.h"
#include "morvent/error_code.h"
#include "api/scratch_folder.h"
#include "utils/vel_cv_utils.h"

namespace ocr_image_cases {
namespace {

using morvent::base::InternalConvertOptions;
using morvent::utils::VelCVUtils;
using nimbel::common::Char;
using nimbel::common::ConvertType;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

class OcrImageConverter : public morvent::common::Converter {
 public:
  OcrImageConverter(const std::string& output, const InternalConvertOptions& options,
                    ConvertType type)
      : Converter("", "", output, type, options) {}
  int save_document() override { return morvent::base::kSuccess; }
  void figures(Page& page, std::vector<Object>& objects) { process_ocr_image(page, objects); }
};

// An OCR span of one character per 10 pt from `left` on the row 400..410 pt.
TextSpan ocr_span(float left, const std::string& text, std::uint64_t line) {
  TextSpan span;
  span.is_ocr = true;
  span.source_line_id = line;
  span.text = text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    Char c;
    c.code_point = static_cast<unsigned char>(text[i]);
    c.box = {left + 10.0f * i, 400, left + 10.0f * (i + 1), 410};
    span.chars.push_back(c);
  }
  span.rect = {left, 400, left + 10.0f * text.size(), 410};
  span.line_rect = span.rect;
  span.char_count = static_cast<int>(text.size());
  return span;
}

// A 300 x 500 pt page read at 2 px/pt, its raster a gradient so crops can be told apart.
Page ocr_page() {
  Page page;
  page.page_width = 300;
  page.page_height = 500;
  page.image_scale = 0.5f;
  page.is_ocr_page = true;
  cv::Mat raster(1000, 600, CV_8UC3);
  for (int y = 0; y < raster.rows; ++y) raster.row(y).setTo(cv::Scalar::all(y % 256));
  VelCVUtils::mat_to_image_object(raster, page.page_image, {0, 0, 300, 500});
  return page;
}

std::string texts(const std::vector<TextSpan>& spans) {
  std::string all;
  for (const TextSpan& span : spans) all += "[" + span.text + "]";
  return all;
}

InternalConvertOptions ocr_options(bool page_image_mode, bool image_layer) {
  InternalConvertOptions options{};
  options.ocr = true;
  options.extract_images = true;
  options.page_image_mode = page_image_mode;
  options.image_layer = image_layer;
  return options;
}

// Figures become crops of the page raster (left edge clamped at 0) and the OCR text inside them
// goes: a span wholly inside is dropped, one across the right edge keeps the characters whose
// centres lie outside. A figure enclosing two other objects is left alone; the searchable PDF
// keeps the text over its crops.
TEST(OcrImageTest, FiguresAreCroppedAndTheirTextDropped) {
  const Object figure(ObjectType::kFigure, {-5, 300, 200, 450}, 0.9f, 1);
  const Object parent(ObjectType::kFigure, {0, 300, 200, 450}, 0.9f, 1);
  const Object inner_a(ObjectType::kParagraph, {10, 310, 100, 330}, 0.9f, 2);
  const Object inner_b(ObjectType::kParagraph, {10, 340, 100, 360}, 0.9f, 3);
  const Object outside(ObjectType::kParagraph, {10, 460, 100, 480}, 0.9f, 4);
  struct Case {
    const char* name;
    ConvertType type;
    std::vector<Object> objects;
    std::size_t pictures;
    std::string spans;
  };
  const Case cases[] = {
      {"crop drops and trims OCR text", ConvertType::kDocx, {figure, inner_a, outside}, 1,
       "[CDE][printed]"},
      {"redundant parent is not cropped", ConvertType::kDocx, {parent, inner_a, inner_b}, 0,
       "[inside][ABCDE][printed]"},
      {"searchable PDF keeps the text", ConvertType::kSearchablePdf, {figure, outside}, 1,
       "[inside][ABCDE][printed]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const morvent::testing::ScratchFolder scratch;
    OcrImageConverter converter(scratch.path(), ocr_options(false, false), c.type);
    Page page = ocr_page();
    // "AB" centres at 185 and 195 lie inside the figure's right edge at 200; "CDE" outside.
    page.spans = {ocr_span(20, "inside", 1), ocr_span(180, "ABCDE", 2)};
    TextSpan printed = ocr_span(40, "printed", 0);
    printed.is_ocr = false;
    page.spans.push_back(printed);
    std::vector<Object> objects = c.objects;
    converter.figures(page, objects);
    ASSERT_EQ(page.images.size(), c.pictures);
    EXPECT_EQ(texts(page.spans), c.spans);
    if (c.pictures == 0) continue;
    const nimbel::common::ImageObject& picture = page.images[0];
    EXPECT_EQ(objects[0].rect, (Rect{0, 300, 200, 450}));
    EXPECT_EQ(picture.rect, (Rect{0, 300, 200, 450}));
    EXPECT_EQ(picture.source_mask & 8, 8);
    // Pixels (0, 600)-(400, 900): the crop's first row is raster row 600.
    const cv::Mat pixels = VelCVUtils::image_object_to_mat_view(picture);
    EXPECT_EQ(pixels.size(), cv::Size(400, 300));
    EXPECT_EQ(pixels.at<cv::Vec3b>(0, 0)[0], 600 % 256);
    if (c.type == ConvertType::kDocx) {
      const TextSpan& trimmed = page.spans[0];
      EXPECT_EQ(trimmed.rect, (Rect{200, 400, 230, 410}));
      EXPECT_EQ(trimmed.line_rect, trimmed.rect);
      EXPECT_EQ(trimmed.char_count, 3);
    }
  }
}

// An image-backed OCR page gets its raster with the text erased as its background picture,
// unless the format keeps the image layer.
TEST(OcrImageTest, ImageBackedPageGetsItsBackground) {
  struct Case {
    const char* name;
    ConvertType type;
    bool image_layer;
    std::size_t pictures;
  };
  const Case cases[] = {
      {"background", ConvertType::kDocx, false, 1},
      {"image layer kept", ConvertType::kSearchablePdf, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const morvent::testing::ScratchFolder scratch;
    OcrImageConverter converter(scratch.path(), ocr_options(true, c.image_layer), c.type);
    Page page = ocr_page();
    page.spans = {ocr_span(20, "text", 1)};
    std::vector<Object> objects{Object(ObjectType::kFigure, {0, 0, 100, 100}, 0.9f, 1)};
    converter.figures(page, objects);
    ASSERT_EQ(page.images.size(), c.pictures);
    EXPECT_EQ(texts(page.spans), "[text]");
    if (c.pictures == 0) continue;
    EXPECT_TRUE(page.images[0].is_background);
    EXPECT_EQ(page.images[0].rect, (Rect{0, 0, 300, 500}));
    EXPECT_EQ(VelCVUtils::image_object_to_mat_view(page.second_image).size(), cv::Size(600, 1000));
  }
}

}  // namespace
}  // namespace ocr_image_cases
