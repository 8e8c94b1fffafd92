#pragma once

#include "model/span_whitespace.h"
#include "pdf/engine/pdfium_api.h"

#include <cstdint>
#include <optional>

namespace morvent::base {

// An affine matrix (a, b, c, d, e, f): x' = a x + c y + e, y' = b x + d y + f.
struct TextMatrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  void apply(double x, double y, double& out_x, double& out_y) const {
    out_x = a * x + c * y + e;
    out_y = b * x + d * y + f;
  }
};

// Left, bottom, right, top.
struct CharRect {
  double left = 0, bottom = 0, right = 0, top = 0;
  bool has_area() const { return left < right && bottom < top; }
  // The box of the four mapped corners.
  CharRect transformed(const TextMatrix& m) const;
  // transformed(m).right, without the other three sides.
  double mapped_right(const TextMatrix& m) const;
};

// One character of the engine's text page, as the public interface reports it.
struct EngineCharInfo {
  static constexpr int kNormal = 0;
  static constexpr int kGenerated = 1;
  static constexpr int kNotUnicode = 2;
  static constexpr int kHyphen = 3;
  static constexpr int kPiece = 4;
  static constexpr std::uint32_t kGeneratedCode = utils::kGeneratedCharCode;

  int index = -1;
  int char_type = kNormal;
  std::uint32_t unicode = 0;
  // The character code in the font's encoding. The interface reports it only for characters
  // without a Unicode value (the engine hands such a code out as the character's value) and
  // for generated characters; elsewhere the Unicode value stands in and code_known is false.
  std::uint32_t char_code = 0;
  bool code_known = false;
  double origin_x = 0, origin_y = 0;
  CharRect char_box;
  CharRect loose_box;
  TextMatrix matrix;
  engine::FPDF_PAGEOBJECT text_object = nullptr;
  engine::FPDF_FONT font = nullptr;
  float object_font_size = 0.0f;  // the text object's font size (as set by Tf)
  // Kept with the loaded page's records: the char's first repaired code point
  // (PDFUtils::normalized_text_unicode) and whether more follow it. Unset elsewhere.
  std::optional<std::uint32_t> text_code_point;
  bool more_code_points = false;
};

// The box the clip path leaves (the intersection of its paths' point boxes); none when the
// clip path has no points. Call under the engine lock.
std::optional<CharRect> clip_path_box(engine::FPDF_CLIPPATH clip);

// The font size the text page reports for the char (FPDFText_GetFontSize), from its record: the
// engine answers with the text object's font size, or 1 when the char has no text object or
// the object no font. No engine call.
float reported_font_size(const EngineCharInfo& info);

// Reads character `index` of `text_page`. The font and font size are those of the char's text
// object, so a `previous` char of the same text object lends them. Call under the engine lock.
EngineCharInfo read_char_info(engine::FPDF_TEXTPAGE text_page, int index,
                              const EngineCharInfo* previous = nullptr);
// The same, written into `info`, a default record (no record is copied).
void fill_char_info(engine::FPDF_TEXTPAGE text_page, int index, const EngineCharInfo* previous,
                    EngineCharInfo& info);

}  // namespace morvent::base
