#include "pdf/pdf_font.h"

#include "font/font_data_base.h"
#include "font/ft_library.h"
#include "font/glyph_structure_class.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/engine_char_info.h"
#include "pdf/engine_font_facts.h"
#include "pdf/font_program_style.h"
#include "pdf/page_char_records.h"
#include "pdf/pdf_manager.h"
#include "pdf/pdf_text_utils.h"
#include "pdf/source_font_style.h"
#include "utils/font_name_words.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_FONT_FORMATS_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <unordered_map>
#include <unordered_set>

namespace font {
namespace {

using morvent::base::EngineCharInfo;
using morvent::utils::PDFUtils;
using nimbel::common::FontInfo;
namespace engine = morvent::base::engine;

// Font descriptor flags.
constexpr int kFlagFixedPitch = 1;
constexpr int kFlagSerif = 2;
constexpr int kFlagSymbolic = 4;
constexpr int kFlagScript = 8;
constexpr int kFlagNonSymbolic = 32;
constexpr std::uint32_t kEmbeddedSampleCodePoints[] = {160, 173, 0x2010, 0x2011};

// Program attributes shared by the fonts of a page that use the same program bytes.
struct ParsedProgram {
  std::array<std::uint8_t, 10> panose{};
  std::array<std::uint32_t, 4> unicode_ranges{};
  std::array<std::uint32_t, 2> codepage_ranges{};
  std::uint16_t weight_class = 400;
  std::uint16_t width_class = 5;
  bool symbol = false;
  bool fixed_pitch = false;
  bool truetype = false;
};
// One page's programs: the first font on the page with a program gets the program's fields,
// later fonts with the same program only its attributes.
using FontParseCache = std::map<std::size_t, ParsedProgram>;  // key: hash of the bytes, 0 none

struct RenderedCharAdvance {
  float advance = 0.0f;
  bool valid = false;
};

nimbel::common::CharMetrics nominal_metric(float advance_72, float line_height_72) {
  nimbel::common::CharMetrics metric;
  metric.advance_72 = advance_72;
  metric.line_height_72 = line_height_72;
  metric.full_em = std::fabs(advance_72 - 72.0f) < 0.1f;
  return metric;
}

void load_embedded_nominal_metric(FT_Face face, std::uint32_t code_point, FontInfo& record) {
  if (face == nullptr || face->units_per_EM == 0 || record.char_metrics.contains(code_point)) return;
  const FT_UInt glyph = FT_Get_Char_Index(face, code_point);
  if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return;
  const float units = face->units_per_EM;
  const float advance = static_cast<float>(face->glyph->metrics.horiAdvance) * 72.0f / units;
  if (!(advance > 0.0f)) return;
  const float line_height = static_cast<float>(face->ascender - face->descender) * 72.0f / units;
  record.char_metrics.insert_or_assign(code_point, nominal_metric(advance, line_height));
}

// The engine's width of `code_point` in `font` (thousandths of an em; 0 when it reports none),
// asked once per font and code point for the document.
float engine_width(engine::FPDF_FONT font, std::uint32_t code_point, morvent::base::FontWidths& widths) {
  return widths.width_of(code_point, [font, code_point] {
    float width = 0.0f;
    const bool read = engine::pdfium_api()->FPDFFont_GetGlyphWidth(font, code_point, 1000.0f, &width) != 0;
    return read && width > 0.0f ? width : 0.0f;
  });
}

struct NominalWidth {
  float width = 0.0f;  // thousandths of an em
  float ascent = 0.0f;
  float descent = 0.0f;
};

// The engine's width of `code_point` in the PDF font with the font's line metrics, each asked
// once per document and kept in `widths`, the font's entry of the document's caches; none when
// the char has no nominal width.
std::optional<NominalWidth> nominal_width(engine::FPDF_FONT font, std::uint32_t char_code, std::uint32_t code_point,
                                          morvent::base::FontWidths& widths) {
  if (char_code == EngineCharInfo::kGeneratedCode || font == nullptr || code_point == 0) return std::nullopt;
  const float width = engine_width(font, code_point, widths);
  if (!(width > 0.0f)) return std::nullopt;
  if (!widths.line_metrics_read) {
    const engine::PdfiumApi* api = engine::pdfium_api();
    api->FPDFFont_GetAscent(font, 1000.0f, &widths.ascent);
    api->FPDFFont_GetDescent(font, 1000.0f, &widths.descent);
    widths.line_metrics_read = true;
  }
  return NominalWidth{width, widths.ascent, widths.descent};
}

std::optional<NominalWidth> nominal_width(engine::FPDF_FONT font, std::uint32_t char_code, std::uint32_t code_point) {
  if (font == nullptr) return std::nullopt;
  return nominal_width(font, char_code, code_point, morvent::base::document_font_caches().widths[font]);
}

// Width of `code_point` in the PDF font as a nominal metric; `widths` is the font's entry of the
// document's caches.
void load_pdf_nominal_metric(engine::FPDF_FONT font, std::uint32_t char_code, std::uint32_t code_point,
                             morvent::base::FontWidths& widths, FontInfo& record) {
  const std::optional<NominalWidth> nominal = nominal_width(font, char_code, code_point, widths);
  if (!nominal) return;
  const nimbel::common::CharMetrics metric = nominal_metric(
      nominal->width * 72.0f / 1000.0f, (nominal->ascent - nominal->descent) * 72.0f / 1000.0f);
  // Most chars repeat a code point whose metric the record has already: it is left as it is.
  bool kept = false;
  record.char_metrics.read(code_point, [&](const nimbel::common::CharMetrics& entry) { kept = entry == metric; });
  if (!kept) record.char_metrics.insert_or_assign(code_point, metric);
}

// The nominal metrics one page's chars gave the records of a group, each by the code point and
// the font that gave it last. A record's metric of a code point changes only by these calls, so
// a char that repeats the code point and the font finds it as the last call left it.
class PageNominalMetrics {
 public:
  // load_pdf_nominal_metric for record `index` of `group`, unless it would repeat the last call.
  void give(const std::vector<FontInfo>* group, std::size_t index, engine::FPDF_FONT font, std::uint32_t char_code,
            std::uint32_t code_point, morvent::base::FontWidths& widths, FontInfo& record) {
    if (char_code == EngineCharInfo::kGeneratedCode) return;  // gives none
    const auto [entry, added] = given_.try_emplace(Key{group, index, code_point}, font);
    if (!added && entry->second == font) return;
    entry->second = font;
    load_pdf_nominal_metric(font, char_code, code_point, widths, record);
  }

 private:
  struct Key {
    const std::vector<FontInfo>* group = nullptr;
    std::size_t index = 0;
    std::uint32_t code_point = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      const std::size_t h = std::hash<const void*>{}(key.group) ^ (key.index * 0x9E3779B97F4A7C15ull);
      return h ^ (static_cast<std::size_t>(key.code_point) * 0xC2B2AE3D27D4EB4Full);
    }
  };
  std::unordered_map<Key, engine::FPDF_FONT, KeyHash> given_;
};

bool is_blank_code_point(std::uint32_t cp) { return cp == 0x09 || cp == 0x20 || cp == 0xA0; }

// The advance of char `index` of `chars` as drawn: its box width, or the step to the next char
// when that char follows it on the line in the same text object.
RenderedCharAdvance resolve_rendered_char_advance(const std::vector<EngineCharInfo>& chars, std::size_t index) {
  const EngineCharInfo& info = chars[index];
  RenderedCharAdvance result{static_cast<float>(info.char_box.right - info.char_box.left), false};
  if (index + 1 >= chars.size()) return result;
  const EngineCharInfo& next = chars[index + 1];
  if (next.text_object != info.text_object) return result;
  const double dx = next.origin_x - info.origin_x;
  const double dy = std::fabs(next.origin_y - info.origin_y);
  const double height = info.char_box.top - info.char_box.bottom;
  if (!(std::isfinite(dx) && dx > 0.0) || !(std::isfinite(dy) && dy <= std::max(0.5 * height, 1.0))) {
    return result;
  }
  if (is_blank_code_point(info.unicode) || is_blank_code_point(next.unicode)) return result;
  const double gap = next.char_box.left - info.char_box.right;
  if (std::isfinite(gap) && gap > std::max(0.1 * height, 0.75)) return result;
  return {static_cast<float>(dx), true};
}

void update_font_unicode_sample(FontInfo& record, const std::u32string& code_points,
                                RenderedCharAdvance advance, float font_size, int horizontal_scale) {
  if (code_points.empty()) return;
  const std::uint32_t first = code_points.front();
  for (std::uint32_t cp : code_points) {
    if (cp != 0) record.code_point_counts[cp] += 1.0f;
  }
  const float k = font_size > 0.0f ? 72.0f / font_size : 1.0f;
  // One look-up: a new code point takes the advance drawn, a known one only a valid advance.
  const auto [sampled, added] = record.sampled_advances.try_emplace(first);
  if (advance.valid || added) {
    const float scale = horizontal_scale > 0 ? static_cast<float>(horizontal_scale) : 100.0f;
    sampled->second = advance.advance > 0.0f ? (100.0f / scale) * advance.advance * k : advance.advance;
  }
  record.first_code_point = record.first_code_point == 0 ? first : std::min(record.first_code_point, first);
  record.last_code_point = std::max(record.last_code_point, first);
}

// The fields of a face that parse_font_data sets on a record.
void read_face_attributes(FT_Face face, FontInfo& record) {
  record.fixed_pitch = FT_IS_FIXED_WIDTH(face);
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    record.unicode_ranges = {static_cast<std::uint32_t>(os2->ulUnicodeRange1), static_cast<std::uint32_t>(os2->ulUnicodeRange2),
                             static_cast<std::uint32_t>(os2->ulUnicodeRange3), static_cast<std::uint32_t>(os2->ulUnicodeRange4)};
    record.codepage_ranges = {static_cast<std::uint32_t>(os2->ulCodePageRange1),
                              static_cast<std::uint32_t>(os2->ulCodePageRange2)};
    record.bold = (os2->fsSelection & 0x20) != 0;
    record.italic = (os2->fsSelection & 0x01) != 0;
    record.weight_class = os2->usWeightClass;
    record.width_class = os2->usWidthClass;
    record.symbol = (os2->ulCodePageRange1 & 0x80000000u) != 0;
    std::copy(std::begin(os2->panose), std::end(os2->panose), record.panose.begin());
    // Sans-serif family class (10) with an unset serif style: "normal sans".
    if (record.panose[1] == 0 && (os2->sFamilyClass >> 8) == 10) record.panose[1] = 11;
  } else {
    record.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    record.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    record.panose = {};
    if (record.fixed_pitch) record.panose[3] = 9;
  }
  for (std::uint32_t cp = 32; cp <= 126; ++cp) load_embedded_nominal_metric(face, cp, record);
  for (std::uint32_t cp : kEmbeddedSampleCodePoints) load_embedded_nominal_metric(face, cp, record);
}

// What a font program's bytes (none: empty) give; its class only when the document embeds it.
// Needs no engine call.
morvent::base::FontProgramFacts parse_program_facts(std::vector<unsigned char> bytes, bool embedded) {
  morvent::base::FontProgramFacts facts;
  if (!bytes.empty()) {
    facts.key = std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  const morvent::base::MemoryFace face = morvent::base::MemoryFace::open(std::move(bytes));
  if (!face) return facts;
  facts.opened = true;
  read_face_attributes(face.get(), facts.parsed);
  facts.face_style = morvent::base::face_style_of(face.get());
  if (embedded) facts.structure_class = program_structure_class(face.get());
  const char* format = FT_Get_Font_Format(face.get());
  facts.truetype = format != nullptr && std::strcmp(format, "TrueType") == 0;
  return facts;
}

// The program facts of `font`, read once per document: read_run_facts has read the bytes of
// the fonts of the loaded page, and parse_pending_programs has parsed them.
const morvent::base::FontProgramFacts& program_facts(engine::FPDF_FONT font) {
  auto& facts = morvent::base::document_font_caches().program_facts;
  auto found = facts.find(font);
  if (found == facts.end()) {
    engine::EngineLock lock;
    const bool embedded = morvent::base::embeds_program(font);
    found = facts.emplace(font, parse_program_facts(morvent::base::font_program_bytes(font), embedded)).first;
  }
  return found->second;
}

// Sets the fields the program gives on a fresh `record`, as parse_font_data does for its bytes.
void apply_program_fields(const morvent::base::FontProgramFacts& facts, FontInfo& record) {
  if (!facts.opened) return;
  const FontInfo& parsed = facts.parsed;
  record.fixed_pitch = parsed.fixed_pitch;
  record.unicode_ranges = parsed.unicode_ranges;
  record.codepage_ranges = parsed.codepage_ranges;
  record.bold = parsed.bold;
  record.italic = parsed.italic;
  record.weight_class = parsed.weight_class;
  record.width_class = parsed.width_class;
  record.symbol = parsed.symbol;
  record.panose = parsed.panose;
  record.char_metrics = parsed.char_metrics;  // a fresh record has no metrics yet
}

// What a page's first font with `facts`' program takes from it, for the later fonts with it.
ParsedProgram parse_program(const morvent::base::FontProgramFacts& facts) {
  FontInfo record;
  apply_program_fields(facts, record);
  ParsedProgram parsed;
  parsed.truetype = facts.truetype;
  parsed.panose = record.panose;
  parsed.unicode_ranges = record.unicode_ranges;
  parsed.codepage_ranges = record.codepage_ranges;
  parsed.weight_class = record.weight_class;
  parsed.width_class = record.width_class;
  parsed.symbol = record.symbol;
  parsed.fixed_pitch = record.fixed_pitch;
  return parsed;
}

void apply_program(const ParsedProgram& parsed, FontInfo& record) {
  record.panose = parsed.panose;
  record.unicode_ranges = parsed.unicode_ranges;
  record.codepage_ranges = parsed.codepage_ranges;
  record.weight_class = parsed.weight_class;
  record.width_class = parsed.width_class;
  record.symbol = parsed.symbol;
  record.fixed_pitch = parsed.fixed_pitch;
  record.truetype = parsed.truetype;
}

void copy_source_descriptor(FontInfo& record, int flags) {
  record.source_bold = record.bold;
  record.source_italic = record.italic;
  record.source_symbolic = record.symbol;
  record.source_fixed_pitch = record.fixed_pitch;
  record.source_serif = (flags & kFlagSerif) != 0;
  record.source_script = (flags & kFlagScript) != 0;
  record.source_nonsymbolic = (flags & kFlagNonSymbolic) != 0;
  record.source_weight_class = record.weight_class;
  record.source_width_class = record.width_class;
  record.source_panose = record.panose;
  record.source_unicode_ranges = record.unicode_ranges;
  record.source_codepage_ranges = record.codepage_ranges;
}

// The group name without one trailing "regular" or "normal".
std::string family_key(const std::string& key) {
  for (std::string_view suffix : {"regular", "normal"}) {
    if (key.size() >= suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return key.substr(0, key.size() - suffix.size());
    }
  }
  return key;
}

// What the records of a run of chars of one text object take from the engine.
struct TextRunFacts {
  morvent::base::FontSignature signature;
  morvent::base::DescriptorStyle descriptor;
  bool fill_stroke = false;
};

// A font's group of records and its widths for one page.
struct PageFontEntry {
  std::vector<FontInfo>* group = nullptr;  // map entries stay put
  morvent::base::FontWidths* widths = nullptr;
};

// How a run's record is made: its font's program facts, what the page's first font with that
// program took from it, and whether the run's font is that first font.
struct RunProgram {
  const morvent::base::FontProgramFacts& facts;
  const ParsedProgram& parsed;
  bool first_of_program = false;
};

// The bold and italic of the record a run's first char makes: its font's, a slant of the text
// matrix and a fill-and-stroke render mode, as the run's spans have them.
morvent::base::SourceFontStyle run_style(const EngineCharInfo& info, const TextRunFacts& run,
                                         const RunProgram& program) {
  const morvent::base::FaceStyle* stated = run.descriptor.embedded && program.facts.opened ? &program.facts.face_style
                                                                                          : nullptr;
  morvent::base::SourceFontStyle style =
      morvent::base::decide_source_font_style(run.signature.base_name, stated, run.descriptor);
  style.italic = style.italic || std::fabs(info.matrix.b + info.matrix.c) > 0.001;
  style.bold = style.bold || run.fill_stroke;
  return style;
}

std::string without_subset_tag(const std::string& name) {
  return std::string(morvent::utils::without_subset_tag(name));
}

// The record of a run with `style`, as its first char makes it.
FontInfo run_record(const EngineCharInfo& info, const TextRunFacts& run, const RunProgram& program,
                    morvent::base::SourceFontStyle style) {
  FontInfo record;
  record.source_font_name = without_subset_tag(run.signature.base_name);
  record.source_font_identity = FontManager::source_font_identity(info.font, record.source_font_name);
  if (program.first_of_program) apply_program_fields(program.facts, record);
  apply_program(program.parsed, record);
  const int flags = run.descriptor.flags;
  if (flags & kFlagFixedPitch) record.fixed_pitch = true;
  if (flags & kFlagSymbolic) record.symbol = true;
  record.bold = style.bold;
  record.italic = style.italic;
  record.horizontal_scale = 100;
  record.font_size = 72.0f;
  copy_source_descriptor(record, flags);
  record.source_program_class = program.facts.structure_class;
  return record;
}

// The program bytes of a font the document's caches have no facts of yet.
struct PendingProgram {
  engine::FPDF_FONT font = nullptr;
  std::vector<unsigned char> bytes;
  bool embedded = false;
};

struct PageFontReads {
  std::vector<TextRunFacts> runs;  // in char order
  std::vector<PendingProgram> programs;
};

// Reads under the engine lock all that collecting the page's fonts asks of the engine: the facts
// of each run of chars of one text object, each font's signature check and the program bytes of
// fonts met for the first time, and the widths and cmap entries of every char's code point, of
// the space and of the no-break space. The collection then finds them in the document caches.
PageFontReads read_run_facts(const std::vector<EngineCharInfo>& chars) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  PageFontReads reads;
  std::vector<TextRunFacts>& runs = reads.runs;
  std::unordered_set<engine::FPDF_FONT> fonts;
  engine::FPDF_PAGEOBJECT previous_object = nullptr;
  morvent::base::FontWidths* run_widths = nullptr;  // the run's font's: entries stay put
  for (const EngineCharInfo& info : chars) {
    if (info.text_object == nullptr || info.font == nullptr) continue;
    if (info.text_object != previous_object) {
      previous_object = info.text_object;
      TextRunFacts run{morvent::base::font_signature(info.font), morvent::base::read_descriptor_style(info.font),
                       api->FPDFTextObj_GetTextRenderMode(info.text_object) == engine::kFpdfTextRenderFillStroke};
      if (fonts.insert(info.font).second) {
        morvent::base::DocumentFontCaches& caches = morvent::base::document_font_caches();
        caches.confirm(info.font, run.signature);
        if (!caches.program_facts.contains(info.font)) {
          reads.programs.push_back(
              {info.font, morvent::base::font_program_bytes(info.font), morvent::base::embeds_program(info.font)});
        }
        nominal_width(info.font, 0x20, 0x20);
        nominal_width(info.font, 0xA0, 0xA0);
      }
      runs.push_back(std::move(run));
      run_widths = &morvent::base::document_font_caches().widths[info.font];
    }
    nominal_width(info.font, info.char_code, PDFUtils::normalized_text_unicode(info), *run_widths);
  }
  return reads;
}

// The facts of the programs read_run_facts read, and their faces' styles, into the document's
// caches: text extraction then finds the styles without reading the programs again.
void parse_pending_programs(std::vector<PendingProgram>& programs) {
  morvent::base::DocumentFontCaches& caches = morvent::base::document_font_caches();
  for (PendingProgram& program : programs) {
    const auto entry =
        caches.program_facts.emplace(program.font, parse_program_facts(std::move(program.bytes), program.embedded))
            .first;
    caches.face_styles.try_emplace(program.font, entry->second.face_style);
  }
}

// The chars of `text_page` in order: the loaded text page's records, else read into `read`.
// Call under the engine lock.
const std::vector<EngineCharInfo>& page_chars(engine::FPDF_TEXTPAGE text_page, std::vector<EngineCharInfo>& read) {
  if (const std::vector<EngineCharInfo>* loaded = morvent::base::loaded_chars(text_page)) return *loaded;
  const int count = text_page != nullptr ? engine::pdfium_api()->FPDFText_CountChars(text_page) : 0;
  read.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) read.push_back(morvent::base::read_char_info(text_page, i));
  return read;
}

}  // namespace

std::string FontManager::source_font_name(void* text_page, int index) {
  if (text_page == nullptr || index < 0) return {};
  const EngineCharInfo info =
      morvent::base::char_record(static_cast<engine::FPDF_TEXTPAGE>(text_page), index);
  return without_subset_tag(morvent::base::font_facts(info.font).base_name);
}

std::string FontManager::source_font_identity(void* font, std::string_view name) {
  if (font == nullptr) return std::string(name);
  std::string identity = "pdf-font-object:" + std::to_string(morvent::base::font_object_number(
                                                  static_cast<engine::FPDF_FONT>(font)));
  if (!name.empty()) identity += "|name:" + std::string(name);
  return identity;
}

bool FontManager::parse_font_data(const std::uint8_t* data, std::uint32_t length, FontInfo& record) {
  if (data == nullptr || length == 0) return false;
  const morvent::base::MemoryFace face = morvent::base::MemoryFace::open({data, data + length});
  if (!face) return false;
  read_face_attributes(face.get(), record);
  return true;
}

void FontManager::load_font_info() { nimbel::font::FontDataBase::load_font_info(); }

void FontManager::load_page_font(void* page, void* text_page_handle, engine::EngineLock& lock) {
  if (page == nullptr) return;
  auto* text_page = static_cast<engine::FPDF_TEXTPAGE>(text_page_handle);
  std::vector<EngineCharInfo> read_chars;
  const std::vector<EngineCharInfo>& chars = page_chars(text_page, read_chars);
  PageFontReads reads = read_run_facts(chars);
  // The chars and all the engine facts of their fonts are in memory now: parsing the programs,
  // building the records and substitution need no engine call.
  lock.unlock();
  parse_pending_programs(reads.programs);
  const std::vector<TextRunFacts>& runs = reads.runs;
  FontParseCache parse_cache;
  std::size_t run_index = 0;
  std::vector<FontInfo>* run_group = nullptr;  // pdf_fonts_[the run's identity]
  std::size_t record_index = 0;
  morvent::base::FontWidths* run_widths = nullptr;  // the run's font's
  engine::FPDF_PAGEOBJECT previous_object = nullptr;
  float font_size = 72.0f;
  int horizontal_scale = 100;
  // Records given the space metrics on this page: a record's chars share one font, so the
  // first of its chars sets what every later one would set again. The chars after the first of
  // a run share its record, so only a run's first char is looked up.
  std::set<std::pair<const std::vector<FontInfo>*, std::size_t>> spaces_sampled;
  GroupSet sampled_groups;
  PageNominalMetrics metrics;
  // Each font's group and widths, found at its first run on the page.
  std::unordered_map<engine::FPDF_FONT, PageFontEntry> page_fonts;
  auto font_entry_of = [&](engine::FPDF_FONT font, const std::string& base_name) -> const PageFontEntry& {
    const auto [entry, added] = page_fonts.try_emplace(font);
    if (added) {
      std::vector<FontInfo>& group = pdf_fonts_[source_font_identity(font, without_subset_tag(base_name))];
      sampled_groups.insert(&group);
      entry->second = {&group, &morvent::base::document_font_caches().widths[font]};
    }
    return entry->second;
  };

  auto sample = [&](std::size_t i, FontInfo& record, bool run_start) {
    const EngineCharInfo& info = chars[i];
    const RenderedCharAdvance advance = resolve_rendered_char_advance(chars, i);
    const std::u32string code_points = PDFUtils::normalized_text_unicodes(info);
    metrics.give(run_group, record_index, info.font, info.char_code, code_points.front(), *run_widths, record);
    if (run_start && spaces_sampled.emplace(run_group, record_index).second) {
      metrics.give(run_group, record_index, info.font, 0x20, 0x20, *run_widths, record);
      metrics.give(run_group, record_index, info.font, 0xA0, 0xA0, *run_widths, record);
    }
    update_font_unicode_sample(record, code_points, advance, font_size, horizontal_scale);
  };

  for (std::size_t i = 0; i < chars.size(); ++i) {
    const EngineCharInfo& info = chars[i];
    if (info.text_object == nullptr || info.font == nullptr) continue;
    if (info.text_object == previous_object && run_group != nullptr) {
      if (record_index < run_group->size()) sample(i, (*run_group)[record_index], false);
      continue;
    }
    const TextRunFacts& run = runs[run_index++];
    const morvent::base::TextMatrix& m = info.matrix;
    font_size = PDFUtils::get_font_size(info);
    horizontal_scale = static_cast<int>(std::lround(100.0 * std::hypot(m.a, m.c) / std::hypot(m.b, m.d)));

    const morvent::base::FontProgramFacts& facts = program_facts(info.font);
    auto cached = parse_cache.find(facts.key);
    const bool first_of_program = cached == parse_cache.end();
    if (first_of_program) cached = parse_cache.emplace(facts.key, parse_program(facts)).first;
    const RunProgram program{facts, cached->second, first_of_program};
    const morvent::base::SourceFontStyle style = run_style(info, run, program);

    // Records are matched by the style they were made with: the face a record was given may
    // differ, and matching by it would add a record on every page. A run whose record exists
    // makes none.
    const PageFontEntry& font_entry = font_entry_of(info.font, run.signature.base_name);
    std::vector<FontInfo>& group = *font_entry.group;
    run_group = &group;
    auto same_style = std::find_if(group.begin(), group.end(), [&](const FontInfo& r) {
      return r.source_bold == style.bold && r.source_italic == style.italic;
    });
    if (same_style == group.end()) {
      group.push_back(run_record(info, run, program, style));
      same_style = group.end() - 1;
    }
    record_index = static_cast<std::size_t>(same_style - group.begin());
    run_widths = font_entry.widths;
    previous_object = info.text_object;
    sample(i, *same_style, true);
  }
  update_pdf_fonts(&sampled_groups);
  pdf_fonts_postprocess();
}

bool FontManager::substitute_keeping_metrics(FontInfo& record, const FontInfo* context) {
  nimbel::common::CharMetricsMap kept = record.char_metrics;
  const bool bound = adjuster_.adjust_font(record, context);
  record.char_metrics = std::move(kept);
  return bound;
}

void FontManager::substitute_document_record(FontInfo& record) {
  SettledRecord& last = settled_[{record.source_font_identity, record.source_bold, record.source_italic}];
  if (last.bound_face >= 0 && last.record == record && adjuster_.bound_face(record) == last.bound_face) return;
  last.record = record;
  const bool bound = substitute_keeping_metrics(record, nullptr);
  last.bound_face = bound && record == last.record ? adjuster_.bound_face(record) : -1;
}

void FontManager::update_pdf_fonts() { update_pdf_fonts(nullptr); }

void FontManager::detect_group_language(std::vector<FontInfo>& group) const {
  nimbel::common::CodePointValues weights;
  for (const FontInfo& record : group) {
    if (!record.code_point_counts.empty()) {
      for (const auto& [code_point, count] : record.code_point_counts) weights[code_point] += count;
    } else {
      for (const auto& [code_point, advance] : record.sampled_advances) weights[code_point] += 1.0f;
    }
  }
  const auto keyed = std::find_if(group.begin(), group.end(),
                                  [](const FontInfo& record) { return !record.source_font_identity.empty(); });
  const nimbel::common::FontLanguage language =
      keyed != group.end() ? adjuster_.detect_language(weights, *keyed) : adjuster_.detect_language(weights);
  for (FontInfo& record : group) record.language = language;
}

void FontManager::update_pdf_fonts(const GroupSet* sampled) {
  for (auto& [key, group] : pdf_fonts_) {
    if (sampled == nullptr || sampled->contains(&group)) detect_group_language(group);
    for (FontInfo& record : group) substitute_document_record(record);
  }
  if (!adjuster_.take_bindings_changed()) return;
  for (auto& [key, group] : pdf_fonts_) {
    for (FontInfo& record : group) {
      if (!record.source_font_identity.empty()) substitute_document_record(record);
    }
  }
}

void FontManager::pdf_fonts_postprocess() {
  struct Best {
    const FontInfo* record = nullptr;
    std::size_t weight = 0;
  };
  std::map<std::tuple<std::string, bool, bool>, Best> best;
  for (const auto& [key, group] : pdf_fonts_) {
    for (const FontInfo& record : group) {
      Best& entry = best[{family_key(key), record.bold, record.italic}];
      if (entry.record == nullptr || record.sampled_advances.size() > entry.weight) {
        entry = {&record, record.sampled_advances.size()};
      }
    }
  }
  std::vector<std::pair<FontInfo*, FontInfo>> replacements;
  for (auto& [key, group] : pdf_fonts_) {
    for (FontInfo& record : group) {
      const FontInfo* chosen = best[{family_key(key), record.bold, record.italic}].record;
      if (chosen != &record && chosen->family != record.family) replacements.emplace_back(&record, *chosen);
    }
  }
  for (auto& [record, chosen] : replacements) {
    nimbel::common::CharMetricsMap kept = record->char_metrics;
    record->attribute_copy(chosen);
    record->char_metrics = std::move(kept);
  }
}

void FontManager::finalize_fonts() {
  adjuster_.clear_selection_cache();
  update_pdf_fonts();
  pdf_fonts_postprocess();
}

FontManager& FontManager::operator=(FontManager&& other) {
  if (this == &other) return *this;
  adjuster_ = other.adjuster_;
  default_font_ = std::move(other.default_font_);
  pdf_fonts_ = std::move(other.pdf_fonts_);
  other.pdf_fonts_.clear();
  settled_ = std::move(other.settled_);
  other.settled_.clear();
  return *this;
}

void FontManager::clear() {
  pdf_fonts_.clear();
  settled_.clear();
  adjuster_.clear_document_state();
}

nimbel::common::FontLanguage FontManager::get_language() const {
  std::map<int, std::size_t> sums;
  for (const auto& [key, group] : pdf_fonts_) {
    for (const FontInfo& record : group) sums[static_cast<int>(record.language)] += record.sampled_advances.size();
  }
  if (sums.empty()) return nimbel::common::FontLanguage::kLatin;
  const auto winner = std::max_element(sums.begin(), sums.end(), [](const auto& a, const auto& b) {
    return a.second < b.second;  // first of equal sums: the smallest class
  });
  return static_cast<nimbel::common::FontLanguage>(winner->first);
}

}  // namespace font
