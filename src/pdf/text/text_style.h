#pragma once

#include "model/text_model.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/engine_char_info.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace morvent::base {

// What the engine reports of a text object and its font for styling the object's chars.
struct TextObjectStyle {
  std::optional<nimbel::common::Color> fill;  // the object's own fill colour
  std::string reported_font_name;             // the text page's font name; empty when none
  std::string reported_family;                // that name normalised as a style's family
  std::string dictionary_name;                // the font dictionary's name, subset tag removed
  std::string source_font_identity;
  bool italic = false;  // from the font's name, program or descriptor
  bool bold = false;    // from the font's name, program or descriptor, or the render mode
  bool small_caps = false;
};

// What a text object's style takes from its font alone: the same for every object drawn with it.
struct FontStyleFacts {
  std::string reported_font_name;
  std::string reported_family;
  std::string dictionary_name;
  std::string source_font_identity;
  bool italic = false;
  bool bold = false;  // from the font's name or the font, whatever the render mode
  bool small_caps = false;
};

// The style facts of the fonts of one text page, each read once.
using FontStyleCache = std::unordered_map<engine::FPDF_FONT, FontStyleFacts>;

// The styling facts of the text object of character `info` (which has one), its font's read
// once into `fonts`. Call under the engine lock.
TextObjectStyle read_text_object_style(engine::FPDF_TEXTPAGE text_page, const EngineCharInfo& info,
                                       FontStyleCache& fonts);

// The fill colour with alpha of character `info`: its object's, else the text page's. Call
// under the engine lock.
nimbel::common::Color read_char_fill(engine::FPDF_TEXTPAGE text_page, const EngineCharInfo& info,
                                     const TextObjectStyle& object_style);

// The style of a span from its representative character: italic from a skewed matrix or the
// font, bold and small capitals from the font, size, fill colour, horizontal scale and the
// normalised family. Bold, italic and small capitals are only ever set.
void update_text_style(const EngineCharInfo& info, const nimbel::common::Color& fill,
                       const TextObjectStyle& object_style, nimbel::common::Style& style);

// Bold, italic, small capitals and family from a text object alone. Call under the engine lock.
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
