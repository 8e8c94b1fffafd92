/*
 * Writes small images with VelCVUtils and checks either the raw bytes on disk or the pixels
 * decoded from them, then opens a GIF as a document. The images come from quarters, whose flat
 * colours survive a GIF palette unchanged. Files go into a ScratchFolder local to the test. The
 * spill tests first turn a matrix into an ImageObject, move its pixels to a file, and clear the
 * object at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "api/scratch_folder.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_state.h"
#include "utils/vel_cv_utils.h"

namespace morvent::utils::image_files {
namespace {

using morvent::testing::ScratchFolder;
using nimbel::common::ImageObject;

// Four flat colour quarters: few enough colours for a GIF palette to hold exactly.
cv::Mat quarters(int channels) {
  // Mat takes rows first, so the image is 10 wide and 8 high; swapped axes would show in the size
  // checks. Scalars are in BGR order, so this fill is red.
  cv::Mat image(8, 10, CV_8UC3, cv::Scalar(0, 0, 255));
  image(cv::Rect(5, 0, 5, 4)).setTo(cv::Scalar(0, 255, 0));
  image(cv::Rect(0, 4, 5, 4)).setTo(cv::Scalar(255, 0, 0));
  image(cv::Rect(5, 4, 5, 4)).setTo(cv::Scalar(40, 80, 120));
  // The conversion sets alpha to 255, so the four-channel image is opaque.
  if (channels == 4) cv::cvtColor(image, image, cv::COLOR_BGR2BGRA);
  if (channels == 1) cv::cvtColor(image, image, cv::COLOR_BGR2GRAY);
  return image;
}

std::vector<unsigned char> file_bytes(const std::string& path) {
  // A file that cannot be opened gives an empty vector, so tests check the size before they index
  // into the result.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are written before the
  // caller reads the file. An existing file is truncated.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
}

ImageObject image_object_of(const cv::Mat& matrix) {
  ImageObject image;
  // The rectangle matches the 10 x 8 size of quarters.
  EXPECT_TRUE(VelCVUtils::mat_to_image_object(matrix, image, {0, 0, 10, 8}));
  return image;
}

TEST(ImageFilesTest, GifFramesRoundTripFromEveryChannelCount) {
  const ScratchFolder folder;
  for (int channels : {1, 3, 4}) {
    const cv::Mat source = quarters(channels);
    const std::string path = folder.file("q" + std::to_string(channels) + ".gif");
    ASSERT_TRUE(VelCVUtils::save_image_by_mat(source, path)) << channels;
    const std::vector<unsigned char> bytes = file_bytes(path);
    ASSERT_GT(bytes.size(), 6u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
    EXPECT_EQ(bytes.back(), 0x3B) << "trailer";
    const cv::Mat loaded = VelCVUtils::load_image(path);
    // A GIF loads as BGRA whatever channel count was saved.
    ASSERT_EQ(loaded.type(), CV_8UC4) << channels;
    // Shares the source's pixels at first; cvtColor then allocates a new buffer because the
    // channel count changes, so the source stays as it was.
    cv::Mat expected = source;
    if (channels != 4) cv::cvtColor(source, expected, channels == 1 ? cv::COLOR_GRAY2BGRA : cv::COLOR_BGR2BGRA);
    // NORM_INF is the largest difference in a single channel, so 0 means identical pixels.
    EXPECT_EQ(cv::norm(loaded, expected, cv::NORM_INF), 0.0) << channels;
  }
}

TEST(ImageFilesTest, GifExtensionIsFoldedForReadingOnly) {
  const ScratchFolder folder;
  ASSERT_TRUE(VelCVUtils::save_image_by_mat(quarters(3), folder.file("a.gif")));
  // The upper-case name is reached by renaming, since saving straight to such a name fails, as
  // checked below.
  std::filesystem::rename(folder.file("a.gif"), folder.file("A.GIF"));
  EXPECT_EQ(VelCVUtils::load_image(folder.file("A.GIF")).channels(), 4);
  // Writing to ".GIF" is not the GIF path; the codecs have no GIF writer.
  EXPECT_FALSE(VelCVUtils::save_image_by_mat(quarters(3), folder.file("b.GIF")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("b.GIF")));
}

TEST(ImageFilesTest, BadGifsGiveEmptyImages) {
  const ScratchFolder folder;
  // A logical screen of 10000 x 10001 pixels: over the pixel bound, rejected from the header.
  std::vector<unsigned char> oversized = {'G', 'I', 'F', '8', '9', 'a', 0x10, 0x27, 0x11, 0x27, 0, 0, 0};
  const struct {
    const char* name;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"empty.gif", {}},
      {"oversized.gif", oversized},
      {"truncated.gif", {'G', 'I', 'F', '8', '9', 'a', 4, 0, 4, 0, 0x80, 0, 0}},
      {"text.gif", {'h', 'e', 'l', 'l', 'o'}},
  };
  // A failed load shows as an empty matrix, whether the file is empty, too large, cut short, not a
  // GIF or, after the loop, missing.
  for (const auto& c : cases) {
    write_bytes(folder.file(c.name), c.bytes);
    EXPECT_TRUE(VelCVUtils::load_image(folder.file(c.name)).empty()) << c.name;
  }
  EXPECT_TRUE(VelCVUtils::load_image(folder.file("missing.png")).empty());
}

TEST(ImageFilesTest, TgaIsRunLengthEncodedRgb) {
  const ScratchFolder folder;
  for (int channels : {1, 3, 4}) {
    const std::string path = folder.file("q" + std::to_string(channels) + ".tga");
    ASSERT_TRUE(VelCVUtils::save_image_by_mat(quarters(channels), path)) << channels;
    const std::vector<unsigned char> bytes = file_bytes(path);
    // A TGA header takes 18 bytes, so a longer file has data after it.
    ASSERT_GT(bytes.size(), 18u);
    EXPECT_EQ(bytes[2], 10) << "run-length encoded true colour";
    // Sizes are 16-bit with the low byte first. The shift binds tighter than the or: 10 | 0 << 8
    // is 10.
    EXPECT_EQ(bytes[12] | bytes[13] << 8, 10);
    EXPECT_EQ(bytes[14] | bytes[15] << 8, 8);
    // 24 bits for all three inputs: grey is widened to three channels and alpha is dropped.
    EXPECT_EQ(bytes[16], 24) << "bits per pixel";
  }
  EXPECT_FALSE(VelCVUtils::save_image_by_mat(cv::Mat(), folder.file("empty.tga")));
  // Saving does not create a missing folder; it fails.
  EXPECT_FALSE(VelCVUtils::save_image_by_mat(quarters(3), folder.file("no-folder/x.tga")));
}

TEST(ImageFilesTest, EncodingTakesTheExtensionWithOrWithoutItsDot) {
  // Starts with one byte in it, so the emptiness check below shows that a failed encoding clears
  // its output.
  std::vector<unsigned char> plain, dotted, unknown = {1};
  EXPECT_TRUE(VelCVUtils::encode_image_by_mat(quarters(3), "png", plain));
  EXPECT_TRUE(VelCVUtils::encode_image_by_mat(quarters(3), ".png", dotted));
  EXPECT_EQ(plain, dotted);
  EXPECT_FALSE(VelCVUtils::encode_image_by_mat(quarters(3), "nosuchformat", unknown));
  EXPECT_TRUE(unknown.empty());
  EXPECT_FALSE(VelCVUtils::encode_image_by_mat(quarters(3), "", unknown));

  ImageObject short_buffer = image_object_of(quarters(3));
  // Leaves 239 bytes where 10 x 8 x 3 = 240 are needed.
  short_buffer.pixels.pop_back();
  EXPECT_FALSE(VelCVUtils::encode_image_by_object(short_buffer, "png", unknown));
  EXPECT_FALSE(VelCVUtils::can_save_image_by_object(short_buffer));
  const ScratchFolder folder;
  EXPECT_FALSE(VelCVUtils::save_image_by_object(short_buffer, folder.file("short.png")));
  EXPECT_TRUE(folder.empty());
}

TEST(ImageFilesTest, SpilledImagesSaveAsTheirFileOrDecoded) {
  const ScratchFolder folder;
  ImageObject image = image_object_of(quarters(3));
  // The factor lifts 240 bytes far over the 32 MiB spill threshold, so even this tiny image goes
  // to a file.
  ASSERT_TRUE(VelCVUtils::spill_image_object_data(image, uint64_t{1} << 30));
  ASSERT_TRUE(VelCVUtils::can_save_image_by_object(image));
  // The target already exists with other bytes, so the save has to replace it.
  write_bytes(folder.file("copy.png"), {1, 2, 3});
  ASSERT_TRUE(VelCVUtils::save_image_by_object(image, folder.file("copy.png")));
  EXPECT_EQ(file_bytes(folder.file("copy.png")), file_bytes(image.spill_path));
  // The spill file is a PNG, so a BMP can only come from decoding it.
  ASSERT_TRUE(VelCVUtils::save_image_by_object(image, folder.file("decoded.bmp")));
  EXPECT_EQ(cv::norm(VelCVUtils::load_image(folder.file("decoded.bmp")), quarters(3), cv::NORM_INF), 0.0);
  // Deletes the spill file, which the scratch folder does not own.
  VelCVUtils::clear_image_object_data(image);
}

// A PNG spill file stands for the PNG encoding of its pixels, so it must be exactly that.
TEST(ImageFilesTest, SpilledImagesEncodeAsTheirPixelsWould) {
  for (const int channels : {3, 4}) {
    SCOPED_TRACE(channels);
    const cv::Mat pixels = quarters(channels);
    std::vector<unsigned char> png, jpeg, encoded;
    ASSERT_TRUE(VelCVUtils::encode_image_by_mat(pixels, "png", png));
    ASSERT_TRUE(VelCVUtils::encode_image_by_mat(pixels, "jpg", jpeg));
    ImageObject image = image_object_of(pixels);
    ASSERT_TRUE(VelCVUtils::spill_image_object_data(image, uint64_t{1} << 30));
    EXPECT_EQ(file_bytes(image.spill_path), png);
    // The extension is matched with or without its dot and in either case.
    for (const char* extension : {"png", ".PNG"}) {
      ASSERT_TRUE(VelCVUtils::encode_image_by_object(image, extension, encoded));
      EXPECT_EQ(encoded, png);
    }
    ASSERT_TRUE(VelCVUtils::encode_image_by_object(image, "jpg", encoded));
    EXPECT_EQ(encoded, jpeg);

    // With its pixels spilled and the file gone, the object has nothing left to encode. The output
    // still holds the JPEG from above, so it must be cleared on failure.
    std::filesystem::remove(image.spill_path);
    EXPECT_FALSE(VelCVUtils::encode_image_by_object(image, "png", encoded));
    EXPECT_TRUE(encoded.empty());
    VelCVUtils::clear_image_object_data(image);
  }
}

TEST(ImageFilesTest, JpegRoundTripGivesThreeChannels) {
  EXPECT_TRUE(VelCVUtils::jpeg_round_trip(cv::Mat()).empty());
  const cv::Mat trip = VelCVUtils::jpeg_round_trip(cv::Mat(32, 32, CV_8UC4, cv::Scalar(40, 80, 120, 255)));
  EXPECT_EQ(trip.type(), CV_8UC3);
  // JPEG is lossy, so each channel may be off by up to 3.
  EXPECT_LE(cv::norm(trip, cv::Mat(32, 32, CV_8UC3, cv::Scalar(40, 80, 120)), cv::NORM_INF), 3.0);
}

TEST(ImageFilesTest, AGifImageSourceOpensAsOnePage) {
  const ScratchFolder folder;
  ASSERT_TRUE(VelCVUtils::save_image_by_mat(quarters(3), folder.file("page.gif")));
  ASSERT_EQ(base::PDFManager::load_document(folder.file("page.gif")), base::kReaderSuccess);
  // One pixel becomes one page unit. The reader state is shared, so it is read only after the load
  // has succeeded.
  EXPECT_EQ(base::reader_state().page_width, 10.0f);
  EXPECT_EQ(base::reader_state().page_height, 8.0f);
}

}  // namespace
}  // namespace morvent::utils::image_files
