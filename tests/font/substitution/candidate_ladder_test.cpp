/*
 * Installs small hand-picked catalogues, runs select_curated_candidate over them for one PDF font
 * record at a time, and checks which face is picked and which rung of the ladder picked it. A case
 * pairs a source record, whose text and widths are borrowed from a real face, with the faces the
 * ladder may choose from. The answer comes back as an index into the installed catalogue plus a
 * reason string, and index -1 stands for no face. The catalogue is shared state reached through
 * ScopedCatalogue, so it has to be installed before selecting and stay installed while the index
 * is looked up.
 */
#include "font/substitution/candidate_ladder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "font/font_aliases.h"
#include "font/substitution/substitution_test_support.h"
#include "font/word_target_profile.h"

namespace font::substitution {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::FontLanguage;
using testing::face_record;
using testing::pdf_font;
using testing::renamed;

// Installed faces, some under the Word or symbol family a catalogue alias gives them.
struct Faces {
  // The real faces come first because members are initialised in declaration order and the renamed
  // copies below are built from them. Moving a copy above its base would read a member that is not
  // constructed yet.
  FontInfo lib_sans = face_record(testing::kLiberationSans);
  FontInfo lib_sans_bold = face_record(testing::kLiberationSansBold);
  FontInfo lib_serif = face_record(testing::kLiberationSerif);
  FontInfo lib_mono = face_record(testing::kLiberationMono);
  FontInfo dejavu = face_record(testing::kDejaVuSans);
  FontInfo dejavu_serif = face_record("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
  FontInfo noto_sc = face_record(testing::kNotoSansCjk, testing::kNotoSansCjkSimplified);
  // A renamed copy has the glyphs and widths of its base face under another family name. Arial and
  // Liberation Sans therefore fit a text equally well here, and a test that sees one preferred is
  // seeing the effect of the name.
  FontInfo arial = renamed(lib_sans, "Arial");
  FontInfo arial_bold = renamed(lib_sans_bold, "Arial");
  FontInfo times = renamed(lib_serif, "Times New Roman");
  FontInfo symbol = renamed(face_record(testing::kStandardSymbols), "Symbol");
  FontInfo wingdings = renamed(face_record(testing::kStandardSymbols), "Wingdings");
  FontInfo segoe_symbol = renamed(dejavu, "Segoe UI Symbol");
  FontInfo cambria_math = renamed(face_record("/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf"), "Cambria Math");
  // A large-coverage family over a CJK face whose code pages name no CJK language.
  FontInfo segoe_symbol_han = [this] {
    // The lambda reads noto_sc through this, which works only because noto_sc is declared earlier.
    // Only the first code-page word is replaced: the face still has its Han glyphs but no longer
    // claims them, so a rung that trusts code pages passes over it and a later one can take it.
    FontInfo face = renamed(noto_sc, "Segoe UI Symbol");
    face.codepage_ranges[0] = 0x1;
    return face;
  }();
};

struct Case {
  // Printed with each failed check, since all cases run inside one test.
  const char* name;
  std::vector<FontInfo> catalogue;
  FontInfo source;
  // The face handed to the ladder as surrounding context; nullopt becomes a null pointer.
  std::optional<FontInfo> context;
  std::string family;  // of the chosen face; empty for none
  // Compared only when a face is expected, because the loop leaves early for an empty family.
  bool bold;
  std::string reason;
};

// Takes the record by value and returns the changed copy, so a case can adjust a pdf_font result
// inside its initialiser. The parameter is a plain function pointer, so the lambdas passed to it
// cannot capture anything.
FontInfo with(FontInfo source, void (*change)(FontInfo&)) {
  change(source);
  return source;
}

// The reason string is what ties a case to its rung, as the same family can come from several of
// them: Arial is the answer of curated_mapping, curated_safe_class and curated_safe_list in
// different cases.
TEST(CandidateLadderTest, FirstRungThatKeepsAFaceDecides) {
  const Faces f;
  const std::u32string hello = U"Hello";
  // Catalogues hold competing faces on purpose. In the first case the source is named
  // LiberationSans-Bold and its own face is installed, yet Arial bold has to win, which puts the
  // curated mapping ahead of the installed source family. A face added to or removed from a case
  // can change which rung answers, so family and reason have to be checked together.
  const Case cases[] = {
      {"curated family before the installed source family",
       {f.arial, f.arial_bold, f.lib_sans, f.lib_sans_bold, f.dejavu},
       with(pdf_font("LiberationSans-Bold", hello, f.lib_sans_bold), [](FontInfo& s) { s.source_bold = true; }),
       std::nullopt, "Arial", true, "curated_mapping"},
      {"metric surrogate of a missing curated family", {f.lib_mono, f.dejavu, f.arial},
       pdf_font("CourierNewPSMT", hello, f.lib_mono), std::nullopt, "Liberation Mono", false,
       "curated_mapping_surrogate"},
      {"installed source family before the context", {f.arial, f.dejavu}, pdf_font("DejaVuSans-Bold", hello, f.dejavu),
       f.times, "DejaVu Sans", false, "curated_installed_source_family"},
      {"digits keep the context's family", {f.arial, f.times, f.dejavu}, pdf_font("FooDigits", U"2024,", f.arial),
       f.times, "Times New Roman", false, "primary_coverage_keep"},
      {"curated family of the context's class", {f.arial, f.times, f.dejavu}, pdf_font("FooSans", hello, f.arial),
       f.lib_serif, "Times New Roman", false, "curated_contextual_structure_coverage"},
      {"curated family of the source's class", {f.arial, f.times, f.dejavu},
       with(pdf_font("FooSerif", hello, f.arial), [](FontInfo& s) { s.source_serif = true; }), std::nullopt,
       "Times New Roman", false, "curated_safe_class"},
      {"serif outlines of a font that declares no class", {f.arial, f.times, f.dejavu},
       with(pdf_font("FooText", hello, f.arial), [](FontInfo& s) { s.source_program_class = kSerif; }), std::nullopt,
       "Times New Roman", false, "curated_safe_class"},
      {"a sans serif name of a font with serif widths", {f.arial, f.times, f.dejavu},
       pdf_font("CMSS10", hello, f.lib_serif), std::nullopt, "Arial", false, "curated_safe_class"},
      {"an installed face of the source's class before other curated families", {f.arial, f.dejavu_serif},
       with(pdf_font("FooSerif", hello, f.arial), [](FontInfo& s) { s.source_serif = true; }), std::nullopt,
       "DejaVu Serif", false, "installed_source_class"},
      {"mathematical operators", {f.arial, f.cambria_math, f.dejavu}, pdf_font("FooMath", U"\u2200x", f.dejavu),
       std::nullopt, "Cambria Math", false, "curated_math_fallback"},
      {"the source's symbol family without coverage", {f.wingdings, f.dejavu, f.arial},
       pdf_font("Wingdings", U"\u2603", f.dejavu), std::nullopt, "Wingdings", false, "curated_symbol_source_family"},
      {"symbols of another font", {f.segoe_symbol, f.arial}, pdf_font("FooDingbats", U"\u2603", f.dejavu),
       std::nullopt, "Segoe UI Symbol", false, "curated_symbol_fallback"},
      // The symbol face's character map holds symbol codes: "ab" is shown as alpha beta.
      {"a symbol record", {f.symbol, f.arial},
       with(pdf_font("FooSym", U"ab", f.dejavu),
            [](FontInfo& s) {
              // A record with a source identity is classed by its descriptor and its symbol flag
              // is ignored. Clearing the identity makes the flag below count, which the symbol
              // rung needs.
              s.source_font_identity.clear();
              s.symbol = true;
            }),
       std::nullopt, "Symbol", false, "curated_symbol_charset_fallback"},
      {"any curated family, best fit", {f.arial, f.times, f.dejavu}, pdf_font("FooText", hello, f.arial),
       std::nullopt, "Arial", false, "curated_safe_list"},
      {"a text font with the symbol face's widths", {f.symbol, f.arial}, pdf_font("FooText", U"ab", f.symbol),
       std::nullopt, "Arial", false, "curated_safe_list"},
      {"large coverage past the code-page test", {f.segoe_symbol_han, f.arial},
       with(pdf_font("FooHan", U"\u4E2D", f.noto_sc), [](FontInfo& s) { s.language = FontLanguage::kJapanese; }),
       std::nullopt, "Segoe UI Symbol", false, "curated_large_coverage_fallback"},
      {"any installed face that shows the text", {f.arial, f.dejavu}, pdf_font("FooArabic", U"\u0627\u0644", f.dejavu),
       std::nullopt, "DejaVu Sans", false, "exact_coverage_local_fallback"},
      {"no face shows the text", {f.arial}, pdf_font("FooArabic", U"\u0627\u0644", f.dejavu), std::nullopt, "", false,
       ""},
  };
  for (const Case& c : cases) {
    // Constructed inside the loop so that each case selects from its own faces and from nothing
    // left by the case before.
    const testing::ScopedCatalogue catalogue(c.catalogue);
    // The third argument names a face to leave out, and the braces leave out none. The context
    // pointer refers into the cases array, which outlives the call.
    const CandidateSelection selection = select_curated_candidate(
        testing::ScopedCatalogue::faces(), c.source, {}, c.context ? &*c.context : nullptr);
    // Checked before the branch on an empty family, so a case without a face also proves that the
    // reason is empty.
    EXPECT_EQ(selection.reason, c.reason) << c.name;
    if (c.family.empty()) {
      EXPECT_EQ(selection.index, -1) << c.name;
      continue;
    }
    // An assertion that stops the test, because the cast below would turn -1 into a huge
    // subscript.
    ASSERT_GE(selection.index, 0) << c.name;
    const FontInfo& chosen = testing::ScopedCatalogue::faces()[static_cast<std::size_t>(selection.index)];
    EXPECT_EQ(chosen.family, c.family) << c.name;
    EXPECT_EQ(chosen.bold, c.bold) << c.name;
  }
}

// A TeX font of its own encoding draws other signs at the code points written ("." is a triangle
// in cmmi10), so it stands for no text; a symbol face stands only for a symbol source.
TEST(CandidateLadderTest, FacesOfTheirOwnEncodingStandOnlyForTheirSources) {
  const Faces f;
  // The glyphs are those of an ordinary serif face, so the text "Hello." is covered and fits by
  // width. Only the name cmmi10 can make the ladder refuse it.
  const FontInfo cmmi = renamed(f.lib_serif, "cmmi10");
  // Keeps its own family name, unlike the copies called Symbol and Wingdings in Faces, so it is
  // recognised as a symbol face without an alias.
  const FontInfo standard_symbols = face_record(testing::kStandardSymbols);
  struct EncodingCase {
    const char* name;
    std::vector<FontInfo> catalogue;
    FontInfo source;
    std::string family;  // of the chosen face; empty for none
  };
  // The first catalogue holds nothing but the TeX face, which shows that the ladder prefers no
  // face to a wrong one even at its end. The last two cases share catalogue, text and widths and
  // differ only in the source name: FooText gets DejaVu Sans although the symbol face fits it
  // exactly, and Symbol gets the symbol face.
  const EncodingCase cases[] = {
      {"latin text never in a TeX-encoded face", {cmmi}, pdf_font("FooSerif", U"Hello.", f.lib_serif), ""},
      {"not even for its own font", {cmmi, f.dejavu}, pdf_font("CMMI10", U"x.", f.lib_serif), "DejaVu Sans"},
      {"latin text not in a symbol face of fitting widths", {standard_symbols, f.dejavu},
       pdf_font("FooText", U"ab", standard_symbols), "DejaVu Sans"},
      {"a symbol source takes the symbol face", {standard_symbols, f.dejavu},
       pdf_font("Symbol", U"ab", standard_symbols), "Standard Symbols PS"},
  };
  for (const EncodingCase& c : cases) {
    const testing::ScopedCatalogue catalogue(c.catalogue);
    const CandidateSelection selection = select_curated_candidate(catalogue.faces(), c.source, {}, nullptr);
    // An index below zero is turned into an empty name first, so one string comparison covers both
    // outcomes and the catalogue is never read at -1.
    const std::string chosen =
        selection.index < 0 ? "" : catalogue.faces()[static_cast<std::size_t>(selection.index)].family;
    EXPECT_EQ(chosen, c.family) << c.name;
  }
}

// A macOS CJK family has no catalogue record of its own: its text takes the Word family of its
// script and design, which the library's font configuration resolves to the same face.
TEST(CandidateLadderTest, MacCjkFamiliesTakeTheirWordFamily) {
  const Faces f;
  const FontInfo serif_kr = face_record("/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 1);
  struct MacCase {
    const char* source;
    std::u32string text;
    FontInfo face;
    const char* family;
  };
  const MacCase cases[] = {
      {"AppleMyungjo", U"\uD55C\uAD6D\uC5B4", serif_kr, "Batang"},
      {"PingFangSC-Regular", U"\u4E2D\u6587", f.noto_sc, "Microsoft YaHei"},
  };
  for (const MacCase& c : cases) {
    // The alias faces are derived from the real face and installed next to it, so the Word name
    // and the real name compete with the same glyphs and widths. Getting Batang or Microsoft YaHei
    // then shows that the name mapping decided.
    std::vector<FontInfo> faces = nimbel::font::make_alias_faces({c.face});
    faces.push_back(c.face);
    faces.push_back(f.arial);
    const testing::ScopedCatalogue catalogue(faces);
    const CandidateSelection selection =
        select_curated_candidate(catalogue.faces(), pdf_font(c.source, c.text, c.face), {}, nullptr);
    ASSERT_GE(selection.index, 0) << c.source;
    EXPECT_EQ(catalogue.faces()[static_cast<std::size_t>(selection.index)].family, c.family) << c.source;
    // The plain mapping reason, not curated_mapping_surrogate, shows that the Word family itself
    // was found in the catalogue.
    EXPECT_EQ(selection.reason, "curated_mapping") << c.source;
  }
}

TEST(CandidateLadderTest, ExcludedFaceIsNeverChosen) {
  const Faces f;
  const testing::ScopedCatalogue catalogue({f.arial, f.dejavu, f.wingdings});
  // The exclusion is given as a physical face id, not as a family name or an index. DejaVu Sans is
  // the one face here that can show the Arabic letter, so leaving it out has to end in -1.
  const std::string dejavu = make_resolved_face_id(f.dejavu).physical_id();
  EXPECT_EQ(select_curated_candidate(catalogue.faces(), pdf_font("FooArabic", U"\u0627", f.dejavu), dejavu, nullptr).index,
            -1);
  // With its own family Wingdings would be taken even without the glyph, so this is the rung most
  // likely to bring the excluded face back. Which face replaces it is left open; the checks ask
  // only that there is one and that its id differs.
  const std::string wingdings = make_resolved_face_id(f.wingdings).physical_id();
  const CandidateSelection symbols =
      select_curated_candidate(catalogue.faces(), pdf_font("Wingdings", U"\u2603", f.dejavu), wingdings, nullptr);
  ASSERT_GE(symbols.index, 0);
  EXPECT_NE(make_resolved_face_id(catalogue.faces()[static_cast<std::size_t>(symbols.index)]).physical_id(), wingdings)
      << "not even by the symbol-family rung";
}

}  // namespace
}  // namespace font::substitution
