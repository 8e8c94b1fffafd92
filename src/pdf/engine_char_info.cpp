/*
 * Gathers what the engine reports about a character or a clip path into plain records and boxes. A
 * text page is read one character at a time, and a caller that passes the character before it
 * saves the font queries within a run of the same text object. Boxes are mapped through a matrix
 * by summing precomputed products, with no engine call. The functions that do call the engine use
 * its function table directly, so the library must already be loaded.
 */
#include "pdf/engine_char_info.h"

#include "pdf/engine/pdfium_library.h"

#include <algorithm>

namespace morvent::base {

namespace {

// The products of a box's sides with a matrix, each worked out once; a corner sums them as
// TextMatrix::apply does, so its values are the same.
struct MappedCorners {
  // Index 0 is the left or bottom side, index 1 the right or top. With box left 0, bottom 0, right
  // 2, top 1 and matrix (0, 1, -1, 0, 5, 0), corner (1, 1) lands at x = 0 - 1 + 5 = 4 and y = 2 +
  // 0 + 0 = 2.
  MappedCorners(const CharRect& box, const TextMatrix& m)
      : ax{m.a * box.left, m.a * box.right}, bx{m.b * box.left, m.b * box.right},
        cy{m.c * box.bottom, m.c * box.top}, dy{m.d * box.bottom, m.d * box.top}, e(m.e), f(m.f) {}
  double x(int i, int j) const { return ax[i] + cy[j] + e; }
  double y(int i, int j) const { return bx[i] + dy[j] + f; }

  double ax[2], bx[2], cy[2], dy[2], e, f;
};

}  // namespace

// Under rotation or mirroring any corner may become an extreme, so all four are compared. The
// quarter turn (0, 1, -1, 0, 5, 0) takes the box 0..2 by 0..1 to x 4..5 and y 0..2.
CharRect CharRect::transformed(const TextMatrix& m) const {
  const MappedCorners corners(*this, m);
  // Seeded with a real corner: starting from zeros would stretch the box to the origin.
  CharRect out{corners.x(0, 0), corners.y(0, 0), corners.x(0, 0), corners.y(0, 0)};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      const double mx = corners.x(i, j);
      const double my = corners.y(i, j);
      out.left = std::min(out.left, mx);
      out.right = std::max(out.right, mx);
      out.bottom = std::min(out.bottom, my);
      out.top = std::max(out.top, my);
    }
  }
  return out;
}

// Uses the same corner sums as transformed, so both give exactly the same value; change them
// together.
double CharRect::mapped_right(const TextMatrix& m) const {
  const MappedCorners corners(*this, m);
  double out = corners.x(0, 0);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) out = std::max(out, corners.x(i, j));
  }
  return out;
}

std::optional<CharRect> clip_path_box(engine::FPDF_CLIPPATH clip) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  std::optional<CharRect> clip_box;
  const int paths = api->FPDFClipPath_CountPaths(clip);
  for (int p = 0; p < paths; ++p) {
    std::optional<CharRect> path_box;
    const int segments = api->FPDFClipPath_CountPathSegments(clip, p);
    for (int s = 0; s < segments; ++s) {
      float x = 0, y = 0;
      // A segment whose point cannot be read is left out and the path's other points still count.
      if (!api->FPDFPathSegment_GetPoint(api->FPDFClipPath_GetPathSegment(clip, p, s), &x, &y)) {
        continue;
      }
      if (!path_box) path_box = CharRect{x, y, x, y};
      path_box->left = std::min<double>(path_box->left, x);
      path_box->right = std::max<double>(path_box->right, x);
      path_box->bottom = std::min<double>(path_box->bottom, y);
      path_box->top = std::max<double>(path_box->top, y);
    }
    // A path without a readable point does not narrow the result.
    if (!path_box) continue;
    if (!clip_box) {
      clip_box = path_box;
      continue;
    }
    // Paths that do not overlap leave an inverted box, not an empty optional: x ranges 0..10 and
    // 20..30 give left 20 and right 10, for which has_area() is false.
    clip_box->left = std::max(clip_box->left, path_box->left);
    clip_box->right = std::min(clip_box->right, path_box->right);
    clip_box->bottom = std::max(clip_box->bottom, path_box->bottom);
    clip_box->top = std::min(clip_box->top, path_box->top);
  }
  return clip_box;
}

float reported_font_size(const EngineCharInfo& info) {
  return info.text_object != nullptr && info.font != nullptr ? info.object_font_size : 1.0f;
}

EngineCharInfo read_char_info(engine::FPDF_TEXTPAGE text_page, int index,
                              const EngineCharInfo* previous) {
  EngineCharInfo info;
  fill_char_info(text_page, index, previous, info);
  return info;
}

// `info` must start as a default record, because a field whose query fails, and the font when
// there is no text object, is simply not assigned.
void fill_char_info(engine::FPDF_TEXTPAGE text_page, int index, const EngineCharInfo* previous,
                    EngineCharInfo& info) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  info.index = index;
  info.unicode = api->FPDFText_GetUnicode(text_page, index);
  // Only an answer of 1 counts as yes in these tests, so an error answer falls through to the next
  // case. Generated characters are settled first.
  if (api->FPDFText_IsGenerated(text_page, index) == 1) {
    info.char_type = EngineCharInfo::kGenerated;
    info.char_code = EngineCharInfo::kGeneratedCode;
    info.code_known = true;
  } else if (api->FPDFText_HasUnicodeMapError(text_page, index) == 1) {
    info.char_type = EngineCharInfo::kNotUnicode;
    info.char_code = info.unicode;
    info.code_known = true;
  } else {
    info.char_type = api->FPDFText_IsHyphen(text_page, index) == 1 ? EngineCharInfo::kHyphen
                                                                   : EngineCharInfo::kNormal;
    // code_known stays false here, which keeps unicode_from_embedded_face_cmap from taking this
    // Unicode value for a glyph number.
    info.char_code = info.unicode;
  }
  api->FPDFText_GetCharOrigin(text_page, index, &info.origin_x, &info.origin_y);
  CharRect& box = info.char_box;
  // The engine's argument order is left, right, bottom, top, unlike the member order of CharRect.
  api->FPDFText_GetCharBox(text_page, index, &box.left, &box.right, &box.bottom, &box.top);
  engine::FS_RECTF loose{};
  if (api->FPDFText_GetLooseCharBox(text_page, index, &loose)) {
    info.loose_box = {loose.left, loose.bottom, loose.right, loose.top};
  }
  engine::FS_MATRIX m{1, 0, 0, 1, 0, 0};
  if (api->FPDFText_GetMatrix(text_page, index, &m)) info.matrix = {m.a, m.b, m.c, m.d, m.e, m.f};
  info.text_object = api->FPDFText_GetTextObject(text_page, index);
  if (info.text_object == nullptr) return;
  // Handles are compared by address, so `previous` must be an already filled record of the same
  // open page.
  if (previous != nullptr && previous->text_object == info.text_object) {
    info.font = previous->font;
    info.object_font_size = previous->object_font_size;
  } else {
    info.font = api->FPDFTextObj_GetFont(info.text_object);
    api->FPDFTextObj_GetFontSize(info.text_object, &info.object_font_size);
  }
}

}  // namespace morvent::base
