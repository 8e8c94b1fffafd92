/*
 * Fills a FaceStyle from a FreeType face by asking the OS/2 and post tables first, the PostScript
 * font info second and FreeType's own style flags last. The first source that answers ends the
 * search, and a reader returns false only before it has written to the style, so no half-read
 * answer is carried on. The family name and the shapes of the lower-case letters are then looked
 * at whichever source answered.
 */
#include "pdf/font_program_style.h"

#include "pdf/letter_case_shapes.h"
#include "utils/font_name_style.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TYPE1_TABLES_H

#include <algorithm>
#include <cctype>
#include <string>

namespace morvent::base {
namespace {

constexpr FT_UShort kSelectionItalic = 0x0001;
constexpr FT_UShort kSelectionBold = 0x0020;
constexpr FT_UShort kSelectionOblique = 0x0200;
constexpr FT_UShort kBoldWeightClass = 600;  // semibold and heavier

bool family_says_italic(FT_Face face) {
  std::string family = face->family_name ? face->family_name : "";
  // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
  // which is undefined.
  std::transform(family.begin(), family.end(), family.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return family.find("italic") != std::string::npos;
}

// From the OS/2 and post tables; false when the program has no OS/2 weight.
bool read_sfnt_style(FT_Face face, FaceStyle& style) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // FreeType marks a missing OS/2 table with version 0xFFFF.
  if (os2 == nullptr || os2->version == 0xFFFF || os2->usWeightClass == 0) return false;
  style.bold = os2->usWeightClass >= kBoldWeightClass || (os2->fsSelection & kSelectionBold) != 0;
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
  style.italic =
      (os2->fsSelection & (kSelectionItalic | kSelectionOblique)) != 0 || (post != nullptr && post->italicAngle != 0);
  return true;
}

// From the Type 1 or CFF FontInfo; false when the program has none.
bool read_postscript_style(FT_Face face, FaceStyle& style) {
  PS_FontInfoRec info{};
  if (FT_Get_PS_Font_Info(face, &info) != 0) return false;
  // Without a weight word bold keeps its earlier value, and the style flags are still not asked.
  if (info.weight != nullptr) style.bold = utils::font_name_style(info.weight).bold;
  style.italic = info.italic_angle != 0;
  return true;
}

}  // namespace

FaceStyle face_style_of(FT_Face face) {
  FaceStyle style;
  style.units_per_em = face->units_per_EM;
  if (!read_sfnt_style(face, style) && !read_postscript_style(face, style)) {
    if ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0) style.bold = true;
    style.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  }
  style.italic = style.italic || family_says_italic(face);
  style.small_caps = lower_case_draws_capitals(face);
  return style;
}

}  // namespace morvent::base
