#include "font/glyph_structure_class.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/font_fixtures.h"
#include "font/ft_library.h"

namespace font {
namespace {

using substitution::kMonospaced;
using substitution::kSansSerif;
using substitution::kSerif;
using substitution::kUnclassified;
using substitution::StructureClass;

const std::string kUrwType1 = "/usr/share/fonts/type1/urw-base35/";
const std::string kLatinModern = "/usr/share/texmf/fonts/opentype/public/lm/";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// Type 1 programs carry no class of their own, as the programs TeX and Ghostscript embed.
TEST(GlyphStructureClassTest, OutlinesTellSerifAndSansSerif) {
  struct Case {
    std::string path;
    StructureClass expected;
  };
  const Case cases[] = {
      {kUrwType1 + "P052-Roman.t1", kSerif},
      {kUrwType1 + "P052-Italic.t1", kSerif},  // lower-case stems end in hooks
      {kUrwType1 + "C059-Bold.t1", kSerif},
      {kUrwType1 + "URWBookman-LightItalic.t1", kSerif},
      {kUrwType1 + "NimbusSans-Regular.t1", kSansSerif},
      {kUrwType1 + "NimbusSans-Italic.t1", kSansSerif},
      {kUrwType1 + "URWGothic-Book.t1", kSansSerif},
      {kUrwType1 + "NimbusMonoPS-Regular.t1", kSerif},      // slab serifs; the pitch is the widths' to tell
      {kUrwType1 + "StandardSymbolsPS.t1", kUnclassified},  // no Latin letters
      {kLatinModern + "lmroman10-italic.otf", kSerif},
      {kLatinModern + "lmsans10-bold.otf", kSansSerif},     // a bold "o" of some contrast
      {kLatinModern + "lmmonoprop10-regular.otf", kSerif},  // proportional, slab serifs
      {kDejaVu + "DejaVuSans-Bold.ttf", kSansSerif},
      {kDejaVu + "DejaVuSerif-Italic.ttf", kSerif},
  };
  for (const Case& c : cases) {
    const morvent::base::FtFacePtr face = morvent::base::open_ft_face(c.path, 0);
    ASSERT_NE(face, nullptr) << c.path;
    EXPECT_EQ(glyph_structure_class(face.get()), c.expected) << c.path;
  }
}

// DejaVu Sans with its OS/2 family class (offset 30) or its fixed-pitch flag (post, offset 12)
// changed: what the program declares wins over its outlines.
TEST(GlyphStructureClassTest, DeclaredFamilyClassAndPitchBeforeTheOutlines) {
  struct Case {
    const char* name;
    const char* table;
    std::size_t offset;
    uint32_t value;
    StructureClass expected;
  };
  const Case cases[] = {
      {"no family class", "OS/2", 30, 0x0000, kSansSerif},
      {"oldstyle serifs", "OS/2", 30, 0x0101, kSerif},
      {"slab serifs", "OS/2", 30, 0x0501, kSerif},
      {"sans serif", "OS/2", 30, 0x0801, kSansSerif},
      {"ornamentals say nothing", "OS/2", 30, 0x0900, kSansSerif},
      {"fixed pitch", "post", 12, 1, kMonospaced},
  };
  for (const Case& c : cases) {
    std::optional<morvent::fixtures::SfntFont> font =
        morvent::fixtures::SfntFont::load(morvent::fixtures::kBaseFontPath);
    ASSERT_TRUE(font.has_value());
    if (std::string(c.table) == "post") {
      ASSERT_TRUE(font->set_u32(c.table, c.offset, c.value)) << c.name;
    } else {
      ASSERT_TRUE(font->set_u16(c.table, c.offset, static_cast<uint16_t>(c.value))) << c.name;
    }
    const morvent::base::MemoryFace face = morvent::base::MemoryFace::open(font->bytes());
    ASSERT_TRUE(face) << c.name;
    EXPECT_EQ(program_structure_class(face.get()), c.expected) << c.name;
  }
}

TEST(GlyphStructureClassTest, NoFaceIsUnclassified) {
  EXPECT_EQ(glyph_structure_class(nullptr), kUnclassified);
  EXPECT_EQ(program_structure_class(nullptr), kUnclassified);
}

}  // namespace
}  // namespace font
