/*
 * Reads the characters and fonts of the loaded text page from the engine in one pass and answers
 * later requests from memory. The records live in the reader state and are tied to one text page
 * handle; loaded_records refills them when the loaded page no longer matches. char_record and
 * loaded_chars can trigger that refill, while chars_in_memory and loaded_font_facts only look at
 * what is already there.
 */
#include "pdf/page_char_records.h"

#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/engine_font_facts.h"
#include "pdf/pdf_text_utils.h"
#include "pdf/reader_state.h"
#include "pdf/symbol_glyph_names.h"

namespace morvent::base {
namespace {

PageFontFacts read_font_facts(engine::FPDF_FONT font) {
  PageFontFacts facts;
  if (font == nullptr) return facts;
  const engine::PdfiumApi* api = engine::pdfium_api();
  facts.base_name = font_base_name(font);
  api->FPDFFont_GetAscent(font, 1000.0f, &facts.ascent);
  api->FPDFFont_GetDescent(font, 1000.0f, &facts.descent);
  facts.type3 = is_type3_font(font);
  facts.hanyang = utils::is_hanyang_font(facts.base_name);
  facts.tex_symbols =
      utils::is_ams_symbol_font(facts.base_name) || utils::is_computer_modern_symbol_font(facts.base_name);
  return facts;
}

// Char storage kept by forget: 4 MiB, some 25 000 chars.
constexpr std::size_t kMaxKeptChars = (std::size_t{4} << 20) / sizeof(EngineCharInfo);

void read_records(engine::FPDF_TEXTPAGE text_page, PageCharRecords& records) {
  // Must come first, because it also clears the text page handle that is set next.
  records.forget();
  records.text_page = text_page;
  const int count = engine::pdfium_api()->FPDFText_CountChars(text_page);
  // A negative count means the engine failed; unclamped it would become a huge reservation. The
  // loop then adds nothing.
  records.chars.reserve(static_cast<std::size_t>(std::max(count, 0)));
  const PageFontFacts* font = nullptr;  // the previous char's font's: map entries stay put
  for (int i = 0; i < count; ++i) {
    EngineCharInfo& info = records.chars.emplace_back();
    // Taken after the new element is in place, since growing the vector could move the earlier
    // ones.
    const EngineCharInfo* previous = i > 0 ? &records.chars[static_cast<std::size_t>(i - 1)] : nullptr;
    fill_char_info(text_page, i, previous, info);
    if (info.font == nullptr) {
      font = nullptr;
    } else if (previous == nullptr || info.font != previous->font || font == nullptr) {
      // Runs of chars in one font reuse the pointer, so the map is searched only when the font
      // changes.
      auto found = records.fonts.find(info.font);
      if (found == records.fonts.end()) found = records.fonts.emplace(info.font, read_font_facts(info.font)).first;
      font = &found->second;
    }
    // Font collection asks for them here, in the same hold, and text extraction again per char.
    utils::PDFUtils::keep_text_code_points(info, font);
  }
}

// The records of the loaded text page when `text_page` is it; null otherwise.
const PageCharRecords* loaded_records(engine::FPDF_TEXTPAGE text_page) {
  ReaderState& state = reader_state();
  if (text_page == nullptr || text_page != state.text_page.get()) return nullptr;
  if (state.page_chars.text_page != text_page) read_records(text_page, state.page_chars);
  return &state.page_chars;
}

}  // namespace

void PageCharRecords::forget() {
  text_page = nullptr;
  fonts.clear();
  // The test is on capacity, not size: clear() keeps the storage, so one huge page would otherwise
  // pin its memory. Swapping with an empty vector releases it.
  if (chars.capacity() > kMaxKeptChars) {
    std::vector<EngineCharInfo>().swap(chars);
  } else {
    chars.clear();
  }
}

EngineCharInfo char_record(engine::FPDF_TEXTPAGE text_page, int index) {
  const PageCharRecords* records = loaded_records(text_page);
  // Another text page or an index out of range goes straight to the engine, leaving the records
  // untouched.
  if (records == nullptr || index < 0 || index >= static_cast<int>(records->chars.size())) {
    return read_char_info(text_page, index);
  }
  return records->chars[static_cast<std::size_t>(index)];
}

const std::vector<EngineCharInfo>* chars_in_memory(engine::FPDF_TEXTPAGE text_page) {
  const PageCharRecords& records = reader_state().page_chars;
  // The null test matters: after forget() the recorded handle is null and would equal a null
  // argument.
  return text_page != nullptr && records.text_page == text_page ? &records.chars : nullptr;
}

const std::vector<EngineCharInfo>* loaded_chars(engine::FPDF_TEXTPAGE text_page) {
  const PageCharRecords* records = loaded_records(text_page);
  return records != nullptr ? &records->chars : nullptr;
}

PageFontFacts font_facts(engine::FPDF_FONT font) {
  // Trying memory first means the engine lock is taken only for fonts the records lack.
  if (const PageFontFacts* loaded = loaded_font_facts(font)) return *loaded;
  engine::EngineLock lock;
  return read_font_facts(font);
}

// The pointer leads into the records and dies with the next forget() or refill; font_facts returns
// a copy instead.
const PageFontFacts* loaded_font_facts(engine::FPDF_FONT font) {
  const PageCharRecords& records = reader_state().page_chars;
  const auto found = records.fonts.find(font);
  return found != records.fonts.end() ? &found->second : nullptr;
}

}  // namespace morvent::base
