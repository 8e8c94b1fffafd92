#pragma once

#include "model/text_model.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/engine_char_info.h"

namespace morvent::base {

// Font facts the engine's font object reports (descriptor flags, weight, italic angle).
bool font_reports_bold(engine::FPDF_FONT font);
bool font_reports_italic(engine::FPDF_FONT font);

// The style of a span from its representative character: italic from a skewed matrix or the
// font, bold from the font name, fill-then-stroke rendering or the font, size, fill colour
// with alpha, horizontal scale and the normalised family. Bold and italic are only ever set.
// Call under the engine lock.
void update_text_style(engine::FPDF_TEXTPAGE text_page, const EngineCharInfo& info,
                       nimbel::common::Style& style);

// Bold, italic and family from a text object alone. Call under the engine lock.
void set_font_style_from_text_object(engine::FPDF_PAGEOBJECT text_object,
                                     nimbel::common::Style& style);

}  // namespace morvent::base

#include <map>
#include <string>
#include <vector>

namespace morvent::base {

// Stores the embedded font program of the object's font under its base name (replacing an
// earlier entry); false without a font or for a font the document does not embed.
bool ProcessTextObject(engine::FPDF_PAGEOBJECT text_object,
                       std::map<std::string, std::vector<unsigned char>>& fonts);

}  // namespace morvent::base
