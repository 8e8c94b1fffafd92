/*
 * Moves images between files, encoded bytes and matrices, choosing the codec by file extension.
 * GIF files have their own reader and writer, TGA has its own writer, and other files go through
 * ImageCodecs. The functions taking an image object get its pixels as a matrix and hand that to
 * the matrix functions, except that a PNG spill file asked for as PNG is passed on as it stands.
 * Failure is reported as false or an empty matrix.
 */
#include <stb_image_write.h>

#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "model/file_manager.h"
#include "model/string_utils.h"
#include "model/vel_logger.h"
#include "utils/gif_codec.h"
#include "utils/image_codecs.h"
#include "utils/vel_cv_utils.h"

namespace morvent::utils {
namespace {

constexpr std::streamoff kMaxGifFileBytes = 2147483647;
constexpr int kJpegRoundTripQuality = 85;

std::string extension_of(const std::string& path) {
  return StringUtils::u8str_to_path(path).extension().string();
}

bool has_channels_1_3_or_4(const cv::Mat& matrix) {
  const int channels = matrix.channels();
  return !matrix.empty() && matrix.depth() == CV_8U && (channels == 1 || channels == 3 || channels == 4);
}

// Reads the whole file into memory for the decoder; an empty, oversized or unreadable file ends in
// the same warning.
cv::Mat load_gif(const std::string& path) {
  std::ifstream file(StringUtils::u8str_to_path(path), std::ios::binary | std::ios::ate);
  // Opened at the end, so the position is the size; a failed tellg gives -1, which the range check
  // below rejects.
  const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : 0;
  std::vector<unsigned char> bytes;
  if (size >= 1 && size <= kMaxGifFileBytes) {
    bytes.resize(static_cast<size_t>(size));
    // Goes back from the end to the first byte; a short read drops everything, so the decoder
    // never sees a partly filled buffer.
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) bytes.clear();
  }
  if (bytes.empty()) {
    log_format(kLogWarning, "Open GIF failed. path={}", path);
    return {};
  }
  GifReadFailure failure;
  cv::Mat frame = GifCodec::decode_first_frame(bytes, failure);
  if (frame.empty() && failure.header_failed) {
    log_format(kLogWarning, "Invalid GIF image. path={}, width={}, height={}, reason={}", path, failure.width,
               failure.height, failure.reason);
  } else if (frame.empty()) {
    log_format(kLogWarning, "Decode GIF failed. path={}, reason={}", path, failure.reason);
  }
  return frame;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool save_tga(const cv::Mat& matrix, const std::string& path) {
  // Indexed by channel count; slots 0 and 2 are fillers that the check below keeps from being
  // used.
  static constexpr int kToRgb[] = {0, cv::COLOR_GRAY2RGB, 0, cv::COLOR_BGR2RGB, cv::COLOR_BGRA2RGB};
  if (!has_channels_1_3_or_4(matrix)) return false;
  cv::Mat rgb;
  // Gives the writer three-channel rows without gaps, which it needs as it takes no row stride;
  // alpha is dropped.
  cv::cvtColor(matrix, rgb, kToRgb[matrix.channels()]);
  std::unique_ptr<std::FILE, FileCloser> file(
      std::fopen(StringUtils::u8str_to_path(path).c_str(), "wb"));
  if (file == nullptr) return false;
  const auto write = [](void* context, void* data, int size) {
    std::fwrite(data, 1, static_cast<size_t>(size), static_cast<std::FILE*>(context));
  };
  // The callback cannot report a short write, so the stream is flushed and its error flag read
  // before success is claimed.
  return stbi_write_tga_to_func(write, file.get(), rgb.cols, rgb.rows, 3, rgb.data) != 0 &&
         std::fflush(file.get()) == 0 && !std::ferror(file.get());
}

// The PNG codec wrote the spill file from the very pixels, so its bytes are what encoding them
// as PNG gives.
bool is_png_spill_asked_as_png(const nimbel::common::ImageObject& image, const std::string& extension) {
  return image.spilled && FileManager::lower_extension("image." + extension) == ".png" &&
         FileManager::lower_extension(image.spill_path) == ".png";
}

}  // namespace

// For a spilled image only the file's presence and size are looked at, not its contents, so a
// later save can still fail to decode it.
bool VelCVUtils::can_save_image_by_object(const nimbel::common::ImageObject& image) {
  const nimbel::common::Rect& r = image.rect;
  if (r.right - r.left == 0 || r.bottom - r.top == 0 || image.width <= 0 || image.height <= 0) return false;
  if (!image.spilled) return !image_object_to_mat_view(image).empty();
  std::error_code error;
  const auto status = std::filesystem::status(image.spill_path, error);
  // On failure file_size sets the error and returns a huge value, so the size test alone would
  // pass; the error is read after it.
  return !image.spill_path.empty() && std::filesystem::is_regular_file(status) &&
         std::filesystem::file_size(image.spill_path, error) > 0 && !error;
}

cv::Mat VelCVUtils::load_image(const std::string& path) {
  // A file that cannot be opened gives an empty matrix before any codec runs.
  if (!std::ifstream(StringUtils::u8str_to_path(path), std::ios::binary)) return {};
  if (FileManager::lower_extension(path) == ".gif") return load_gif(path);
  return ImageCodecs::read(path, cv::IMREAD_UNCHANGED);
}

bool VelCVUtils::save_image_by_mat(const cv::Mat& matrix, const std::string& path) {
  const std::string extension = extension_of(path);
  if (extension == ".tga") return save_tga(matrix, path);
  if (extension == ".gif") return GifCodec::write_frame(path, matrix);
  return ImageCodecs::write(path, matrix);
}

bool VelCVUtils::save_image_by_object(const nimbel::common::ImageObject& image, const std::string& path) {
  if (!can_save_image_by_object(image)) return false;
  // Only a PNG spill file is already the file asked for.
  if (image.spilled && extension_of(path) == ".png" && extension_of(image.spill_path) == ".png") {
    std::error_code error;
    // Copying spares a decode and an encode; if it fails, the pixels are decoded and written the
    // ordinary way below.
    std::filesystem::copy_file(image.spill_path, StringUtils::u8str_to_path(path),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (!error) return true;
  }
  const cv::Mat pixels = image_object_to_mat_view(image);
  return !pixels.empty() && save_image_by_mat(pixels, path);
}

bool VelCVUtils::encode_image_by_mat(const cv::Mat& matrix, const std::string& extension,
                                     std::vector<unsigned char>& out) {
  out.clear();
  if (extension.empty() || matrix.empty()) return false;
  // Both "png" and ".png" become ".png".
  const std::string dotted = extension.front() == '.' ? extension : "." + extension;
  if (!ImageCodecs::encode(dotted, matrix, out) || out.empty()) {
    out.clear();
    return false;
  }
  return true;
}

bool VelCVUtils::encode_image_by_object(const nimbel::common::ImageObject& image, const std::string& extension,
                                        std::vector<unsigned char>& out) {
  out.clear();
  if (extension.empty() || !image.has_data()) return false;
  if (is_png_spill_asked_as_png(image, extension)) {
    return ImageCodecs::read_encoded(image.spill_path, out) && !out.empty();
  }
  const cv::Mat pixels = image_object_to_mat_view(image);
  return !pixels.empty() && encode_image_by_mat(pixels, extension, out);
}

cv::Mat VelCVUtils::jpeg_round_trip(const cv::Mat& matrix) {
  std::vector<unsigned char> encoded;
  return jpeg_round_trip(matrix, encoded);
}

// The returned matrix and `encoded` are filled together or both left empty. The lossy pass can
// change pixel values, and a one-channel matrix comes back as three-channel BGR because of
// IMREAD_COLOR.
cv::Mat VelCVUtils::jpeg_round_trip(const cv::Mat& matrix, std::vector<unsigned char>& encoded) {
  encoded.clear();
  if (matrix.empty()) return {};
  if (!ImageCodecs::encode(".jpg", matrix, encoded, {cv::IMWRITE_JPEG_QUALITY, kJpegRoundTripQuality})) {
    encoded.clear();
    return {};
  }
  cv::Mat decoded = ImageCodecs::decode(encoded, cv::IMREAD_COLOR);
  if (decoded.empty()) encoded.clear();
  return decoded;
}

}  // namespace morvent::utils
