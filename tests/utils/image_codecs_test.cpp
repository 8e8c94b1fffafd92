/*
 * Holds ImageCodecs to OpenCV's own codecs: encoded bytes, decoded pixels and written PNG files
 * must equal what cv::imencode, cv::imdecode and cv::imwrite produce from the same input.
 * Repeatable synthetic images go through both sides, and the results are compared byte by byte or
 * pixel by pixel. Further tests cover round trips, EXIF rotation and bad input, which must end in
 * an empty image or a false result. Files go to the temporary directory under names that contain
 * the process id.
 */
#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "utils/image_codecs.h"

namespace morvent::test::image_codecs {
namespace {

using utils::ImageCodecs;
using Bytes = std::vector<unsigned char>;

// Blue and green reach at most 160 (4 * 40 and 2 * 80), so nothing overflows a byte and no two
// pixels are equal; a shifted or swapped pixel shows up.
cv::Mat gradient() {
  cv::Mat image(3, 5, CV_8UC3);
  for (int y = 0; y < image.rows; ++y) {
    for (int x = 0; x < image.cols; ++x) image.at<cv::Vec3b>(y, x) = cv::Vec3b(x * 40, y * 80, 7);
  }
  return image;
}

// Smooth ramps over the left half, noise over the right: both kinds of rows a picture has.
cv::Mat pattern(int rows, int cols, int type) {
  cv::Mat image(rows, cols, type);
  const double top = CV_MAT_DEPTH(type) == CV_16U ? 65535.0 : 255.0;
  // The seed depends only on size and type, so equal arguments give equal pixels on every call,
  // while images of other shapes get their own noise.
  cv::RNG random(static_cast<uint64_t>(rows * 7919 + cols * 31 + type));
  // The upper bound of a uniform fill is exclusive, hence top + 1 to let the full value occur.
  random.fill(image, cv::RNG::UNIFORM, cv::Scalar::all(0), cv::Scalar::all(top + 1));
  // A view on the image's own pixels, so the loop below overwrites the noise in place. The width
  // is rounded up: a one-column image is all ramp.
  cv::Mat smooth = image.colRange(0, (cols + 1) / 2);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < smooth.cols; ++x) {
      for (int c = 0; c < image.channels(); ++c) {
        // The remainder runs from 0 to 96, so dividing by 96 spans the whole range. For 8 bits, x
        // = 10, y = 2, c = 1 gives 66, then 255 * 66 / 96 = 175.3, stored as 175.
        const double value = top * ((x + 3 * y + 50 * c) % 97) / 96.0;
        if (CV_MAT_DEPTH(type) == CV_16U) {
          smooth.ptr<uint16_t>(y)[x * image.channels() + c] = cv::saturate_cast<uint16_t>(value);
        } else {
          smooth.ptr<uint8_t>(y)[x * image.channels() + c] = cv::saturate_cast<uint8_t>(value);
        }
      }
    }
  }
  return image;
}

// Size and type are compared first because cv::norm needs them to match. Two empty matrices of one
// type count as equal, so callers that expect an image must check for emptiness themselves.
bool same_pixels(const cv::Mat& a, const cv::Mat& b) {
  return a.size() == b.size() && a.type() == b.type() && (a.empty() || cv::norm(a, b, cv::NORM_INF) == 0.0);
}

Bytes library_encode(const std::string& extension, const cv::Mat& image, const std::vector<int>& params = {}) {
  Bytes encoded;
  // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
  // returning Bytes cannot do.
  EXPECT_TRUE(cv::imencode(extension, image, encoded, params));
  return encoded;
}

std::filesystem::path temp_path(const std::string& name) {
  // The process id keeps test processes that run at the same time from overwriting each other's
  // files; within one process the same name gives the same path.
  return std::filesystem::temp_directory_path() / ("image_codecs_" + std::to_string(::getpid()) + "_" + name);
}

Bytes file_bytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ImageCodecsTest, EncodesTheCodecLibrarysBytes) {
  // Source of the "region" cases: a cut of 31 columns has 93 bytes per row, but its rows lie 270
  // bytes apart, so an encoder that ignores the row step would read wrong pixels.
  const cv::Mat wide = pattern(40, 90, CV_8UC3);
  struct Case {
    const char* name;
    cv::Mat image;
    const char* extension;
    std::vector<int> params;
  } cases[] = {
      {"png gray 1x1", pattern(1, 1, CV_8UC1), ".png", {}},
      {"png bgr 1x1", pattern(1, 1, CV_8UC3), ".png", {}},
      {"png bgra 1x1", pattern(1, 1, CV_8UC4), ".png", {}},
      {"png gray odd", pattern(5, 7, CV_8UC1), ".png", {}},
      {"png bgr odd", pattern(17, 33, CV_8UC3), ".png", {}},
      {"png bgra odd", pattern(33, 17, CV_8UC4), ".png", {}},
      {"png gray 16-bit", pattern(9, 13, CV_16UC1), ".png", {}},
      {"png bgr 16-bit", pattern(13, 9, CV_16UC3), ".png", {}},
      {"png bgra 16-bit", pattern(11, 11, CV_16UC4), ".png", {}},
      {"png large", pattern(300, 401, CV_8UC3), ".png", {}},
      {"png region of a larger image", wide(cv::Rect(3, 5, 31, 20)), ".png", {}},
      {"png upper-case extension", pattern(6, 6, CV_8UC3), ".PNG", {}},
      {"jpeg gray 1x1", pattern(1, 1, CV_8UC1), ".jpg", {}},
      {"jpeg bgr 1x1", pattern(1, 1, CV_8UC3), ".jpg", {}},
      {"jpeg gray odd", pattern(5, 7, CV_8UC1), ".jpg", {cv::IMWRITE_JPEG_QUALITY, 85}},
      {"jpeg bgr odd", pattern(17, 33, CV_8UC3), ".jpg", {cv::IMWRITE_JPEG_QUALITY, 85}},
      {"jpeg bgra drops alpha", pattern(33, 17, CV_8UC4), ".jpg", {cv::IMWRITE_JPEG_QUALITY, 85}},
      {"jpeg default quality", pattern(64, 48, CV_8UC3), ".jpeg", {}},
      {"jpeg quality clamped", pattern(16, 16, CV_8UC3), ".JPG", {cv::IMWRITE_JPEG_QUALITY, 140}},
      {"jpeg large", pattern(300, 401, CV_8UC3), ".jpg", {cv::IMWRITE_JPEG_QUALITY, 85}},
      {"jpeg region of a larger image", wide(cv::Rect(3, 5, 31, 20)), ".jpg", {cv::IMWRITE_JPEG_QUALITY, 85}},
      // Left to the codec library: a parameter of its own, a depth our encoders do not take.
      {"png with a compression level", pattern(20, 20, CV_8UC3), ".png", {cv::IMWRITE_PNG_COMPRESSION, 9}},
      {"jpeg of 16-bit samples", pattern(8, 8, CV_16UC3), ".jpg", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes ours;
    ASSERT_TRUE(ImageCodecs::encode(c.extension, c.image, ours, c.params));
    // Whole byte streams are compared, so a different filter, compression or table choice fails
    // even if the pixels would decode alike.
    EXPECT_EQ(ours, library_encode(c.extension, c.image, c.params));
  }
}

TEST(ImageCodecsTest, DecodesTheCodecLibrarysPixels) {
  const std::vector<int> q85 = {cv::IMWRITE_JPEG_QUALITY, 85};
  struct Case {
    const char* name;
    // Produced by the codec library, so a fault in our encoder cannot hide one in our decoder.
    Bytes encoded;
  } cases[] = {
      {"png gray", library_encode(".png", pattern(5, 7, CV_8UC1))},
      {"png bgr", library_encode(".png", pattern(17, 33, CV_8UC3))},
      {"png bgra", library_encode(".png", pattern(33, 17, CV_8UC4))},
      {"png gray 16-bit", library_encode(".png", pattern(9, 13, CV_16UC1))},
      {"png bgr 16-bit", library_encode(".png", pattern(13, 9, CV_16UC3))},
      {"png bgra 16-bit", library_encode(".png", pattern(11, 11, CV_16UC4))},
      {"png 1-bit", library_encode(".png", pattern(9, 21, CV_8UC1) > 127, {cv::IMWRITE_PNG_BILEVEL, 1})},
      {"png 1x1", library_encode(".png", pattern(1, 1, CV_8UC3))},
      {"jpeg gray", library_encode(".jpg", pattern(5, 7, CV_8UC1), q85)},
      {"jpeg bgr", library_encode(".jpg", pattern(17, 33, CV_8UC3), q85)},
      {"jpeg bgr large", library_encode(".jpg", pattern(300, 401, CV_8UC3), q85)},
      {"jpeg progressive", library_encode(".jpg", pattern(40, 50, CV_8UC3), {cv::IMWRITE_JPEG_PROGRESSIVE, 1})},
      {"jpeg 1x1", library_encode(".jpg", pattern(1, 1, CV_8UC3))},
  };
  const struct Flag {
    const char* name;
    int value;
  } flags[] = {{"unchanged", cv::IMREAD_UNCHANGED}, {"color", cv::IMREAD_COLOR}, {"gray", cv::IMREAD_GRAYSCALE}};
  for (const Case& c : cases) {
    for (const Flag& flag : flags) {
      SCOPED_TRACE(std::string(c.name) + ", " + flag.name);
      const cv::Mat ours = ImageCodecs::decode(c.encoded, flag.value);
      // Needed before the comparison, since same_pixels accepts two empty results.
      ASSERT_FALSE(ours.empty());
      EXPECT_TRUE(same_pixels(ours, cv::imdecode(c.encoded, flag.value)));
    }
  }
}

// A JPEG whose EXIF data says "rotate 90 degrees clockwise": the codec library turns it.
Bytes with_exif_orientation(const Bytes& jpeg) {
  const Bytes exif = {0xff, 0xe1, 0x00, 0x22, 'E',  'x',  'i',  'f',  0,    0,    'I',  'I',
                      0x2a, 0x00, 0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x12, 0x01, 0x03, 0x00,
                      0x01, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  // A JPEG opens with a two-byte start marker; the EXIF segment goes straight after it, and the
  // rest of the stream follows unchanged.
  Bytes out(jpeg.begin(), jpeg.begin() + 2);
  out.insert(out.end(), exif.begin(), exif.end());
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

TEST(ImageCodecsTest, ExifOrientationIsTheCodecLibrarys) {
  const Bytes jpeg = with_exif_orientation(library_encode(".jpg", pattern(10, 30, CV_8UC3)));
  const cv::Mat turned = ImageCodecs::decode(jpeg, cv::IMREAD_COLOR);
  // cv::Size is width first: the picture of 10 rows and 30 columns is 30 x 10, and the quarter
  // turn makes it 10 x 30.
  EXPECT_EQ(turned.size(), cv::Size(10, 30));
  EXPECT_TRUE(same_pixels(turned, cv::imdecode(jpeg, cv::IMREAD_COLOR)));
  // IMREAD_UNCHANGED ignores the EXIF orientation, so the stored 30 x 10 remains.
  EXPECT_EQ(ImageCodecs::decode(jpeg, cv::IMREAD_UNCHANGED).size(), cv::Size(30, 10));
}

TEST(ImageCodecsTest, PngFilesMatchTheCodecLibrarys) {
  const struct Case {
    const char* name;
    cv::Mat image;
  } cases[] = {{"bgr", pattern(17, 33, CV_8UC3)}, {"bgra 16-bit", pattern(11, 11, CV_16UC4)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path ours = temp_path("ours.png");
    const std::filesystem::path theirs = temp_path("theirs.png");
    ASSERT_TRUE(ImageCodecs::write(ours.string(), c.image));
    ASSERT_TRUE(cv::imwrite(theirs.string(), c.image));
    EXPECT_EQ(file_bytes(ours), file_bytes(theirs));
    // PNG is lossless, so the file must give back the source matrix itself, including its 16-bit
    // depth and alpha channel.
    EXPECT_TRUE(same_pixels(ImageCodecs::read_own(ours.string()), c.image));
    std::filesystem::remove(ours);
    std::filesystem::remove(theirs);
  }
}

TEST(ImageCodecsTest, PngRoundTripsInMemoryAndThroughAFile) {
  const cv::Mat image = gradient();
  Bytes png;
  ASSERT_TRUE(ImageCodecs::encode(".png", image, png));
  EXPECT_TRUE(same_pixels(ImageCodecs::decode(png, cv::IMREAD_COLOR), image));

  const std::filesystem::path path = temp_path("round.png");
  ASSERT_TRUE(ImageCodecs::write(path.string(), image));
  EXPECT_TRUE(same_pixels(ImageCodecs::read(path.string(), cv::IMREAD_UNCHANGED), image));
  std::filesystem::remove(path);
}

// Works on its own copy of the bytes, so one encoded image serves many cases. The size must not
// exceed the original, or zeros would be appended instead.
Bytes truncated(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

Bytes flipped(Bytes bytes, size_t at) {
  // XOR with a non-zero value changes the byte whatever it was; the index must lie inside the
  // data.
  bytes[at] ^= 0x5a;
  return bytes;
}

TEST(ImageCodecsTest, DamagedPngAndJpegGiveAnEmptyImage) {
  // The cuts follow the PNG layout: 8 bytes of signature, then a header chunk up to byte 33, so
  // offset 20 falls inside the header data and a flip there breaks its checksum. The closing chunk
  // is the last 12 bytes.
  const Bytes png = library_encode(".png", pattern(30, 40, CV_8UC3));
  const Bytes jpeg = library_encode(".jpg", pattern(30, 40, CV_8UC3));
  const struct Case {
    const char* name;
    Bytes encoded;
  } cases[] = {
      {"png signature only", truncated(png, 8)},
      {"png cut in the header", truncated(png, 20)},
      {"png cut in the pixels", truncated(png, png.size() / 2)},
      {"png without its end", truncated(png, png.size() - 12)},
      {"png header checksum wrong", flipped(png, 20)},
      {"png pixel data damaged", flipped(png, png.size() / 2)},
      {"jpeg start marker only", truncated(jpeg, 3)},
      {"jpeg cut in the tables", truncated(jpeg, 100)},
      {"jpeg cut in the pixels", truncated(jpeg, jpeg.size() / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int flags : {cv::IMREAD_UNCHANGED, cv::IMREAD_COLOR, cv::IMREAD_GRAYSCALE}) {
      EXPECT_TRUE(ImageCodecs::decode(c.encoded, flags).empty());
    }
  }
  const std::filesystem::path path = temp_path("damaged.png");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read. Only the first 100 bytes of the PNG are written.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), 100);
  EXPECT_TRUE(ImageCodecs::read_own(path.string()).empty());
  std::filesystem::remove(path);
}

TEST(ImageCodecsTest, UnreadableInputGivesAnEmptyImage) {
  EXPECT_TRUE(ImageCodecs::decode({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, cv::IMREAD_COLOR).empty());
  EXPECT_TRUE(ImageCodecs::read("/nonexistent/image.png", cv::IMREAD_COLOR).empty());
  EXPECT_TRUE(ImageCodecs::read_own("/nonexistent/image.png").empty());
  // The parent folder does not exist, so the file cannot be created; the failure is reported
  // through the return value.
  EXPECT_FALSE(ImageCodecs::write("/nonexistent/folder/image.png", gradient()));
}

TEST(ImageCodecsTest, UnknownExtensionFailsThatImageOnly) {
  const std::filesystem::path path = temp_path("image.nosuchformat");
  EXPECT_FALSE(ImageCodecs::write(path.string(), gradient()));
  // A refused format must not leave an empty or partial file behind.
  EXPECT_FALSE(std::filesystem::exists(path));
  Bytes encoded;
  EXPECT_FALSE(ImageCodecs::encode(".nosuchformat", gradient(), encoded));
  EXPECT_FALSE(ImageCodecs::encode("", gradient(), encoded));
}

}  // namespace
}  // namespace morvent::test::image_codecs
