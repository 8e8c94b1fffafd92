/*
 * Turns an image placement into the fixed-size key under which its raster can be cached. Byte
 * sequences such as a stream or clip path are first reduced to 64-bit identities; these go into a
 * placement, which make_source_raster_key either refuses or packs word by word. Equality of keys
 * is bitwise, so the hash functor only has to agree with it and spread keys over buckets. No state
 * is kept between calls.
 */
#include "pdf/images/source_raster_key.h"

#include <openssl/evp.h>

#include <bit>
#include <memory>

namespace morvent::base {
namespace {

constexpr uint64_t kKeyHashStart = 1469598103934665603ull;
constexpr uint64_t kKeyHashMultiplier = 1099511628211ull;

// Page resource names are looked up per page; these families are the same everywhere.
constexpr std::string_view kPageIndependentColorspaces[] = {"DeviceRGB", "DeviceGray",
                                                            "DeviceCMYK", "Pattern"};

uint32_t high_half(uint64_t value) { return static_cast<uint32_t>(value >> 32); }
uint32_t low_half(uint64_t value) { return static_cast<uint32_t>(value); }

struct DigestContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

uint32_t float_bits(float value) { return std::bit_cast<uint32_t>(value); }

uint64_t content_identity(std::span<const uint8_t> bytes, std::span<const uint32_t> descriptors) {
  std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digest_size = 0;
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return 0;
  for (uint32_t word : descriptors) {
    // Words are fed lowest byte first by shifting, so the identity does not depend on the host's
    // byte order: 0x01020304 goes in as 04 03 02 01.
    const unsigned char little_endian[4] = {
        static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
        static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 24)};
    if (EVP_DigestUpdate(context.get(), little_endian, sizeof little_endian) != 1) return 0;
  }
  if (EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest, &digest_size) != 1 || digest_size < 8) {
    return 0;
  }
  // The first digest byte ends up highest: a digest starting 01 02 gives an identity starting
  // 0x0102. Zero is reserved for failure, hence the final step to 1.
  uint64_t identity = 0;
  for (int i = 0; i < 8; ++i) identity = (identity << 8) | digest[i];
  return identity == 0 ? 1 : identity;
}

std::size_t SourceRasterKeyHash::operator()(const SourceRasterKey& key) const {
  // This compiles only while the key has exactly kSourceRasterKeyWords words, so a field added to
  // the key needs that constant raised too.
  const auto words = std::bit_cast<std::array<uint32_t, kSourceRasterKeyWords>>(key);
  uint64_t h = kKeyHashStart;
  for (uint32_t word : words) h = (h ^ word) * kKeyHashMultiplier;
  return static_cast<std::size_t>(h);
}

// The match is exact and case-sensitive: "DeviceRGB" gives false, while "CS0" or even "RGB" gives
// true, which costs only a cache entry.
bool image_colorspace_is_page_dependent(std::optional<std::string_view> colorspace_name) {
  if (!colorspace_name) return false;
  for (std::string_view family : kPageIndependentColorspaces) {
    if (*colorspace_name == family) return false;
  }
  return true;
}

std::optional<SourceRasterKey> make_source_raster_key(const SourceRasterPlacement& placement) {
  // Identity 0 would let unrelated streams share one key, and a page-dependent name may mean other
  // colours on the next page. Positive sizes also keep the unsigned casts below exact.
  if (placement.stream_identity == 0 || placement.pixel_width <= 0 ||
      placement.pixel_height <= 0 || !placement.clipped_rect.valid() ||
      placement.page_dependent_colorspace) {
    return std::nullopt;
  }
  const nimbel::common::Rect& rect = placement.clipped_rect;
  const std::array<float, 4>& holder = placement.holder_matrix;
  const std::array<float, 4>& own = placement.object_matrix;
  SourceRasterKey key;
  key.stream_identity_high = high_half(placement.stream_identity);
  key.stream_identity_low = low_half(placement.stream_identity);
  key.pixel_width = static_cast<uint32_t>(placement.pixel_width);
  key.pixel_height = static_cast<uint32_t>(placement.pixel_height);
  key.left = float_bits(rect.left);
  key.top = float_bits(rect.top);
  key.right = float_bits(rect.right);
  key.bottom = float_bits(rect.bottom);
  key.matrix_a = float_bits(holder[0]);
  key.matrix_b = float_bits(holder[1]);
  key.matrix_c = float_bits(holder[2]);
  key.matrix_d = float_bits(holder[3]);
  key.page_width = float_bits(placement.page_width);
  key.page_height = float_bits(placement.page_height);
  // An isolated page group gives 3, a group that is not isolated 1, no group 0.
  key.page_group = (placement.page_is_group ? 1u : 0u) + (placement.page_group_isolated ? 2u : 0u);
  key.object_matrix_a = float_bits(own[0]);
  key.object_matrix_b = float_bits(own[1]);
  key.object_matrix_c = float_bits(own[2]);
  key.object_matrix_d = float_bits(own[3]);
  key.stencil_fill_argb = placement.stencil_fill_argb;
  key.fill_alpha = float_bits(placement.fill_alpha);
  key.soft_mask = placement.soft_mask ? 1u : 0u;
  key.clip_identity_high = high_half(placement.clip_identity);
  key.clip_identity_low = low_half(placement.clip_identity);
  return key;
}

}  // namespace morvent::base
