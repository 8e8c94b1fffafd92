#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvent::base {

// An affine matrix (a, b, c, d, e, f) in the engine's row-vector form:
// x' = a x + c y + e, y' = b x + d y + f.
struct PdfSourceMatrix {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// `first` applied, then `second`.
PdfSourceMatrix concat_matrices(const PdfSourceMatrix& first, const PdfSourceMatrix& second);

// A box in page display space (points, origin top-left, y down). All zero: no visible extent.
struct PdfSourceObjectBBox {
  float left = 0, top = 0, right = 0, bottom = 0;

  bool is_empty() const { return !(left < right) || !(top < bottom); }
};

enum class PdfSourceObjectType : std::uint8_t {
  kText = 0,
  kPath = 1,  // also any unknown engine type
  kImage = 2,
  kShading = 3,
  kForm = 4,
};

// Bits of a record's flag word.
enum class PdfSourceObjectFlag : std::uint32_t {
  kVisibleText = 0x1,         // text whose glyphs paint; a form: some object below it
  kHasClip = 0x2,
  kSoftMask = 0x4,
  kNonNormalBlend = 0x8,
  kTransparencyGroup = 0x10,  // form only
  kIsolatedGroup = 0x20,      // form only
  kPatternPaint = 0x40,
  kKnockoutGroup = 0x80,      // form only
  kTextClip = 0x100,
  kVisiblePaint = 0x200,      // path, image or shading painting with non-zero alpha
  kOverprint = 0x400,
};

constexpr std::uint32_t flag_bit(PdfSourceObjectFlag flag) { return static_cast<std::uint32_t>(flag); }

// What identifies one engine object again on another load of the same file.
struct PdfSourceObjectFingerprint {
  PdfSourceObjectType kind = PdfSourceObjectType::kPath;
  std::int32_t content_stream = 0;
  std::string resource_name;
  std::uint32_t form_stream_object_number = 0;
  std::uint64_t content_hash = 0;

  bool operator==(const PdfSourceObjectFingerprint&) const = default;
};

inline constexpr std::uint32_t kNoSourcePaintOrder = 0xFFFFFFFF;

// One indexed page object; outlives the engine page.
struct PdfSourceObjectRecord {
  std::uint32_t source_id = 0;  // position in the record list + 1
  std::uint32_t parent_id = 0;  // enclosing form's record, 0 for the page's own content
  std::vector<std::uint32_t> index_path;
  PdfSourceObjectType type = PdfSourceObjectType::kPath;
  std::uint32_t paint_order = kNoSourcePaintOrder;
  std::uint32_t first_paint_order = kNoSourcePaintOrder;
  std::uint32_t last_paint_order = kNoSourcePaintOrder;
  PdfSourceMatrix holder_matrix;  // holder content space to page content space
  PdfSourceObjectBBox bbox;
  std::int32_t content_stream = 0;
  std::string resource_name;
  std::uint32_t form_stream_object_number = 0;
  std::uint32_t flags = 0;
  PdfSourceObjectFingerprint fingerprint;
};

}  // namespace morvent::base
