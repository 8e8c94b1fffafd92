#pragma once

#include "pdf/engine/pdfium_api.h"
#include "pdf/engine_char_info.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace morvent::base {

// What the chars of a page need of the font they are drawn with.
struct PageFontFacts {
  std::string base_name;  // without its terminating NUL; empty when none
  float ascent = 0.0f;    // thousandths of an em
  float descent = 0.0f;
  bool type3 = false;
  bool hanyang = false;  // the name is a Hanyang Korean font's (is_hanyang_font)
  // The name is an AMS or a Computer Modern symbol or extension font's.
  bool tex_symbols = false;
};

// The char records of one text page, read once, and the facts of the fonts they name. The
// page keeps these fonts alive, so the handles stay valid while the text page is loaded.
struct PageCharRecords {
  engine::FPDF_TEXTPAGE text_page = nullptr;
  std::vector<EngineCharInfo> chars;
  std::unordered_map<engine::FPDF_FONT, PageFontFacts> fonts;

  // Forgets the records. The chars' storage of an ordinary page is kept for the next page:
  // records written over memory the thread holds cost the page-load hold no page faults.
  void forget();
};

// Char `index` of `text_page` as read_char_info reports it. The chars of the thread's loaded
// text page are read once per page and then handed out from memory. Call under the engine lock.
EngineCharInfo char_record(engine::FPDF_TEXTPAGE text_page, int index);

// The chars of the thread's loaded text page when `text_page` is it and they are read already;
// null otherwise. No engine call.
const std::vector<EngineCharInfo>* chars_in_memory(engine::FPDF_TEXTPAGE text_page);

// The chars of the thread's loaded text page when `text_page` is it (read now if they were not
// yet); null for any other text page. Call under the engine lock.
const std::vector<EngineCharInfo>* loaded_chars(engine::FPDF_TEXTPAGE text_page);

// The facts of `font`: from memory when a char of the loaded text page uses it (no engine call
// then), else read from the engine under the engine lock, which it takes.
PageFontFacts font_facts(engine::FPDF_FONT font);
// The facts of `font` kept with the loaded text page's records; null for a font none of its
// chars uses. No engine call.
const PageFontFacts* loaded_font_facts(engine::FPDF_FONT font);

}  // namespace morvent::base
