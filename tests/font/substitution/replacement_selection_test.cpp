/*
 * Runs the whole replacement through FontAdjuster, from one PDF font record to the face written
 * into it, over catalogues of installed fonts. adjust_font changes the record in place and keeps
 * two kinds of state: a selection cache, and source bindings that hold the records of one PDF font
 * to one face. Bindings collect the text they have seen and may move to another face as it grows,
 * so the order of calls on one adjuster matters. Tests that need a clean start make a new
 * adjuster, and the catalogue must be installed before it is used.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "font/font_adjuster.h"
#include "font/substitution/candidate_ladder.h"
#include "font/substitution/substitution_test_support.h"
#include "font/word_target_profile.h"

namespace font {
namespace {

using nimbel::common::CodePointValues;
using nimbel::common::FontInfo;
using testing::face_record;
using testing::pdf_font;
using testing::renamed;
using testing::ScopedCatalogue;

// "ABCDEF+Arial-BoldMT" with a catalogue that has Liberation Sans and no Arial: the bold
// metric-compatible face, written as the family it stands for.
TEST(ReplacementSelectionTest, ArialWithoutArialGetsBoldLiberationSansWrittenAsArial) {
  const FontInfo regular = face_record(testing::kLiberationSans);
  const FontInfo bold = face_record(testing::kLiberationSansBold);
  const ScopedCatalogue catalogue({regular, bold, face_record(testing::kDejaVuSans)});
  // The widths are those of the bold face, and the flag on the next line says the source is bold.
  FontInfo source = pdf_font("ABCDEF+Arial-BoldMT", U"Bold words", bold);
  source.source_bold = true;

  // Selecting directly first gives the face that adjust_font has to arrive at below.
  const substitution::CandidateSelection selection =
      substitution::select_curated_candidate(catalogue.faces(), source, {}, nullptr);
  ASSERT_GE(selection.index, 0);
  const FontInfo& chosen = catalogue.faces()[static_cast<std::size_t>(selection.index)];
  EXPECT_EQ(selection.reason, "curated_mapping_surrogate");
  EXPECT_EQ(chosen.family, "Liberation Sans");
  EXPECT_TRUE(chosen.bold);
  // The face keeps its real family in the catalogue; the Word name appears only when the family is
  // asked for in its written form.
  EXPECT_EQ(FontAdjuster::serialized_family_for_face(chosen), "Arial");

  FontAdjuster adjuster;
  adjuster.adjust_font(source, nullptr);
  EXPECT_EQ(source.path, chosen.path);
  EXPECT_TRUE(source.bold);
  EXPECT_EQ(source.source_font_name, "ABCDEF+Arial-BoldMT") << "the record keeps its source identity";
  // Standing in by metrics does not count as a match by name.
  EXPECT_FALSE(source.name_matched);
}

TEST(ReplacementSelectionTest, GlyphCoverageCountsLettersFirst) {
  struct Case {
    const char* name;
    CodePointValues code_points;
    bool expected;
  };
  // As soon as the text has a letter, only letters are tested: "a" with U+2603 passes although the
  // face lacks the symbol. Without letters every visible sign counts, so U+3001 beside "1" fails.
  // Control characters are ignored, and an empty set is covered.
  const Case cases[] = {
      {"letters covered, a symbol the face lacks ignored", {{'a', 1}, {0x2603, 1}}, true},
      {"a letter the face lacks", {{'a', 1}, {0x4E2D, 1}}, false},
      {"digits and punctuation, all covered", {{'1', 1}, {',', 1}}, true},
      {"digits and punctuation, one missing", {{'1', 1}, {0x3001, 1}}, false},
      {"control characters only", {{0x09, 1}, {0x0A, 1}}, true},
      {"nothing", {}, true},
  };
  const FontInfo face = face_record(testing::kLiberationSans);
  for (const Case& c : cases) EXPECT_EQ(FontAdjuster::has_exact_glyph_coverage(face, c.code_points), c.expected) << c.name;
}

// Latin text stays off CJK faces: a curated CJK family is taken for it only when the source font
// itself has CJK code pages.
TEST(ReplacementSelectionTest, LatinTextLandsOnACjkFaceOnlyFromACjkSource) {
  // The Noto face also has Latin glyphs, so coverage does not keep it away from "Hello". Under the
  // name SimSun it is a curated family as well, which leaves the script rule as the reason to
  // refuse it.
  const FontInfo simsun = renamed(face_record(testing::kNotoSansCjk, testing::kNotoSansCjkSimplified), "SimSun");
  const FontInfo dejavu = face_record(testing::kDejaVuSans);
  const ScopedCatalogue catalogue({simsun, dejavu});
  FontInfo latin = pdf_font("FooText", U"Hello", dejavu);
  latin.source_panose = {2, 11};  // a descriptor, so no earlier binding rule applies
  EXPECT_FALSE(FontAdjuster::candidate_allowed_by_script_context(simsun, latin, false));
  FontAdjuster adjuster;
  // A copy, because adjust_font overwrites the record and latin is needed again below.
  FontInfo plain = latin;
  adjuster.adjust_font(plain, nullptr);
  EXPECT_EQ(plain.family, "DejaVu Sans");

  FontInfo from_cjk_font = latin;
  from_cjk_font.source_codepage_ranges[0] = 0x40000;
  EXPECT_TRUE(FontAdjuster::candidate_allowed_by_script_context(simsun, from_cjk_font, false));
  // A new adjuster has no cache or bindings, so the DejaVu Sans choice made for the same font name
  // cannot carry over.
  FontAdjuster fresh;
  fresh.adjust_font(from_cjk_font, nullptr);
  EXPECT_EQ(from_cjk_font.family, "SimSun") << "the curated family is taken for the CJK font's Latin text";
}

// Records of one PDF font share a face through its binding, a record that needs a glyph the face
// lacks goes to the ladder, and the binding moves only to a face that shows everything it has
// collected.
TEST(ReplacementSelectionTest, BindingsKeepOneFaceAndMoveOnlyToAFaceCoveringAllTheirText) {
  const FontInfo sans = face_record(testing::kLiberationSans);
  const FontInfo dejavu = face_record(testing::kDejaVuSans);
  const FontInfo noto = face_record(testing::kNotoSansCjk, testing::kNotoSansCjkSimplified);
  const ScopedCatalogue catalogue({sans, dejavu, noto});
  // Made from font name and style, as these records have a blank descriptor.
  const std::string key = "pdf-font-name:FooSans|b0|i0";
  FontAdjuster adjuster;

  FontInfo first = pdf_font("FooSans", U"Hello", sans);
  adjuster.adjust_font(first, nullptr);
  // Stops here if the first choice differs, since the steps after it depend on this binding.
  ASSERT_EQ(first.family, "Liberation Sans");
  // The last argument sets this record apart from the first, and both still share the key, which
  // holds only name and style.
  FontInfo second = pdf_font("FooSans", U"World", dejavu, 2);
  adjuster.adjust_font(second, nullptr);
  EXPECT_EQ(second.family, "Liberation Sans") << "bound, although its own widths fit DejaVu Sans";
  ASSERT_TRUE(adjuster.source_bindings().contains(key));
  EXPECT_EQ(adjuster.source_bindings().at(key).code_points.size(), 7u) << "H e l o W r d";
  // Collecting more text, or making the binding in the first place, is not a change; only a move
  // to another face is.
  EXPECT_FALSE(adjuster.take_bindings_changed());

  // The alef sends this record to the ladder. DejaVu Sans also shows the letters collected so far,
  // so the binding moves along with the record.
  FontInfo arabic = pdf_font("FooSans", U"Hi \u0627", dejavu);
  adjuster.adjust_font(arabic, nullptr);
  EXPECT_EQ(arabic.family, "DejaVu Sans") << "Liberation Sans lacks the alef";
  EXPECT_EQ(adjuster.source_bindings().at(key).index, ScopedCatalogue::index_of("DejaVu Sans"));
  EXPECT_TRUE(adjuster.take_bindings_changed()) << "DejaVu Sans shows all the binding collected";
  EXPECT_FALSE(adjuster.take_bindings_changed()) << "read once";

  // Here record and binding part: the record gets the face that shows its Han text, while the
  // binding stays where the rest of its text can be shown.
  FontInfo han = pdf_font("FooSans", U"\u4E2D\u6587", noto);
  adjuster.adjust_font(han, nullptr);
  EXPECT_EQ(han.family, "Noto Sans CJK SC");
  EXPECT_EQ(adjuster.source_bindings().at(key).index, ScopedCatalogue::index_of("DejaVu Sans"))
      << "the CJK face lacks the alef the binding collected";
  EXPECT_FALSE(adjuster.take_bindings_changed());
}

// A face refused for what a binding collected is tried again once the binding has more text:
// while it has no letter, the sign the CJK face lacks counts; a Han letter makes only the
// letters count.
TEST(ReplacementSelectionTest, ARefusedFaceIsTriedAgainWhenTheBindingGrows) {
  const FontInfo dejavu = face_record(testing::kDejaVuSans);
  const FontInfo noto = face_record(testing::kNotoSansCjk, testing::kNotoSansCjkSimplified);
  const ScopedCatalogue catalogue({dejavu, noto});
  // These two assertions guard the premise. If the installed fonts had the glyphs, the steps below
  // would pass or fail for other reasons.
  ASSERT_FALSE(FontAdjuster::has_exact_glyph_coverage(noto, {{0x2620, 1.0f}})) << "the CJK face has no skull and crossbones";
  ASSERT_FALSE(FontAdjuster::has_exact_glyph_coverage(dejavu, {{0x3001, 1.0f}})) << "DejaVu Sans has no U+3001";
  const std::string key = "pdf-font-name:FooSans|b0|i0";
  const int dejavu_index = ScopedCatalogue::index_of("DejaVu Sans");
  FontAdjuster adjuster;
  // The binding starts with "1" and the skull, neither of them a letter, so from here every
  // collected sign must be covered.
  FontInfo symbols = pdf_font("FooSans", U"1\u2620", dejavu);
  adjuster.adjust_font(symbols, nullptr);
  ASSERT_EQ(adjuster.source_bindings().at(key).index, dejavu_index);
  // The record itself gets the CJK face, but its comma joins the binding's text even though the
  // binding does not move.
  FontInfo comma = pdf_font("FooSans", U"\u3001", noto);
  adjuster.adjust_font(comma, nullptr);
  ASSERT_EQ(comma.family, "Noto Sans CJK SC");
  EXPECT_EQ(adjuster.source_bindings().at(key).index, dejavu_index) << "1, skull and comma: the CJK face has no skull";
  // Collected by now are 1, skull, comma and one Han letter. Only the letter counts, the CJK face
  // has it, and the face refused one step earlier is accepted.
  FontInfo han = pdf_font("FooSans", U"\u4E2D", noto);
  adjuster.adjust_font(han, nullptr);
  EXPECT_EQ(adjuster.source_bindings().at(key).index, ScopedCatalogue::index_of("Noto Sans CJK SC"))
      << "the Han letter alone counts now";
  EXPECT_TRUE(adjuster.take_bindings_changed());
}

TEST(ReplacementSelectionTest, BindingKeyFollowsTheDescriptor) {
  struct Case {
    const char* name;
    std::function<void(FontInfo&)> change;
    // A binding key starts with the source's name when the descriptor is blank, and with its
    // family when it is not.
    std::string key;  // empty: no binding is made
  };
  const Case cases[] = {
      {"blank descriptor: the font's name and style", [](FontInfo&) {}, "pdf-font-name:FooSans|b0|i0"},
      {"blank descriptor, synthetic bold", [](FontInfo& r) { r.source_bold = true; }, "pdf-font-name:FooSans|b1|i0"},
      {"blank descriptor, no name: the source key", [](FontInfo& r) { r.source_font_name.clear(); },
       "pdf-font-object:1|name:FooSans|b0|i0"},
      {"descriptor: family and style", [](FontInfo& r) {
         r.source_panose = {2, 11};
         r.source_bold = true;
       }, "FooSans|b1|i0|w400|x5"},
      {"descriptor without a family: no binding", [](FontInfo& r) {
         r.source_panose = {2, 11};
         // Cuts the name part off the identity. source_font_name still says FooSans, so the
         // missing binding shows that the family is read from the identity.
         r.source_font_identity = "pdf-font-object:1";
       }, ""},
      {"no source font: no binding", [](FontInfo& r) { r.source_font_identity.clear(); }, ""},
  };
  const FontInfo sans = face_record(testing::kLiberationSans);
  const ScopedCatalogue catalogue({sans});
  for (const Case& c : cases) {
    FontInfo record = pdf_font("FooSans", U"Hello", sans);
    c.change(record);
    // New for each case, so the binding and cache counts below belong to this record alone.
    FontAdjuster adjuster;
    adjuster.adjust_font(record, nullptr);
    // Only one face is installed, so the cases get the same face and differ only in the key.
    EXPECT_EQ(record.family, "Liberation Sans") << c.name;
    if (c.key.empty()) {
      EXPECT_TRUE(adjuster.source_bindings().empty()) << c.name;
    } else {
      EXPECT_TRUE(adjuster.source_bindings().contains(c.key)) << c.name;
    }
    // The selection is cached even when no binding is made.
    EXPECT_EQ(adjuster.selection_cache().size(), 1u) << c.name;
  }
}

TEST(ReplacementSelectionTest, UnresolvedAndAlternateChoicesKeepNoStaleFace) {
  const FontInfo sans = face_record(testing::kLiberationSans);
  const FontInfo dejavu = face_record(testing::kDejaVuSans);
  FontInfo record = pdf_font("FooSans", U"Hello", sans);
  {
    // The braces end this catalogue before the next one is installed; the record is declared
    // outside and carries the chosen face on.
    const ScopedCatalogue catalogue({sans, dejavu});
    FontAdjuster adjuster;
    const std::string excluded = make_resolved_face_id(sans).physical_id();
    // The widths belong to the excluded face, so without the exclusion it would be the natural
    // choice.
    ASSERT_TRUE(adjuster.select_alternate_replacement(record, excluded));
    EXPECT_EQ(record.family, "DejaVu Sans");
    // An alternate is a one-off answer: storing it would hand it to later records of the font.
    EXPECT_TRUE(adjuster.selection_cache().empty() && adjuster.source_bindings().empty());
  }
  const ScopedCatalogue catalogue({sans});
  FontAdjuster adjuster;
  // Copied with the family and path of DejaVu Sans still in it, a face no longer installed.
  // adjust_font has to clear them when nothing fits.
  FontInfo arabic = record;
  arabic.code_point_counts = {{0x0627, 1}};
  adjuster.adjust_font(arabic, nullptr);
  EXPECT_TRUE(arabic.family.empty() && arabic.path.empty()) << "no face shows the alef: the record says so";
  // The only installed face is excluded. A failed alternate returns false and leaves the record
  // alone, whereas a failed adjust_font empties it.
  EXPECT_FALSE(adjuster.select_alternate_replacement(record, make_resolved_face_id(sans).physical_id()));
  EXPECT_EQ(record.family, "DejaVu Sans") << "unchanged";
}

TEST(ReplacementSelectionTest, EmptyCatalogueChangesNothing) {
  const ScopedCatalogue catalogue({});
  FontInfo record = pdf_font("FooSans", U"Hello", face_record(testing::kLiberationSans));
  // A marker that no catalogue face supplies. With no faces at all the record is left as it was,
  // unlike the case above where faces exist and none fits.
  record.family = "Kept";
  FontAdjuster adjuster;
  adjuster.adjust_font(record, nullptr);
  EXPECT_EQ(record.family, "Kept");
  EXPECT_FALSE(adjuster.select_alternate_replacement(record, ""));
}

TEST(ReplacementSelectionTest, DocumentStateIsForgottenWholeAndTheCacheAlone) {
  const FontInfo sans = face_record(testing::kLiberationSans);
  const ScopedCatalogue catalogue({sans});
  FontAdjuster adjuster;
  FontInfo record = pdf_font("FooSans", U"Hello", sans);
  adjuster.adjust_font(record, nullptr);
  // Bindings outlive the cache, so clearing it does not release a font from its face.
  adjuster.clear_selection_cache();
  EXPECT_TRUE(adjuster.selection_cache().empty());
  EXPECT_FALSE(adjuster.source_bindings().empty());
  adjuster.clear_document_state();
  EXPECT_TRUE(adjuster.source_bindings().empty());
}

}  // namespace
}  // namespace font
