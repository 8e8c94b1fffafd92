/*
 * Gives the handles' deleters their bodies, where hb.h is included. Each drops one reference;
 * HarfBuzz frees an object with its last.
 */
#include "font/shaping/harfbuzz_handles.h"

#include <hb.h>

namespace nimbel::font {

void HbBlobDestroyer::operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
void HbFaceDestroyer::operator()(hb_face_t* face) const { hb_face_destroy(face); }
void HbFontDestroyer::operator()(hb_font_t* font) const { hb_font_destroy(font); }
void HbBufferDestroyer::operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }

}  // namespace nimbel::font
