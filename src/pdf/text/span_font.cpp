/*
 * Settles a span's font in two steps: a lookup for the whole document font, then, only if that
 * names no family, a search for the span's own characters.
 */
#include "pdf/text/span_font.h"

#include "font/font_adjuster.h"

namespace morvent::base {
namespace {

void take_face(nimbel::common::TextSpan& span, const nimbel::common::FontInfo& face) {
  span.style.font_family = font::FontAdjuster::serialized_family_for_face(face);
  span.style.matched_font_name = face.family;
  span.style.language = face.language;
}

}  // namespace

void apply_document_font(nimbel::common::TextSpan& span, const std::string& source_name, font::FontManager& fonts) {
  nimbel::common::FontInfo key;
  key.bold = span.style.bold;
  key.italic = span.style.italic;
  key.font_size = span.style.font_size;
  // Set before the early returns, so the name is kept even when no face is found.
  span.style.source_font_name = source_name;
  const nimbel::common::FontInfo& record = fonts.get_font_info(key, span.source_font_identity);
  if (!record.family.empty()) {
    take_face(span, record);
    return;
  }
  // Without an identity in the record there is no document font to resolve for the run.
  if (record.source_font_identity.empty()) return;
  // No one installed face shows all the font's text: the span gets a face for its own.
  const nimbel::common::FontInfo run = fonts.resolve_font_for_run(key, span.source_font_identity, span.chars, nullptr);
  if (!run.family.empty()) take_face(span, run);
}

}  // namespace morvent::base
