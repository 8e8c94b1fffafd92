#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "font/font_info.h"
#include "model/text_model.h"

namespace font {
class FontManager;
}  // namespace font

// The face of one text span for the document span font plan: the span's font names and
// language, and its resolved font plan bound to that face and, in the final call, measured.
namespace morvent::common {

// The per-span steps of one call of the document span font plan. A span whose plan can neither
// be finalised nor rescued (an alternate face, legacy metrics) clears the success flag.
class SpanFontBinder {
 public:
  // `ocr_document_face` may be null; `final_plan` lets plans be finalised.
  SpanFontBinder(font::FontManager& fonts, const nimbel::common::FontInfo* ocr_document_face, bool final_plan);

  // Chooses the span's face (`face` is the one offered: its group's or a neighbour's), writes its
  // font names and language and, when `finalize` and the call is final, binds and measures its
  // plan. `latin_line` marks a span of a Latin-only OCR line.
  void bind_span_font(nimbel::common::TextSpan& span, const nimbel::common::FontInfo* face, bool finalize,
                      bool latin_line);
  // An OCR-keyed span gets the OCR document face (the Latin default face for Latin-only text when
  // that face is East Asian): bound when it covers the span, as font names otherwise.
  void bind_ocr_document_face(nimbel::common::TextSpan& span) const;
  // An unbound OCR-keyed span without a family takes the OCR Latin default family.
  static void apply_ocr_latin_default_family(nimbel::common::TextSpan& span);

  // The face the span's plan names, else the document face of its family (null when none).
  const nimbel::common::FontInfo* span_plan_face(const nimbel::common::TextSpan& span) const;
  // Latin text wants a face that is not East Asian, CJK text one that is; `when_neutral` answers
  // for a span without letters of either.
  bool face_matches_span_script(const nimbel::common::FontInfo& face, const nimbel::common::TextSpan& span,
                                bool when_neutral) const;
  // The style's family, else the family part of the span's source font.
  static std::string span_family_or_source_family(const nimbel::common::TextSpan& span);

  // A request record with the style's bold, italic and size.
  static nimbel::common::FontInfo style_request(const nimbel::common::Style& style);

  font::FontManager& fonts() const { return fonts_; }
  bool succeeded() const { return success_; }

 private:
  // A bound plan measured again when it no longer fits its span.
  void refinalize_bound_plan(nimbel::common::TextSpan& span, const nimbel::common::FontInfo* given);
  // The face for an unbound span: `given` itself or a face stored in `found`; null when none.
  // `name` is the font key it was looked up by.
  const nimbel::common::FontInfo* choose_face(const nimbel::common::TextSpan& span,
                                              const nimbel::common::FontInfo* given, std::string& name,
                                              std::optional<nimbel::common::FontInfo>& found);
  // The span's plan bound to `face` (font names written) and measured in the final call.
  void bind_chosen_face(nimbel::common::TextSpan& span, const nimbel::common::FontInfo& face,
                        const nimbel::common::FontInfo* given, bool finalising);
  // A failed finalisation rescued: legacy metrics of the offered face when it covers the span,
  // else an alternate face other than `face_id`, else legacy metrics. False when all fail.
  bool recover_span_font_plan(nimbel::common::TextSpan& span, const std::string& reason, const std::string& face_id,
                              const nimbel::common::FontInfo* face, const nimbel::common::FontInfo* given);

  font::FontManager& fonts_;
  const nimbel::common::FontInfo* ocr_document_face_;
  bool final_plan_;
  bool success_ = true;
};

// True when the face has a glyph for every code point of the span that needs one of its own.
bool font_covers_span(const nimbel::common::FontInfo& face, const nimbel::common::TextSpan& span);

// A code point of a script (Latin, Han, Kana, Hangul, Thai, Arabic, Hebrew or Indic).
bool is_letter_code_point(uint32_t code_point);
bool span_has_letter(const nimbel::common::TextSpan& span);

}  // namespace morvent::common
