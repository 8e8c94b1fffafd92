#pragma once

#include <memory>

// HarfBuzz's object types, declared here so that callers of the shaping classes do not parse
// the HarfBuzz headers.
struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;
struct hb_buffer_t;
struct hb_language_impl_t;

namespace nimbel::font {

struct HbBlobDestroyer {
  void operator()(hb_blob_t* blob) const;
};
struct HbFaceDestroyer {
  void operator()(hb_face_t* face) const;
};
struct HbFontDestroyer {
  void operator()(hb_font_t* font) const;
};
struct HbBufferDestroyer {
  void operator()(hb_buffer_t* buffer) const;
};

using HbBlobPtr = std::unique_ptr<hb_blob_t, HbBlobDestroyer>;
using HbFacePtr = std::unique_ptr<hb_face_t, HbFaceDestroyer>;
using HbFontPtr = std::unique_ptr<hb_font_t, HbFontDestroyer>;
using HbBufferPtr = std::unique_ptr<hb_buffer_t, HbBufferDestroyer>;

}  // namespace nimbel::font
