#include "utils/recent_png_encodings.h"

#include <openssl/evp.h>

#include <array>
#include <cstddef>
#include <deque>
#include <mutex>
#include <new>
#include <optional>

#include "utils/image_codecs.h"

namespace morvent::utils {
namespace {

// What an encoding is looked up by: the matrix's shape and type and the SHA-256 digest of its
// bytes. The cache is shared by every conversion of the process, so a key no document can forge
// keeps one document's pixels out of another's output.
struct PixelsKey {
  int rows = 0;
  int cols = 0;
  int type = 0;
  std::array<unsigned char, 32> digest{};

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

// Nothing when the digest cannot be taken.
std::optional<PixelsKey> key_of(const cv::Mat& pixels) {
  PixelsKey key{pixels.rows, pixels.cols, pixels.type()};
  unsigned int digest_size = 0;
  if (EVP_Digest(pixels.data, pixels.total() * pixels.elemSize(), key.digest.data(), &digest_size, EVP_sha256(),
                 nullptr) != 1 ||
      digest_size != key.digest.size()) {
    return std::nullopt;
  }
  return key;
}

}  // namespace

bool encode_png_reusing_recent(const cv::Mat& pixels, std::vector<unsigned char>& png) {
  // Only a matrix whose rows follow one another is digested in one piece.
  if (pixels.empty() || !pixels.isContinuous()) return ImageCodecs::encode(".png", pixels, png);
  const std::optional<PixelsKey> key = key_of(pixels);
  if (!key) return ImageCodecs::encode(".png", pixels, png);
  if (recent_encodings().find(*key, png)) return true;
  if (!ImageCodecs::encode(".png", pixels, png)) return false;
  recent_encodings().keep(*key, png);
  return true;
}

}  // namespace morvent::utils
