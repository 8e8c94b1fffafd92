#include "model/font_subset_utils.h"

#include <hb-subset.h>
#include <hb.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace morvent::utils {
namespace {

struct BlobDeleter {
  void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
struct FaceDeleter {
  void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct InputDeleter {
  void operator()(hb_subset_input_t* input) const { hb_subset_input_destroy(input); }
};
using BlobPtr = std::unique_ptr<hb_blob_t, BlobDeleter>;
using FacePtr = std::unique_ptr<hb_face_t, FaceDeleter>;
using InputPtr = std::unique_ptr<hb_subset_input_t, InputDeleter>;

constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr uint32_t kNotdefGlyph = 0;

bool is_usable_code_point(uint32_t cp) {
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  return cp != 0 && cp <= kLastCodePoint && !surrogate;
}

// Retained glyph ids and the requested code points only: no hinting on request, and no
// closure over layout features (an empty feature set pulls in no substitution glyphs).
InputPtr make_subset_input(const std::vector<uint32_t>& code_points, bool drop_hinting) {
  InputPtr input(hb_subset_input_create_or_fail());
  if (!input) return nullptr;
  unsigned flags = HB_SUBSET_FLAGS_RETAIN_GIDS;
  if (drop_hinting) flags |= HB_SUBSET_FLAGS_NO_HINTING;
  hb_subset_input_set_flags(input.get(), flags);
  hb_set_clear(hb_subset_input_set(input.get(), HB_SUBSET_SETS_LAYOUT_FEATURE_TAG));

  hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
  for (uint32_t cp : code_points) {
    if (is_usable_code_point(cp)) hb_set_add(unicodes, cp);
  }
  if (hb_set_is_empty(unicodes)) return nullptr;
  hb_set_add(hb_subset_input_glyph_set(input.get()), kNotdefGlyph);
  return input;
}

}  // namespace

bool FontSubsetUtils::subset_truetype_font(const std::vector<uint8_t>& font_data,
                                           const std::vector<uint32_t>& code_points,
                                           bool drop_hinting, std::vector<uint8_t>* out) {
  if (out == nullptr || out == &font_data) return false;
  out->clear();
  if (font_data.empty() || code_points.empty() ||
      font_data.size() >= std::numeric_limits<uint32_t>::max()) {
    return false;
  }
  BlobPtr blob(hb_blob_create_or_fail(reinterpret_cast<const char*>(font_data.data()),
                                      static_cast<unsigned>(font_data.size()),
                                      HB_MEMORY_MODE_READONLY, nullptr, nullptr));
  if (!blob || hb_blob_get_length(blob.get()) == 0) return false;
  FacePtr face(hb_face_create(blob.get(), 0));
  if (!face || hb_face_get_glyph_count(face.get()) == 0) return false;

  InputPtr input = make_subset_input(code_points, drop_hinting);
  if (!input) return false;
  FacePtr subset(hb_subset_or_fail(face.get(), input.get()));
  if (!subset) return false;
  BlobPtr subset_blob(hb_face_reference_blob(subset.get()));
  unsigned length = 0;
  const char* data = hb_blob_get_data(subset_blob.get(), &length);
  if (data == nullptr || length == 0) return false;
  out->assign(data, data + length);
  return true;
}

}  // namespace morvent::utils
