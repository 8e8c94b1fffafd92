/*
 * Turns a span's overlays, in list order, into content of the paragraph passed in. A fraction
 * joins the line as math; other kinds that pass the text-frame predicate become a frame anchored
 * to the paragraph, and all but boxes get one inner paragraph of text.
 */
#include <string>

#include "docx/maker/docx_maker.h"
#include "docx/maker/docx_text_predicates.h"
#include "docx/model/docx_units.h"
#include "docx/model/emu_rect.h"
#include "utils/color_text.h"

// Inline overlays of a span: stacked fractions in the line, boxes and text boxes on the page.
namespace morvent::conversion::docx {

using nimbel::common::TextInlineOverlay;
using razizov::model::Paragraph;

namespace {

std::string overlay_colour(const nimbel::common::Color& colour, bool present) {
  return present ? utils::ColorText::color_to_hex_string(colour, false, false) : std::string();
}

}  // namespace

razizov::model::RunStyle DocxMaker::overlay_run_style(const TextInlineOverlay& overlay) const {
  // Languages are picked from the run's text, so both parts of a fraction are joined; only the
  // style is kept.
  razizov::model::Text run(overlay.text + overlay.denominator);
  // Scale and spacing skip tracking resolution and the readable limit.
  set_text_style(run, overlay.style, overlay.horizontal_scale, overlay.spacing_twips, true, false, false, 0.0f,
                 std::nullopt);  // fitted to its own frame
  return run.style;
}

void DocxMaker::emit_text_inline_overlays(Paragraph& paragraph, const nimbel::common::TextSpan& span) {
  for (const TextInlineOverlay& overlay : span.overlays) {
    if (overlay.kind == kFractionOverlay) {
      // A fraction lacking either part is dropped whole, with no frame instead.
      if (overlay.text.empty() || overlay.denominator.empty()) continue;
      paragraph.appendMathFraction(overlay.text, overlay.denominator, overlay.open_delimiter,
                                   overlay.close_delimiter, overlay_run_style(overlay));
      continue;
    }
    if (!docx_inline_overlay_emits_text_frame(overlay)) continue;
    auto& frame = append_text_frame(paragraph, emu_rect(overlay.rect), false,
                                    overlay_colour(overlay.fill_color, overlay.has_fill),
                                    overlay_colour(overlay.line_color, overlay.has_line), false);
    if (overlay.kind == kBoxOverlay) continue;
    frame.wrapSquare = false;
    Paragraph& content = frame.appendParagraph();
    reset_paragraph_format(content);
    // The reset leaves an exact line of 1 twip, so the height must be set after it: 12 points give
    // 240.
    content.setLineSpacingExactly(to_twips(overlay.style.line_height));
    content.style.jc = 0;
    content.appendText(overlay.text).style = overlay_run_style(overlay);
  }
}

}  // namespace morvent::conversion::docx
