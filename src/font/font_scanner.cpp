/*
 * Turns font files into sorted catalogue records, one for each face that is not hidden.
 * scan_font_files passes each path to parse_font_file, which opens the faces in turn and has
 * read_face fill a record from the header metrics, name records and SFNT tables. The OS/2 table
 * leads: without it, style and weight come from FreeType's flags, the style name and the head
 * table. Later steps in read_face use fields set by earlier ones, so their order matters.
 */
#include "font/font_scanner.h"

#include <ft2build.h>
#include FT_FONT_FORMATS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <tuple>

#include "font/font_face_language.h"
#include "font/font_header_metrics.h"
#include "font/font_names.h"
#include "font/ft_library.h"
#include "font/caches/glyph_coverage_cache.h"
#include "model/vel_logger.h"

namespace morvent::base {

std::mutex FontScanner::metrics_mutex_;

namespace {

using nimbel::common::FontInfo;

constexpr uint16_t kFamilyNameId = 1;
constexpr uint16_t kPostScriptNameId = 6;
// OS/2 selection flags.
constexpr uint16_t kSelectionItalic = 1u << 0;
constexpr uint16_t kSelectionBold = 1u << 5;
// head table style bits.
constexpr uint16_t kMacStyleBold = 1u << 0;
// Bit 0 is bold here but italic in the OS/2 flags, so the two sets of constants cannot stand in
// for each other.
constexpr uint16_t kMacStyleItalic = 1u << 1;
constexpr uint32_t kSymbolCodePage = 1u << 31;
// A collection claiming more faces than this is malformed.
constexpr int kMaxFacesPerFile = 1024;

// The word must be spelled as a font key, since it is searched in normalize_name output: "extra
// light" with a space would never match.
struct StyleWeight {
  const char* word;
  uint16_t weight;
};
// Searched in this order in the normalised style name; the first word found sets the weight.
constexpr StyleWeight kStyleWeights[] = {
    {"thin", 100},     {"extralight", 200}, {"light", 300}, {"medium", 500},
    {"semibold", 600}, {"extrabold", 800},  {"black", 900}, {"heavy", 900},
};

// "Extra Light Italic" becomes "extralightitalic" and gives 200; with "light" ahead of
// "extralight" in the table it would give 300. Plain "Bold" has no entry, so it takes the caller's
// fallback.
uint16_t weight_from_style_name(const char* style_name, uint16_t fallback) {
  if (!style_name) return fallback;
  const std::string style = normalize_name(style_name);
  for (const StyleWeight& entry : kStyleWeights) {
    if (style.find(entry.word) != std::string::npos) return entry.weight;
  }
  return fallback;
}

void read_os2(const TT_OS2& os2, FontInfo& info) {
  std::copy(std::begin(os2.panose), std::end(os2.panose), info.panose.begin());
  info.unicode_ranges = {static_cast<uint32_t>(os2.ulUnicodeRange1),
                         static_cast<uint32_t>(os2.ulUnicodeRange2),
                         static_cast<uint32_t>(os2.ulUnicodeRange3),
                         static_cast<uint32_t>(os2.ulUnicodeRange4)};
  info.codepage_ranges = {static_cast<uint32_t>(os2.ulCodePageRange1),
                          static_cast<uint32_t>(os2.ulCodePageRange2)};
  info.bold = (os2.fsSelection & kSelectionBold) != 0;
  info.italic = (os2.fsSelection & kSelectionItalic) != 0;
  info.symbol = (info.codepage_ranges[0] & kSymbolCodePage) != 0;
  info.weight_class = os2.usWeightClass;
  info.width_class = os2.usWidthClass;
}

void read_style_without_os2(FT_Face face, FontInfo& info) {
  info.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  info.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  info.fixed_pitch = FT_IS_FIXED_WIDTH(face);
  info.weight_class = weight_from_style_name(face->style_name, info.bold ? 700 : 400);
}

void read_code_point_range(FT_Face face, const TT_OS2* os2, FontInfo& info) {
  // The table's 16-bit last index is 0xFFFF for a face that maps code points beyond the BMP.
  constexpr uint16_t kBeyondBmp = 0xFFFF;
  constexpr uint32_t kLastCodePoint = 0x10FFFF;
  // A zero or reversed table range falls through to a walk over the character map.
  if (os2 && os2->usLastCharIndex >= os2->usFirstCharIndex && os2->usLastCharIndex != 0) {
    info.first_code_point = os2->usFirstCharIndex;
    // A table range of 0x20 to 0xFFFF is recorded as 0x20 to 0x10FFFF. compute_glyph_coverage
    // answers 0 without opening the face when no wanted code point falls in the range, so a range
    // too wide costs a face read while one too narrow hides glyphs.
    info.last_code_point = os2->usLastCharIndex == kBeyondBmp ? kLastCodePoint : os2->usLastCharIndex;
    return;
  }
  FT_UInt glyph = 0;
  FT_ULong code = FT_Get_First_Char(face, &glyph);
  if (glyph == 0) return;
  info.first_code_point = static_cast<uint32_t>(code);
  while (glyph != 0) {
    info.last_code_point = static_cast<uint32_t>(code);
    code = FT_Get_Next_Char(face, code, &glyph);
  }
}

// The record of one open face; false when the face is hidden (family begins with a full stop).
bool read_face(FT_Face face, const std::string& path, int face_index, FontInfo& info) {
  info.path = path;
  info.face_index = face_index;
  const HeaderMetrics header = get_or_cache_header_metrics(face, path, face_index);
  if (header.win_ascent_72 + header.win_descent_72 > 0.0f) {
    info.ascent_72 = header.win_ascent_72;
    info.descent_72 = header.win_descent_72;
  } else {
    info.ascent_72 = header.hhea_ascent_72;
    info.descent_72 = header.hhea_descent_72;
  }
  info.family = get_sfnt_name(face, kFamilyNameId);
  if (info.family.empty() && face->family_name) info.family = face->family_name;
  // Tested on the raw name because normalize_name drops the full stop: ".Hidden Sans" would become
  // "hiddensans". parse_font_file discards the partly filled record.
  if (!info.family.empty() && info.family.front() == '.') return false;
  info.normalized_family = normalize_name(info.family);
  info.postscript_name = get_sfnt_name(face, kPostScriptNameId);
  const char* format = FT_Get_Font_Format(face);
  info.truetype = format && std::string_view(format) == "TrueType";
  if (face->units_per_EM != 0) info.units_per_em = face->units_per_EM;

  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2) {
    read_os2(*os2, info);
  } else {
    read_style_without_os2(face, info);
  }
  // Runs after both style branches so that the post table, when present, overrides the fixed-pitch
  // flag taken from FreeType; read_os2 does not set one.
  if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST))) {
    info.fixed_pitch = post->isFixedPitch != 0;
  }
  if (!os2) {
    if (const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD))) {
      if (head->Mac_Style & kMacStyleBold) info.bold = true;
      if (head->Mac_Style & kMacStyleItalic) info.italic = true;
    }
  }
  read_code_point_range(face, os2, info);
  info.language = classify_face_language(face, info.symbol, info.unicode_ranges, info.codepage_ranges);
  const float height =
      font::resolve_word_single_line_height_72(word_line_face_metrics(header), info.codepage_ranges);
  // The part of the line height that ascent and descent leave over: 90 with 65 and 16 gives 9,
  // while 80 would give -1 and is stored as 0.
  info.line_gap_72 = std::max(0.0f, height - info.ascent_72 - info.descent_72);
  return true;
}

}  // namespace

// False sorts before true, so one family name runs regular, italic, bold, bold italic. Face index
// and path come last to settle ties, because std::sort does not keep equal records in input order.
bool FontScanner::catalogue_less(const FontInfo& a, const FontInfo& b) {
  return std::tie(a.normalized_family, a.bold, a.italic, a.family, a.postscript_name, a.face_index,
                  a.path) < std::tie(b.normalized_family, b.bold, b.italic, b.family,
                                     b.postscript_name, b.face_index, b.path);
}

bool FontScanner::parse_font_file(const std::string& path, std::vector<FontInfo>& out) {
  if (!thread_ft_library()) return false;
  FtFacePtr face = open_ft_face(path, 0);
  if (!face) return false;
  for (int index = 0; face; ++index) {
    FontInfo info;
    if (read_face(face.get(), path, index, info)) out.push_back(std::move(info));
    if (index + 1 >= kMaxFacesPerFile) {
      log_format(kLogWarning, "Font file lists more than {} faces; the rest is skipped: {}",
                 kMaxFacesPerFile, path);
      break;
    }
    // Past the file's last face an open can only fail; it is not tried.
    face = index + 1 < face->num_faces ? open_ft_face(path, index + 1) : nullptr;
  }
  // Still true when every face was hidden and nothing was appended, or when a later face failed to
  // open and ended the loop.
  return true;
}

std::vector<FontInfo> FontScanner::scan_font_files(const std::vector<std::string>& files) {
  std::vector<FontInfo> fonts;
  fonts.reserve(files.size());
  for (const std::string& path : files) parse_font_file(path, fonts);
  std::sort(fonts.begin(), fonts.end(), catalogue_less);
  return fonts;
}

void FontScanner::clear_caches() {
  reset_full_metrics_cache();
  clear_header_cache();
  // Also raises a count that makes each thread drop its own copies of the entries at its next
  // lookup.
  clear_glyph_coverage_cache();
}

}  // namespace morvent::base
