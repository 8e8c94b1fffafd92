/*
 * Checks the style that face_style_of reads from a font held in memory against a table of
 * installed fonts. Each program is read whole or cut out as a bare CFF program, opened by
 * MemoryFace from its bytes and then asked for its style. The expectations belong to those font
 * files, so the test skips itself when they are not installed.
 */
#include "pdf/font_program_style.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/type1c_font_fixtures.h"
#include "font/ft_library.h"

namespace morvent::base {
namespace {

// The three folders end in a slash because file names are appended to them directly.
constexpr const char* kOpenTypeFolder = "/usr/share/fonts/opentype/urw-base35/";
constexpr const char* kType1Folder = "/usr/share/fonts/type1/urw-base35/";
constexpr const char* kLatinModernFolder = "/usr/share/texmf/fonts/opentype/public/lm/";

std::vector<unsigned char> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

// The style each kind of program states in its own tables: OS/2 and post of an OpenType face,
// FontInfo of a Type 1 program and the Top DICT of a bare CFF program (as a PDF embeds Type1C);
// small capitals from the shapes of the lower-case letters.
TEST(FontProgramStyleTest, ProgramsStateTheirWeightAndSlant) {
  struct Case {
    const char* name;
    std::string program;  // bytes
    // All cases set a value here, and an optional holding false is not equal to an empty one, so
    // "stated as not bold" stays apart from "nothing stated".
    std::optional<bool> bold;
    bool italic;
    unsigned units_per_em;
    bool small_caps;
  };
  const std::string open_type = kOpenTypeFolder;
  const std::string type1 = kType1Folder;
  const std::string latin_modern = kLatinModernFolder;
  // One file stands for each folder; the others named in the table are not looked for. The check
  // has to come before the table, whose initializers read the files at once.
  if (!std::filesystem::exists(open_type + "NimbusRoman-Bold.otf") ||
      !std::filesystem::exists(type1 + "NimbusRoman-Bold.t1") ||
      !std::filesystem::exists(latin_modern + "lmromancaps10-regular.otf")) {
    GTEST_SKIP() << "the URW base 35 or Latin Modern fonts are not installed";
  }
  // Binary mode and the stream buffer iterators keep every byte, white space included. A file that
  // cannot be opened gives an empty string, not an error.
  const auto file = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  // NimbusRoman-Bold.otf, for one, appears both whole and as its bare CFF program with the same
  // expectations, so the result must not depend on the OpenType tables around the outlines. The
  // last case is the counterpart to the small capitals: an ordinary face of the same family that
  // must not be taken for one.
  const Case cases[] = {
      {"OpenType bold", file(open_type + "NimbusRoman-Bold.otf"), true, false, 1000, false},
      {"OpenType italic", file(open_type + "NimbusRoman-Italic.otf"), false, true, 1000, false},
      {"Type 1 bold", file(type1 + "NimbusRoman-Bold.t1"), true, false, 1000, false},
      {"Type 1 regular", file(type1 + "NimbusRoman-Regular.t1"), false, false, 1000, false},
      {"Type 1 italic", file(type1 + "NimbusRoman-Italic.t1"), false, true, 1000, false},
      {"bare CFF bold", fixtures::cff_program_of(open_type + "NimbusRoman-Bold.otf"), true, false, 1000, false},
      {"bare CFF italic", fixtures::cff_program_of(open_type + "NimbusRoman-Italic.otf"), false, true, 1000, false},
      {"small capitals", file(latin_modern + "lmromancaps10-regular.otf"), false, false, 1000, true},
      {"bare CFF small capitals", fixtures::cff_program_of(latin_modern + "lmromancaps10-regular.otf"), false, false,
       1000, true},
      {"text face", file(latin_modern + "lmroman10-regular.otf"), false, false, 1000, false},
  };
  for (const Case& c : cases) {
    const MemoryFace face = MemoryFace::open(bytes_of(c.program));
    // Ends the test at the first program that does not open, since the style is read from the
    // face; the checks after it let the remaining cases run.
    ASSERT_TRUE(face) << c.name;
    const FaceStyle style = face_style_of(face.get());
    EXPECT_EQ(style.bold, c.bold) << c.name;
    EXPECT_EQ(style.italic, c.italic) << c.name;
    EXPECT_EQ(style.units_per_em, c.units_per_em) << c.name;
    EXPECT_EQ(style.small_caps, c.small_caps) << c.name;
  }
}

}  // namespace
}  // namespace morvent::base
