#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "model/vel_logger.h"
#include "utils/alpha_ink_cells.h"
#include "utils/image_codecs.h"
#include "utils/recent_png_encodings.h"
#include "utils/spill_file_scope.h"
#include "utils/vel_cv_utils.h"

namespace morvent::utils {
namespace {

// An image is spilled once its byte size times the caller's factor reaches 32 MiB.
constexpr uint64_t kSpillThresholdBytes = 0x2000000;
constexpr int kSpillSuffixLength = 4;  // ".png" or ".jpg" after the unique part of the name

std::atomic<uint64_t> g_image_spill_index{0};

std::mutex& spill_mutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<std::string>& spill_paths() {
  static std::vector<std::string> paths;
  return paths;
}

// The spill files this thread made while a SpillFileScope was open, oldest first.
struct ThreadSpillFiles {
  std::vector<std::string> paths;
  int open_scopes = 0;
};

ThreadSpillFiles& thread_spill_files() {
  thread_local ThreadSpillFiles files;
  return files;
}

// Deletes the file and drops it from the process list, when it is listed; a file that cannot be
// removed now stays listed and is tried again at exit. Call with the spill mutex held.
void remove_listed_spill_file(const std::string& path) {
  std::vector<std::string>& paths = spill_paths();
  const auto listed = std::find(paths.begin(), paths.end(), path);
  if (listed != paths.end() && (::unlink(listed->c_str()) == 0 || errno == ENOENT)) paths.erase(listed);
}

void cleanup_image_spill_files() {
  std::lock_guard<std::mutex> lock(spill_mutex());
  for (const std::string& path : spill_paths()) ::unlink(path.c_str());
  spill_paths().clear();
}

void register_image_spill_file(const std::string& path) {
  // The list and its lock exist before the exit handler is registered, so they outlive it.
  static const bool registered = [] {
    spill_mutex();
    spill_paths();
    return std::atexit(cleanup_image_spill_files) == 0;
  }();
  (void)registered;
  {
    std::lock_guard<std::mutex> lock(spill_mutex());
    spill_paths().push_back(path);
  }
  ThreadSpillFiles& mine = thread_spill_files();
  if (mine.open_scopes > 0) mine.paths.push_back(path);
}

bool reaches_spill_threshold(uint64_t bytes, uint64_t factor) {
  return factor != 0 && bytes > (kSpillThresholdBytes - 1) / factor;
}

// "vorero_image_<ticks>_<n>_XXXXXX<suffix>" in the temporary folder, as a mkstemps template.
std::optional<std::string> spill_path_template(const char* suffix) {
  try {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    const uint64_t index = g_image_spill_index.fetch_add(1);
    const std::string name = "vorero_image_" + std::to_string(ticks) + "_" +
                             std::to_string(index) + "_XXXXXX" + suffix;
    return (std::filesystem::temp_directory_path() / name).string();
  } catch (const std::exception& error) {
    log_format(kLogWarning, "Create image spill path failed: {}", error.what());
    return std::nullopt;
  }
}

bool write_all(int fd, const std::vector<uint8_t>& bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return true;
}

// Writes the encoded image into a file (named with `suffix`) created exclusively and readable
// by the owner only; the file's path, or nothing when it could not be written (no file is left
// behind then).
std::optional<std::string> write_spill_file(const std::vector<uint8_t>& encoded, const char* suffix) {
  std::optional<std::string> path = spill_path_template(suffix);
  if (!path) return std::nullopt;
  const int fd = ::mkstemps(path->data(), kSpillSuffixLength);
  if (fd < 0) {
    log_format(kLogWarning, "Create image spill path failed: {}", std::strerror(errno));
    return std::nullopt;
  }
  const bool written = write_all(fd, encoded);
  if (::close(fd) != 0 || !written) {
    ::unlink(path->c_str());
    return std::nullopt;
  }
  return path;
}

std::optional<std::string> write_png_spill_file(const cv::Mat& pixels) {
  std::vector<uint8_t> png;
  try {
    if (!encode_png_reusing_recent(pixels, png) || png.empty()) return std::nullopt;
  } catch (const cv::Exception&) {
    return std::nullopt;
  }
  return write_spill_file(png, ".png");
}

// An 8-bit matrix of one, three or four channels, the kinds an image holds.
bool is_spillable_raster(const cv::Mat& raster) {
  const int type = raster.type();
  return !raster.empty() && raster.dims == 2 && (type == CV_8UC1 || type == CV_8UC3 || type == CV_8UC4);
}

void set_raster_size(nimbel::common::ImageObject& image, const cv::Mat& raster) {
  image.width = raster.cols;
  image.height = raster.rows;
  image.channels = raster.channels();
}

// The image's pixels now live in the file at `path`; the survey of their alpha ink, kept with
// them, lets tests of ink in a window mostly skip reading the file back.
void move_pixels_to_spill_file(nimbel::common::ImageObject& image, std::string path,
                               std::optional<AlphaInkSurvey> alpha_ink) {
  register_image_spill_file(path);
  std::vector<uint8_t>().swap(image.pixels);
  image.spilled = true;
  image.spill_path = std::move(path);
  image.spilled_alpha_ink.reset();
  image.spilled_alpha_cells.reset();
  if (!alpha_ink) return;
  image.spilled_alpha_ink = alpha_ink->box;
  image.spilled_alpha_cells = std::move(alpha_ink->cells);
}

}  // namespace

bool VelCVUtils::spill_image_object_data(nimbel::common::ImageObject& image, uint64_t factor) {
  if (image.spilled) return true;
  // The view's pixels are read (encoded and surveyed) before the image lets them go.
  return spill_raster_as_png(image_object_to_mat_view(image), factor, image);
}

bool VelCVUtils::spill_raster_as_png(const cv::Mat& raster, uint64_t factor, nimbel::common::ImageObject& image) {
  if (!is_spillable_raster(raster) || !reaches_spill_threshold(raster.total() * raster.elemSize(), factor)) {
    return false;
  }
  std::optional<std::string> path = write_png_spill_file(raster);
  if (!path) return false;
  set_raster_size(image, raster);
  move_pixels_to_spill_file(image, std::move(*path), survey_alpha_ink(raster));
  return true;
}

bool VelCVUtils::jpeg_decodes_to(const std::vector<uint8_t>& jpeg, const nimbel::common::ImageObject& image) {
  const cv::Mat pixels = image_object_to_mat_view(image);
  if (pixels.empty() || jpeg.empty()) return false;
  // Decoded as a spill file is read back.
  const cv::Mat decoded = ImageCodecs::decode(jpeg, cv::IMREAD_UNCHANGED);
  // Both are continuous (a decode, a view over the image's own buffer); anything else counts
  // as different, which only costs the lossless spill.
  return decoded.size() == pixels.size() && decoded.type() == pixels.type() &&
         decoded.isContinuous() && pixels.isContinuous() &&
         std::memcmp(decoded.data, pixels.data, pixels.total() * pixels.elemSize()) == 0;
}

bool VelCVUtils::spill_image_object_as_jpeg(nimbel::common::ImageObject& image,
                                            const std::vector<uint8_t>& jpeg) {
  if (image.spilled) return true;
  if (jpeg.empty() || image_object_to_mat_view(image).empty()) return false;
  std::optional<std::string> path = write_spill_file(jpeg, ".jpg");
  if (!path) return false;
  move_pixels_to_spill_file(image, std::move(*path), std::nullopt);
  return true;
}

bool VelCVUtils::spill_raster_as_jpeg(const cv::Mat& raster, const std::vector<uint8_t>& jpeg,
                                      nimbel::common::ImageObject& image) {
  if (!is_spillable_raster(raster) || jpeg.empty()) return false;
  std::optional<std::string> path = write_spill_file(jpeg, ".jpg");
  if (!path) return false;
  set_raster_size(image, raster);
  move_pixels_to_spill_file(image, std::move(*path), std::nullopt);
  return true;
}

void VelCVUtils::clear_image_object_data(nimbel::common::ImageObject& image) {
  if (image.spilled && !image.spill_path.empty()) {
    std::lock_guard<std::mutex> lock(spill_mutex());
    remove_listed_spill_file(image.spill_path);
  }
  image.rect = {};
  std::vector<uint8_t>().swap(image.pixels);
  image.width = 0;
  image.height = 0;
  image.channels = 0;
  image.spilled = false;
  image.spill_path.clear();
  image.spilled_alpha_ink.reset();
  image.spilled_alpha_cells.reset();
}

SpillFileScope::SpillFileScope() : mark_(thread_spill_files().paths.size()) {
  ++thread_spill_files().open_scopes;
}

SpillFileScope::~SpillFileScope() {
  ThreadSpillFiles& mine = thread_spill_files();
  {
    std::lock_guard<std::mutex> lock(spill_mutex());
    for (std::size_t i = mark_; i < mine.paths.size(); ++i) remove_listed_spill_file(mine.paths[i]);
  }
  mine.paths.resize(mark_);
  --mine.open_scopes;
}

}  // namespace morvent::utils
