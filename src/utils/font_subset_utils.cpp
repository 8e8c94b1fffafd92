/*
 * Cuts a font down to chosen characters with HarfBuzz, whose subsetting functions are looked up at
 * run time while its blob and face calls are made directly. The function table is filled once per
 * process; if a function is missing, the table stays empty and subset requests fail. A request
 * checks its arguments, wraps the bytes as a blob and a face, describes the wanted characters in a
 * subset input, then copies the resulting font out.
 */
#include "utils/font_subset_utils.h"

#include <hb-subset.h>  // types and signatures only
#include <hb.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "utils/process_library.h"

namespace morvent::utils {
namespace {

// The subsetter's functions. The library is loaded on the first font subset: only the PDF and
// OFD writers embed subsets.
struct SubsetFunctions {
  decltype(&hb_subset_input_create_or_fail) create_input = nullptr;
  decltype(&hb_subset_input_destroy) destroy_input = nullptr;
  decltype(&hb_subset_input_set_flags) set_flags = nullptr;
  decltype(&hb_subset_input_set) input_set = nullptr;
  decltype(&hb_subset_input_unicode_set) unicode_set = nullptr;
  decltype(&hb_subset_input_glyph_set) glyph_set = nullptr;
  decltype(&hb_subset_or_fail) subset = nullptr;
  bool complete() const {
    return create_input && destroy_input && set_flags && input_set && unicode_set && glyph_set && subset;
  }
};

// Returns a full table or an empty one, so callers need a single complete() test and never meet a
// table with gaps.
SubsetFunctions load_subsetter() {
  void* library = open_process_library(MORVENT_HB_SUBSET_SONAME, "Font subsetter");
  if (library == nullptr) return {};
  SubsetFunctions f;
  resolve_library_function(library, "hb_subset_input_create_or_fail", f.create_input);
  resolve_library_function(library, "hb_subset_input_destroy", f.destroy_input);
  resolve_library_function(library, "hb_subset_input_set_flags", f.set_flags);
  resolve_library_function(library, "hb_subset_input_set", f.input_set);
  resolve_library_function(library, "hb_subset_input_unicode_set", f.unicode_set);
  resolve_library_function(library, "hb_subset_input_glyph_set", f.glyph_set);
  resolve_library_function(library, "hb_subset_or_fail", f.subset);
  if (!f.complete()) {
    log_missing_library_function(MORVENT_HB_SUBSET_SONAME, "Font subsetter");
    return {};
  }
  return f;
}

const SubsetFunctions& subsetter() {
  // The first caller loads the library while other threads wait on the static. A failed load is
  // kept too, as an empty table, and is not tried again.
  static const SubsetFunctions functions = load_subsetter();
  return functions;
}

struct BlobDeleter {
  void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
struct FaceDeleter {
  void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct InputDeleter {
  // unique_ptr skips its deleter for null, and an input can only come from a complete table, so
  // destroy_input is set whenever this runs.
  void operator()(hb_subset_input_t* input) const { subsetter().destroy_input(input); }
};
using BlobPtr = std::unique_ptr<hb_blob_t, BlobDeleter>;
using FacePtr = std::unique_ptr<hb_face_t, FaceDeleter>;
using InputPtr = std::unique_ptr<hb_subset_input_t, InputDeleter>;

constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr uint32_t kNotdefGlyph = 0;

bool is_usable_code_point(uint32_t cp) {
  // Surrogates are halves of UTF-16 pairs, not characters: 0xD7FF and 0xE000 pass, 0xD800 to
  // 0xDFFF do not.
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  return cp != 0 && cp <= kLastCodePoint && !surrogate;
}

// Retained glyph ids and the requested code points only: no hinting on request, and no
// closure over layout features (an empty feature set pulls in no substitution glyphs).
InputPtr make_subset_input(const SubsetFunctions& f, const std::vector<uint32_t>& code_points,
                           bool drop_hinting) {
  InputPtr input(f.create_input());
  if (!input) return nullptr;
  unsigned flags = HB_SUBSET_FLAGS_RETAIN_GIDS;
  if (drop_hinting) flags |= HB_SUBSET_FLAGS_NO_HINTING;
  // This call replaces the whole flag word, so the flags are combined first and set once.
  f.set_flags(input.get(), flags);
  // A new input starts with a default list of layout features, which has to be emptied explicitly.
  hb_set_clear(f.input_set(input.get(), HB_SUBSET_SETS_LAYOUT_FEATURE_TAG));

  hb_set_t* unicodes = f.unicode_set(input.get());
  for (uint32_t cp : code_points) {
    if (is_usable_code_point(cp)) hb_set_add(unicodes, cp);
  }
  // Code points {0, 0xD800} are both skipped and end here; the request fails instead of giving a
  // font with .notdef alone. The check comes before glyph 0 is added, and that goes to a separate
  // set.
  if (hb_set_is_empty(unicodes)) return nullptr;
  hb_set_add(f.glyph_set(input.get()), kNotdefGlyph);
  return input;
}

}  // namespace

bool FontSubsetUtils::subset_truetype_font(const std::vector<uint8_t>& font_data,
                                           const std::vector<uint32_t>& code_points,
                                           bool drop_hinting, std::vector<uint8_t>* out) {
  // Tested before the clear below, which would otherwise wipe the input font.
  if (out == nullptr || out == &font_data) return false;
  out->clear();
  if (font_data.empty() || code_points.empty() ||
      font_data.size() >= std::numeric_limits<uint32_t>::max()) {
    return false;
  }
  const SubsetFunctions& f = subsetter();
  if (!f.complete()) return false;
  // The blob refers to the bytes of `font_data` without copying them, so the blob and the face
  // made from it must not outlive this call.
  BlobPtr blob(hb_blob_create_or_fail(reinterpret_cast<const char*>(font_data.data()),
                                      static_cast<unsigned>(font_data.size()),
                                      HB_MEMORY_MODE_READONLY, nullptr, nullptr));
  if (!blob || hb_blob_get_length(blob.get()) == 0) return false;
  FacePtr face(hb_face_create(blob.get(), 0));
  // hb_face_create gives an empty face rather than null for bytes that are no font; the glyph
  // count is what reveals them.
  if (!face || hb_face_get_glyph_count(face.get()) == 0) return false;

  InputPtr input = make_subset_input(f, code_points, drop_hinting);
  if (!input) return false;
  FacePtr subset(f.subset(face.get(), input.get()));
  if (!subset) return false;
  BlobPtr subset_blob(hb_face_reference_blob(subset.get()));
  unsigned length = 0;
  const char* data = hb_blob_get_data(subset_blob.get(), &length);
  if (data == nullptr || length == 0) return false;
  // `data` belongs to subset_blob and dies with it, hence the copy. `*out` is filled only here, so
  // each earlier return leaves it empty.
  out->assign(data, data + length);
  return true;
}

}  // namespace morvent::utils
