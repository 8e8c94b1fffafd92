#include "pdf/engine_char_info.h"

#include "pdf/engine/pdfium_library.h"

#include <algorithm>

namespace morvent::base {

CharRect CharRect::transformed(const TextMatrix& m) const {
  // Each product once; a corner sums them as TextMatrix::apply does, so the values are the same.
  const double ax[] = {m.a * left, m.a * right};
  const double bx[] = {m.b * left, m.b * right};
  const double cy[] = {m.c * bottom, m.c * top};
  const double dy[] = {m.d * bottom, m.d * top};
  CharRect out{ax[0] + cy[0] + m.e, bx[0] + dy[0] + m.f, ax[0] + cy[0] + m.e, bx[0] + dy[0] + m.f};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      const double mx = ax[i] + cy[j] + m.e;
      const double my = bx[i] + dy[j] + m.f;
      out.left = std::min(out.left, mx);
      out.right = std::max(out.right, mx);
      out.bottom = std::min(out.bottom, my);
      out.top = std::max(out.top, my);
    }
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
      if (!api->FPDFPathSegment_GetPoint(api->FPDFClipPath_GetPathSegment(clip, p, s), &x, &y)) {
        continue;
      }
      if (!path_box) path_box = CharRect{x, y, x, y};
      path_box->left = std::min<double>(path_box->left, x);
      path_box->right = std::max<double>(path_box->right, x);
      path_box->bottom = std::min<double>(path_box->bottom, y);
      path_box->top = std::max<double>(path_box->top, y);
    }
    if (!path_box) continue;
    if (!clip_box) {
      clip_box = path_box;
      continue;
    }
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

void fill_char_info(engine::FPDF_TEXTPAGE text_page, int index, const EngineCharInfo* previous,
                    EngineCharInfo& info) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  info.index = index;
  info.unicode = api->FPDFText_GetUnicode(text_page, index);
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
    info.char_code = info.unicode;
  }
  api->FPDFText_GetCharOrigin(text_page, index, &info.origin_x, &info.origin_y);
  CharRect& box = info.char_box;
  api->FPDFText_GetCharBox(text_page, index, &box.left, &box.right, &box.bottom, &box.top);
  engine::FS_RECTF loose{};
  if (api->FPDFText_GetLooseCharBox(text_page, index, &loose)) {
    info.loose_box = {loose.left, loose.bottom, loose.right, loose.top};
  }
  engine::FS_MATRIX m{1, 0, 0, 1, 0, 0};
  if (api->FPDFText_GetMatrix(text_page, index, &m)) info.matrix = {m.a, m.b, m.c, m.d, m.e, m.f};
  info.text_object = api->FPDFText_GetTextObject(text_page, index);
  if (info.text_object == nullptr) return;
  if (previous != nullptr && previous->text_object == info.text_object) {
    info.font = previous->font;
    info.object_font_size = previous->object_font_size;
  } else {
    info.font = api->FPDFTextObj_GetFont(info.text_object);
    api->FPDFTextObj_GetFontSize(info.text_object, &info.object_font_size);
  }
}

}  // namespace morvent::base
