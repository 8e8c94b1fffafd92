#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "model/geometry.h"

namespace morvent::base {

// IEEE-754 bit pattern of a float, so that -0.0 and 0.0 (and NaNs) are told apart.
uint32_t float_bits(float value);

// Identity of a byte sequence (an image stream's raw bytes, a clip path's serialised points)
// together with descriptor words (pixel size, bits per component, colour space family, ...):
// the first 64 bits of their SHA-256, 1 in place of a digest that starts with 64 zero bits;
// 0 only when hashing fails.
uint64_t content_identity(std::span<const uint8_t> bytes,
                          std::span<const uint32_t> descriptors = {});

// Everything that decides the pixels of an image object rendered at its own resolution, as
// plain values the caller reads from the engine. Matrices hold their linear part (a, b, c, d).
struct SourceRasterPlacement {
  // Identity of the image stream: content_identity of its raw bytes, folded with whatever of its
  // dictionary the caller can read (filters, bits per component, colour space family). 0 when
  // the stream has no identity of its own (inline image, direct stream): never cached.
  uint64_t stream_identity = 0;
  // The "ColorSpace" entry names a colour space of the page's resources.
  bool page_dependent_colorspace = false;
  int32_t pixel_width = 0;
  int32_t pixel_height = 0;
  nimbel::common::Rect clipped_rect;  // the object's clipped box on the page, top-left origin
  std::array<float, 4> holder_matrix{1.0f, 0.0f, 0.0f, 1.0f};  // enclosing forms to the page
  std::array<float, 4> object_matrix{1.0f, 0.0f, 0.0f, 1.0f};  // the image's own matrix
  float page_width = 0.0f;
  float page_height = 0.0f;
  bool page_is_group = false;
  bool page_group_isolated = false;
  uint32_t stencil_fill_argb = 0;  // fill colour of a stencil mask; 0 for other images
  float fill_alpha = 1.0f;
  bool soft_mask = false;       // painted through a soft mask or other engine-reported transparency
  uint64_t clip_identity = 0;   // content_identity of the object's clip path; 0 without one
};

// Cache key of one rendered image: 24 words, compared bitwise. Float values are stored as
// float_bits; 64-bit identities as their high and low halves.
struct SourceRasterKey {
  uint32_t stream_identity_high = 0;
  uint32_t stream_identity_low = 0;
  uint32_t pixel_width = 0;
  uint32_t pixel_height = 0;
  uint32_t left = 0;
  uint32_t top = 0;
  uint32_t right = 0;
  uint32_t bottom = 0;
  uint32_t matrix_a = 0;  // holder matrix
  uint32_t matrix_b = 0;
  uint32_t matrix_c = 0;
  uint32_t matrix_d = 0;
  uint32_t page_width = 0;
  uint32_t page_height = 0;
  uint32_t page_group = 0;  // 1: the page is a transparency group; +2: isolated
  uint32_t object_matrix_a = 0;
  uint32_t object_matrix_b = 0;
  uint32_t object_matrix_c = 0;
  uint32_t object_matrix_d = 0;
  uint32_t stencil_fill_argb = 0;
  uint32_t fill_alpha = 0;
  uint32_t soft_mask = 0;
  uint32_t clip_identity_high = 0;
  uint32_t clip_identity_low = 0;

  bool operator==(const SourceRasterKey&) const = default;
};

inline constexpr std::size_t kSourceRasterKeyWords = 24;
static_assert(sizeof(SourceRasterKey) == kSourceRasterKeyWords * sizeof(uint32_t));

// 64-bit multiplicative hash over the key's words in order; only places entries in the table.
struct SourceRasterKeyHash {
  std::size_t operator()(const SourceRasterKey& key) const;
};

// True for a "ColorSpace" name that refers to the page's resources (and so may differ from page
// to page); false for the device and pattern families and when the entry is absent or is not a
// name (array colour spaces carry their definition with the image).
bool image_colorspace_is_page_dependent(std::optional<std::string_view> colorspace_name);

// The key of a placement, or nothing when the placement may not be cached: no stream identity,
// no pixels, an invalid clipped box or a page-dependent colour space.
std::optional<SourceRasterKey> make_source_raster_key(const SourceRasterPlacement& placement);

}  // namespace morvent::base
