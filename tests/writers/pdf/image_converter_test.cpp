/*
 * Renders PDF pages to image files through the C interface and reads them back with separate
 * decoders, so a file counts as good only if another library can open it. One helper builds the
 * options, others read the first bytes, the decoded size and the names in an output folder.
 * Progress and cancel callbacks share global state, which each test that uses them sets up before
 * its conversion. The tests go from single pages in each format and colour mode to a folder of
 * pages, and end with cancelled and refused calls.
 */
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../../api/scratch_folder.h"
#include "fixtures/reader_fixtures.h"
#include "fixtures/text_fixtures.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"
#include "utils/image_codecs.h"

namespace image_converter {
namespace {

using morvent::testing::ScratchFolder;
using namespace std::string_view_literals;

class ImageConverterTest : public morvent::base::testing::ReaderTest {};

// Fields not set here stay zero. Colour mode 0 gives colour output, with three channels in every
// tested format but GIF.
CConvertOptions image_options(int type, float scale, int color_mode = 0) {
  CConvertOptions options{};
  options.image_type = type;
  options.image_scale = scale;
  options.image_color_mode = color_mode;
  return options;
}

std::string first_bytes(const std::string& path, std::size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  // Trimming to the bytes really read makes a short or missing file differ from the signature.
  // Without it the zero padding could pass for real data, since the JPEG 2000 signature itself
  // starts with zeros.
  return bytes.substr(0, static_cast<std::size_t>(in.gcount()));
}

// Width, height and channels of an image file as its format's own decoder reads it: giflib for
// GIF, stb_image for TGA (OpenCV reads neither), OpenCV for the rest (its WebP and JPEG 2000
// readers are libwebp and OpenJPEG).
struct Decoded {
  // All zeros stands for a file that could not be decoded, which then fails the size checks.
  int width = 0;
  int height = 0;
  int channels = 0;
};

Decoded decode(const std::string& path, const std::string& suffix) {
  if (suffix == ".gif") {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) return {};
    Decoded decoded;
    // A GIF with more than one frame is rejected too. Its pixels are palette indexes, hence one
    // channel.
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1) decoded = {gif->SWidth, gif->SHeight, 1};
    DGifCloseFile(gif, &error);
    return decoded;
  }
  if (suffix == ".tga") {
    int width = 0, height = 0, channels = 0;
    // The last argument of 0 keeps the channel count stored in the file, and the deleter frees the
    // pixels on either return path.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(path.c_str(), &width, &height, &channels, 0),
                                                           stbi_image_free);
    return pixels ? Decoded{width, height, channels} : Decoded{};
  }
  // IMREAD_UNCHANGED keeps the stored channels; the default mode would turn a gray image into
  // three channels and hide what the tests look for.
  const cv::Mat image = morvent::utils::ImageCodecs::read(path, cv::IMREAD_UNCHANGED);
  return {image.cols, image.rows, image.channels()};
}

TEST_F(ImageConverterTest, EveryImageTypeOpensWithItsDecoderAtTheScaledSize) {
  const ScratchFolder scratch;
  // The signatures are string views with the sv suffix because the JPEG 2000 one starts with zero
  // bytes, at which a plain C string would end.
  struct Case {
    int type;
    const char* suffix;
    std::string_view signature;  // the format's first bytes (TGA has none)
    int channels;
  } const cases[] = {
      {0, ".jpg", "\xFF\xD8\xFF"sv, 3},  {1, ".jpeg", "\xFF\xD8\xFF"sv, 3},
      {2, ".jp2", "\0\0\0\x0CjP  "sv, 3}, {3, ".png", "\x89PNG"sv, 3},
      {4, ".bmp", "BM"sv, 3},             {5, ".tiff", "II*"sv, 3},
      {6, ".tga", ""sv, 3},               {7, ".gif", "GIF89a"sv, 1},
      {8, ".webp", "RIFF"sv, 3},
  };
  for (const Case& c : cases) {
    const std::string output = scratch.file(std::string("page") + c.suffix);
    ASSERT_EQ(Zorv_StartPDFToImage(morvent::fixtures::letter_pdf().c_str(), "", output.c_str(),
                                   image_options(c.type, 1.5f), nullptr),
              0)
        << c.suffix;
    // For TGA both sides are empty, so this check passes for any file and only the decoder judges
    // the format.
    EXPECT_EQ(first_bytes(output, c.signature.size()), c.signature) << c.suffix;
    const Decoded decoded = decode(output, c.suffix);
    // 612 x 792 points at 1.5 pixels per point.
    EXPECT_EQ(decoded.width, 918) << c.suffix;
    EXPECT_EQ(decoded.height, 1188) << c.suffix;
    EXPECT_EQ(decoded.channels, c.channels) << c.suffix;
  }
}

TEST_F(ImageConverterTest, GrayAndBlackAndWhiteGiveOneChannel) {
  const ScratchFolder scratch;
  for (const int mode : {1, 2}) {
    const std::string output = scratch.file("mode" + std::to_string(mode) + ".png");
    ASSERT_EQ(Zorv_StartPDFToImage(morvent::fixtures::letter_pdf().c_str(), "", output.c_str(),
                                   image_options(3, 2.0f, mode), nullptr),
              0);
    const cv::Mat image = morvent::utils::ImageCodecs::read(output, cv::IMREAD_UNCHANGED);
    // This has to stop the test, because countNonZero accepts only single-channel images.
    ASSERT_EQ(image.type(), CV_8UC1) << mode;
    // Each comparison gives a mask that is nonzero where it holds, so counting the mask counts the
    // matching pixels.
    const int black = cv::countNonZero(image == 0);
    const int white = cv::countNonZero(image == 255);
    EXPECT_GT(black, 0) << mode;
    // In mode 2 black and white must add up to every pixel; in mode 1 at least one pixel must lie
    // between them.
    if (mode == 2) {
      EXPECT_EQ(black + white, static_cast<int>(image.total())) << "two levels only";
    } else {
      EXPECT_LT(black + white, static_cast<int>(image.total())) << "anti-aliased edges are gray";
    }
  }
}

// The callbacks are plain function pointers without a context argument, so what they record has to
// live in globals that outlast a test. Clear them before each use.
std::vector<std::pair<int, int>> g_progress;
void record_progress(int done, int total) { g_progress.emplace_back(done, total); }
int g_cancel_after = 0;
// Counts the recorded progress calls, so it works only together with record_progress. A limit of 0
// means never cancel.
bool cancel_after_progress() { return g_cancel_after > 0 && static_cast<int>(g_progress.size()) >= g_cancel_after; }

std::vector<std::string> file_names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory iteration has no defined order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(ImageConverterTest, SeveralPagesGoIntoAFolderNamedPageByPage) {
  const ScratchFolder scratch;
  const std::string pdf = morvent::fixtures::long_text_pdf(3);
  const std::string folder = scratch.file("pages");
  g_progress.clear();
  g_cancel_after = 0;
  CConvertCallback callback{};
  callback.progress = record_progress;
  ASSERT_EQ(Zorv_StartPDFToImage(pdf.c_str(), "", folder.c_str(), image_options(3, 0.5f), &callback), 0);
  const std::string stem = std::filesystem::path(pdf).stem();
  // Three pages give one plain name and two numbered ones. The plain name comes last because "("
  // sorts before ".".
  EXPECT_EQ(file_names(folder), (std::vector<std::string>{stem + "(1).png", stem + "(2).png", stem + ".png"}));
  // Progress comes once per page, counted from 1, with the total unchanged throughout.
  EXPECT_EQ(g_progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));

  CConvertOptions two = image_options(8, 0.5f);
  // The list picks two of the three pages, and snprintf keeps the text within the fixed array and
  // ends it with a zero.
  std::snprintf(two.page_ranges, sizeof(two.page_ranges), "3,1");
  ASSERT_EQ(Zorv_StartPDFToImage(pdf.c_str(), "", folder.c_str(), two, nullptr), 0);
  // The new files end in .webp, so they cannot replace the .png files: 3 + 2 = 5.
  EXPECT_EQ(file_names(folder).size(), 5u) << "two more, beside the first three";
}

TEST_F(ImageConverterTest, CancelledOrRefusedConversionsLeaveNothing) {
  const ScratchFolder scratch;
  g_progress.clear();
  // The first recorded page triggers the cancel, so there is already output to clean up when the
  // conversion stops.
  g_cancel_after = 1;
  CConvertCallback callback{};
  callback.progress = record_progress;
  callback.cancel = cancel_after_progress;
  const std::string folder = scratch.file("pages");
  EXPECT_EQ(Zorv_StartPDFToImage(morvent::fixtures::long_text_pdf(3).c_str(), "", folder.c_str(),
                                 image_options(3, 0.5f), &callback),
            1);
  EXPECT_FALSE(std::filesystem::exists(folder)) << "the page written before the cancel is gone";
  // Switches cancelling off again, so that a later use of the callback does not inherit the limit.
  g_cancel_after = 0;

  const std::string png = morvent::fixtures::sample_png();
  EXPECT_EQ(Zorv_StartPDFToImage(png.c_str(), "", scratch.file("a.png").c_str(), image_options(3, 1.0f), nullptr), 2)
      << "an image input";
  EXPECT_EQ(Zorv_StartPDFToImage(morvent::fixtures::letter_pdf().c_str(), "", scratch.file("b.png").c_str(),
                                 image_options(3, 0.0f), nullptr),
            2)
      << "no scale";
  // Covers the cancelled run and both refused ones, neither of which may create its output file.
  EXPECT_TRUE(scratch.empty());
}

}  // namespace
}  // namespace image_converter
