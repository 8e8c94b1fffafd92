/*
 * Replaces the text of spans flagged as unmapped, first by recognising their part of the page
 * raster and, where that gives nothing, char by char. The fallback relies on a table of bullet and
 * blank glyphs that a scan of the text page's chars builds, so the scan runs before the spans are
 * visited. Its tables live in the reader state and are dropped when the document generation
 * changes. Without a usable raster the spans stay as they are.
 */
#include "pdf/text/garbled_text.h"

#include "ai/ordaxis_model.h"
#include "utils/ocr_image_enhance.h"
#include "utils/text_chars.h"
#include "model/utf8.h"
#include "model/result_type.h"
#include "model/vel_logger.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/engine_char_info.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_state.h"
#include "pdf/text/bullet_glyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace morvent::base {
namespace {

using nimbel::common::CharMap;

// Each outline is requested at this one size, so the shape test does not depend on how large the
// char is set on the page.
constexpr float kBulletOutlineSize = 12.0f;

// The tables are reached through this function, which swaps them for empty ones on the first
// access after the generation changes. Going to the state directly could return the previous
// document's records.
NoUnicodeTables& no_unicode_tables() {
  ReaderState& state = reader_state();
  NoUnicodeTables& tables = state.no_unicode_tables;
  if (tables.document_generation != state.document_generation) {
    tables = NoUnicodeTables{};
    tables.document_generation = state.document_generation;
  }
  return tables;
}

bool is_private_use(std::uint32_t code_point) { return code_point >= 0xE000 && code_point <= 0xF8FF; }

// A private-use code counts as lacking Unicode even when the engine reports it as mapped, since
// the code itself names no standard character.
bool lacks_unicode(const EngineCharInfo& info) {
  return info.char_type == EngineCharInfo::kNotUnicode || is_private_use(info.unicode);
}

// The page raster of a page record as a matrix sharing its pixels; empty when it has none.
cv::Mat raster_view(nimbel::common::ImageObject& image) {
  // The matrix copies nothing, so the image's pixels must stay alive and unresized while it is in
  // use. Rows are taken as unpadded: 100 by 50 pixels in 3 channels need at least 15000 elements.
  const int width = image.width;
  const int height = image.height;
  const int channels = image.channels;
  if (image.spilled || width <= 0 || height <= 0 || (channels != 1 && channels != 3 && channels != 4) ||
      image.pixels.size() < static_cast<std::size_t>(width) * height * channels) {
    return {};
  }
  return cv::Mat(height, width, CV_8UC(channels), image.pixels.data());
}

// The words recognised in the crop, lines joined by spaces; empty without a model or when
// nothing is recognised.
std::string recognise(void* ocr_model, const cv::Mat& image) {
  if (ocr_model == nullptr || image.empty()) return {};
  std::vector<nimbel::common::TextSpan> spans;
  model::OrdaxisModel::get_instance().ocr(ocr_model, image, spans, nullptr);
  std::string text;
  for (const nimbel::common::TextSpan& span : spans) {
    if (span.text.empty()) continue;
    if (!text.empty()) text += ' ';
    text += span.text;
  }
  return text;
}

// What a character that recognition could not read becomes: its bullet or blank when its glyph
// was recognised as one; a private-use symbol (a check mark of a symbol font) keeps its code, as
// extraction left it, so its run still draws it in its font; anything else a space.
std::uint32_t unread_char_replacement(std::uint32_t code_point, const std::unordered_map<wchar_t, CharMap>& map) {
  // The table is searched first because a private-use code may have been recognised as a bullet,
  // and that must win over keeping the code.
  const auto found = map.find(static_cast<wchar_t>(code_point));
  if (found != map.end()) return found->second.replacement;
  return is_private_use(code_point) ? code_point : 0x20;
}

std::wstring wide_text(const std::string& utf8_text) {
  std::wstring wide;
  std::size_t pos = 0;
  while (pos < utf8_text.size()) wide.push_back(static_cast<wchar_t>(utils::utf8::decode_next(utf8_text, &pos)));
  return wide;
}

}  // namespace

std::optional<cv::Rect> garbled_span_crop(const nimbel::common::Rect& box, float g, const cv::Size& raster) {
  const float w = box.right - box.left;
  const float h = box.bottom - box.top;
  // The margins are in raster pixels and capped: a box 100 points wide and 12 high at g = 2 gets
  // 10 and 7, not 50 and 12.
  const float margin_x = std::min(0.25f * w * g, 10.0f);
  const float margin_y = std::min(0.5f * h * g, 7.0f);
  const float x0 = std::max(std::floor(box.left * g - margin_x), 0.0f);
  const float y0 = std::max(std::floor(box.top * g - margin_y), 0.0f);
  const float width = std::min(static_cast<float>(raster.width) - x0, std::ceil((margin_x + w) * g));
  const float height = std::min(static_cast<float>(raster.height) - y0, std::ceil((margin_y + h) * g));
  // This runs before the casts to int. A box past the right edge gives a negative width, and the
  // negated comparison also turns away NaN. What passes lies within the raster, as taking a
  // sub-matrix requires.
  if (!(width >= 1.0f && height >= 1.0f) || x0 >= static_cast<float>(raster.width) ||
      y0 >= static_cast<float>(raster.height)) {
    return std::nullopt;
  }
  return cv::Rect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(width), static_cast<int>(height));
}

void PDFManager::cal_list_symbol() {
  engine::EngineLock lock;
  NoUnicodeTables& tables = no_unicode_tables();
  // The map is cleared before the null check, so a page without text does not keep the last page's
  // entries. The group is not cleared and grows from call to call within a document.
  tables.map.clear();
  engine::FPDF_TEXTPAGE text_page = get_text_page();
  if (text_page == nullptr) return;
  const int height = static_cast<int>(get_page_height());
  const TextMatrix pm = get_page_matrix();
  const int count = engine::pdfium_api()->FPDFText_CountChars(text_page);
  bool in_run = false;
  for (int k = 0; k < count; ++k) {
    const EngineCharInfo info = read_char_info(text_page, k);
    if (!lacks_unicode(info)) {
      in_run = false;
      continue;
    }
    CharMap record;
    // Only the first char of a run without Unicode is tested as a symbol. With codes U+E000,
    // U+E001, A, U+E002 the first and last are tested, and the A ends the first run.
    if (!in_run) {
      const bool by_code = info.char_type == EngineCharInfo::kNotUnicode;
      const std::optional<GlyphPath> path = glyph_path(info.font, info.unicode, by_code, kBulletOutlineSize);
      std::uint32_t replacement = 0;
      if (path && cal_symbol_from_glyph_path(*path, replacement)) {
        record = CharMap{info.unicode, replacement, 0, 0, GetRect(height, pm, info.char_box), 0};
        // emplace keeps the record already there when the same code turns up again.
        tables.map.emplace(static_cast<wchar_t>(info.unicode), record);
      }
    }
    // An untested or unrecognised char adds a default record, so the group gains one entry for
    // each char that lacks Unicode.
    tables.group.push_back(record);
    in_run = true;
  }
}

std::unordered_map<wchar_t, CharMap> PDFManager::get_no_unicode_map() { return no_unicode_tables().map; }

std::vector<CharMap> PDFManager::get_no_unicode_group() { return no_unicode_tables().group; }

void PDFManager::update_span(const std::function<void*()>& ocr_model, nimbel::common::Page& page) {
  cv::Mat raster = raster_view(page.page_image);
  if (raster.empty()) return;
  // The scale is in points per pixel: 0.5 gives g = 2 pixels per point. A scale of zero or less
  // counts as 1.
  const float g = page.image_scale > 0 ? 1.0f / page.image_scale : 1.0f;
  cal_list_symbol();
  const std::unordered_map<wchar_t, CharMap> map = get_no_unicode_map();
  for (nimbel::common::TextSpan& span : page.spans) {
    if (!span.unmapped_text) continue;
    std::string text;
    if (const std::optional<cv::Rect> crop = garbled_span_crop(span.rect, g, raster.size())) {
      // The model is asked for only here, so a page with no flagged span never requests one. A
      // missing provider gives a null model, which reads as empty text and leads to the fallback
      // below.
      text = recognise(ocr_model ? ocr_model() : nullptr, utils::OcrImageEnhance::enhanceImageForOCR(raster(*crop)));
    }
    if (!text.empty()) {
      span.text = text;
      utils::TextChars::update_chars(wide_text(text), span.chars);
      continue;
    }
    for (nimbel::common::Char& c : span.chars) {
      c.code_point = unread_char_replacement(c.code_point, map);
      c.keep = true;
    }
  }
}

}  // namespace morvent::base
