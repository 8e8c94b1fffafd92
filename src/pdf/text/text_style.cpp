/*
 * Turns what the engine knows of a text object and its font into the style of a span. Reading and
 * applying are separate: read_text_object_style and read_char_fill query the engine and return
 * plain values, which update_text_style later merges into a Style. Facts that depend on the font
 * alone go through the caller's FontStyleCache, while styles parsed from embedded programs stay in
 * the per-document caches. A second route, set_font_style_from_text_object, styles directly from
 * an object without a text page, and ProcessTextObject collects embedded font programs by name.
 */
#include "pdf/text/text_style.h"

#include "font/font_adjuster.h"
#include "font/ft_library.h"
#include "model/string_utils.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/engine_font_facts.h"
#include "pdf/font_program_style.h"
#include "pdf/page_char_records.h"
#include "pdf/pdf_font.h"
#include "pdf/pdf_text_utils.h"

#include <algorithm>
#include <cstdint>

#include <cmath>
#include <string>
#include <vector>

namespace morvent::base {
namespace {

// Bound on |b + c| of a char matrix. A pure rotation has b = -c, so the sum cancels (90 degrees: 1
// + -1 = 0), while a slant adds to one term only (b = 0, c = 0.2 gives 0.2).
constexpr double kSkewTolerance = 0.001;

// True for the plain fill-then-stroke mode only, a common way to fake bold; stroke-only text does
// not count.
bool strokes_after_fill(engine::FPDF_PAGEOBJECT text_object) {
  return engine::pdfium_api()->FPDFTextObj_GetTextRenderMode(text_object) ==
         engine::kFpdfTextRenderFillStroke;
}

nimbel::common::Color clamped_colour(unsigned int r, unsigned int g, unsigned int b, unsigned int a) {
  return {static_cast<int32_t>(std::min(r, 255u)), static_cast<int32_t>(std::min(g, 255u)),
          static_cast<int32_t>(std::min(b, 255u)), static_cast<int32_t>(std::min(a, 255u))};
}

// An empty result means the engine gave no colour, which read_char_fill must tell apart from a
// real black.
std::optional<nimbel::common::Color> object_fill(engine::FPDF_PAGEOBJECT text_object) {
  unsigned int r = 0, g = 0, b = 0, a = 255;
  if (!engine::pdfium_api()->FPDFPageObj_GetFillColor(text_object, &r, &g, &b, &a)) return std::nullopt;
  return clamped_colour(r, g, b, a);
}

// The font name the text page reports for the character; empty when none.
std::string text_page_font_name(engine::FPDF_TEXTPAGE text_page, int index) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  int flags = 0;
  // The first call only asks for the size, which includes the terminating NUL, so a length of 1 is
  // an empty name.
  const unsigned long length = api->FPDFText_GetFontInfo(text_page, index, nullptr, 0, &flags);
  if (length <= 1) return {};
  std::vector<char> buffer(length, '\0');
  api->FPDFText_GetFontInfo(text_page, index, buffer.data(), length, &flags);
  return std::string(buffer.data());
}

// The calls run from the inside out: the base-14 mapping sees the raw name, and the CJK mapping
// and normalisation see its UTF-8 form.
std::string normalised_family(const std::string& name) {
  return font::FontAdjuster::normalize_font_name(font::FontAdjuster::map_cjk_font_name(
      utils::StringUtils::str_to_u8str(font::FontAdjuster::map_base14_font_name(name))));
}

// Percentage for a style: a = 9.6, d = 12, b = c = 0 gives 0.8, so 80. A degenerate matrix, whose
// ratio is zero, infinite or NaN, counts as unscaled.
int horizontal_scale(const TextMatrix& m) {
  const double ratio = std::hypot(m.a, m.c) / std::hypot(m.b, m.d);
  if (!std::isfinite(ratio) || ratio <= 0) return 100;
  return static_cast<int>(std::lround(ratio * 100.0));
}

FaceStyle read_face_style(engine::FPDF_FONT font) {
  const MemoryFace face = MemoryFace::open(font_program_bytes(font));
  return face ? face_style_of(face.get()) : FaceStyle{};
}

// The style the embedded program of `font` states, kept per font for the thread's open
// document; font collection fills it in for the fonts of each loaded page.
FaceStyle face_style(engine::FPDF_FONT font) {
  auto& styles = document_font_caches().face_styles;
  auto found = styles.find(font);
  // A program that cannot be opened is stored as a default FaceStyle, so it is not tried again on
  // each lookup.
  if (found == styles.end()) found = styles.emplace(font, read_face_style(font)).first;
  return found->second;
}

SourceFontStyle font_style(engine::FPDF_FONT font, const std::string& name) {
  const DescriptorStyle descriptor = read_descriptor_style(font);
  // Without an embedded program the null pointer leaves the decision to the name and the
  // descriptor.
  if (!descriptor.embedded) return decide_source_font_style(name, nullptr, descriptor);
  const FaceStyle program = face_style(font);
  return decide_source_font_style(name, &program, descriptor);
}

// The text page reports the font of the char's text object, so every char drawn with the font
// gets the same facts.
FontStyleFacts read_font_style_facts(engine::FPDF_TEXTPAGE text_page, const EngineCharInfo& info) {
  FontStyleFacts facts;
  facts.reported_font_name = text_page_font_name(text_page, info.index);
  if (!facts.reported_font_name.empty()) facts.reported_family = normalised_family(facts.reported_font_name);
  facts.dictionary_name = font::FontManager::source_font_name(text_page, info.index);
  facts.source_font_identity = font::FontManager::source_font_identity(info.font, facts.dictionary_name);
  const SourceFontStyle style = font_style(info.font, font_facts(info.font).base_name);
  facts.italic = style.italic;
  facts.bold = style.bold;
  facts.small_caps = style.small_caps;
  return facts;
}

}  // namespace

TextObjectStyle read_text_object_style(engine::FPDF_TEXTPAGE text_page, const EngineCharInfo& info,
                                       FontStyleCache& fonts) {
  FontStyleFacts unshared;
  const FontStyleFacts* facts = &unshared;
  // Objects without a font handle cannot share a cache entry: they would all meet under the null
  // key, so their facts are read afresh each time.
  if (info.font == nullptr) {
    unshared = read_font_style_facts(text_page, info);
  } else {
    auto [found, added] = fonts.try_emplace(info.font);
    if (added) found->second = read_font_style_facts(text_page, info);
    facts = &found->second;
  }
  TextObjectStyle style;
  style.fill = object_fill(info.text_object);
  style.reported_font_name = facts->reported_font_name;
  style.reported_family = facts->reported_family;
  style.dictionary_name = facts->dictionary_name;
  style.source_font_identity = facts->source_font_identity;
  style.italic = facts->italic;
  // The render mode belongs to the object, so it is added here and kept out of the cached facts;
  // otherwise one stroked object would turn all later text in that font bold.
  style.bold = facts->bold || strokes_after_fill(info.text_object);
  style.small_caps = facts->small_caps;
  return style;
}

nimbel::common::Color read_char_fill(engine::FPDF_TEXTPAGE text_page, const EngineCharInfo& info,
                                     const TextObjectStyle& object_style) {
  if (object_style.fill) return *object_style.fill;
  unsigned int r = 0, g = 0, b = 0, a = 255;
  // When neither the object nor the text page has a colour, the result is a default Color.
  if (!engine::pdfium_api()->FPDFText_GetFillColor(text_page, info.index, &r, &g, &b, &a)) return {};
  return clamped_colour(r, g, b, a);
}

void update_text_style(const EngineCharInfo& info, const nimbel::common::Color& fill,
                       const TextObjectStyle& object_style, nimbel::common::Style& style) {
  if (std::fabs(info.matrix.b + info.matrix.c) > kSkewTolerance) style.italic = true;
  style.font_size = utils::PDFUtils::get_font_size(info);
  style.color = fill;
  // For a tiny size or a missing font name, the family already in the style stays.
  if (style.font_size > 0.5f && !object_style.reported_font_name.empty()) {
    style.font_family = object_style.reported_family;
  }
  if (object_style.italic) style.italic = true;
  if (object_style.bold) style.bold = true;
  if (object_style.small_caps) style.small_caps = true;
  style.horizontal_scale = horizontal_scale(info.matrix);
}

void set_font_style_from_text_object(engine::FPDF_PAGEOBJECT text_object,
                                     nimbel::common::Style& style) {
  if (text_object == nullptr) return;
  const engine::PdfiumApi* api = engine::pdfium_api();
  engine::FPDF_FONT font = api->FPDFTextObj_GetFont(text_object);
  const std::string name = font_base_name(font);
  const SourceFontStyle source = font_style(font, name);
  if (source.italic) style.italic = true;
  if (source.bold || strokes_after_fill(text_object)) style.bold = true;
  if (source.small_caps) style.small_caps = true;
  // Unlike the flags above, which are only raised, the family is always overwritten; the base-14
  // mapping of normalised_family is not applied here.
  style.font_family = font::FontAdjuster::normalize_font_name(
      font::FontAdjuster::map_cjk_font_name(utils::StringUtils::str_to_u8str(name)));
}

bool ProcessTextObject(engine::FPDF_PAGEOBJECT text_object,
                       std::map<std::string, std::vector<unsigned char>>& fonts) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  engine::FPDF_FONT font = text_object ? api->FPDFTextObj_GetFont(text_object) : nullptr;
  // Comparing with 1 also rejects the engine's -1 for a failed query.
  if (font == nullptr || api->FPDFFont_GetIsEmbedded(font) != 1) return false;
  const std::string name = font_base_name(font);
  // The name is the map key, so unnamed fonts would overwrite one another.
  if (name.empty()) return false;
  fonts[utils::StringUtils::str_to_u8str(name)] = font_program_bytes(font);
  return true;
}

}  // namespace morvent::base
