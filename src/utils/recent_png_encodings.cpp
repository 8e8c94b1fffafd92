#include "utils/recent_png_encodings.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <new>
#include <string_view>

#include "utils/image_codecs.h"

namespace morvent::utils {
namespace {

// What an encoding is looked up by: the matrix's shape and type and a hash of its bytes.
struct PixelsKey {
  int rows = 0;
  int cols = 0;
  int type = 0;
  std::size_t hash = 0;

  bool operator==(const PixelsKey&) const = default;
};

struct RecentEncoding {
  PixelsKey key;
  std::vector<unsigned char> png;
};

constexpr std::size_t kMaxKeptEncodings = 32;
constexpr std::size_t kMaxKeptEncodingBytes = 512 * 1024;
constexpr std::size_t kMaxKeptBytes = 2 * 1024 * 1024;

class RecentEncodings {
 public:
  // False, with `png` untouched, when no encoding of these pixels is kept (or copying it fails).
  bool find(const PixelsKey& key, std::vector<unsigned char>& png) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const RecentEncoding& kept : kept_) {
      if (kept.key != key) continue;
      try {
        png = kept.png;
      } catch (const std::bad_alloc&) {
        return false;
      }
      return true;
    }
    return false;
  }

  // Keeps a copy of `png` (unless memory runs out), dropping the oldest encodings beyond the limits.
  void keep(const PixelsKey& key, const std::vector<unsigned char>& png) {
    if (png.empty() || png.size() > kMaxKeptEncodingBytes) return;
    std::lock_guard<std::mutex> lock(mutex_);
    try {
      kept_.push_back({key, png});
    } catch (const std::bad_alloc&) {
      return;
    }
    bytes_ += png.size();
    while (kept_.size() > kMaxKeptEncodings || bytes_ > kMaxKeptBytes) {
      bytes_ -= kept_.front().png.size();
      kept_.pop_front();
    }
  }

 private:
  std::mutex mutex_;
  std::deque<RecentEncoding> kept_;
  std::size_t bytes_ = 0;
};

RecentEncodings& recent_encodings() {
  static RecentEncodings encodings;
  return encodings;
}

PixelsKey key_of(const cv::Mat& pixels) {
  const std::string_view bytes(reinterpret_cast<const char*>(pixels.data), pixels.total() * pixels.elemSize());
  return {pixels.rows, pixels.cols, pixels.type(), std::hash<std::string_view>{}(bytes)};
}

}  // namespace

bool encode_png_reusing_recent(const cv::Mat& pixels, std::vector<unsigned char>& png) {
  // Only a matrix whose rows follow one another is hashed in one piece.
  if (pixels.empty() || !pixels.isContinuous()) return ImageCodecs::encode(".png", pixels, png);
  const PixelsKey key = key_of(pixels);
  if (recent_encodings().find(key, png)) return true;
  if (!ImageCodecs::encode(".png", pixels, png)) return false;
  recent_encodings().keep(key, png);
  return true;
}

}  // namespace morvent::utils
