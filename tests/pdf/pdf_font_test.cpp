#include "pdf/pdf_font.h"

#include "font/font_data_base.h"
#include "font/substitution/exact_font_match_rank.h"

#include "fixtures/classless_font_fixtures.h"
#include "fixtures/font_fixtures.h"
#include "fixtures/named_font_fixtures.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/reader_fixtures.h"
#include "fixtures/text_extra_fixtures.h"
#include "fixtures/unmapped_text_fixtures.h"
#include "model/page.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_state.h"
#include "pdf/engine/scripted_engine_function.h"
#include "pdf/reader_test_support.h"
#include "api/scratch_folder.h"

#include <gtest/gtest.h>

#include <future>
#include <map>

namespace font {
namespace {

using morvent::base::PDFManager;
using morvent::base::testing::ReaderTest;
using nimbel::common::FontInfo;

FontInfo style(bool bold, bool italic) {
  FontInfo record;
  record.bold = bold;
  record.italic = italic;
  return record;
}

TEST_F(ReaderTest, SyntheticBoldGivesOneGroupWithTwoRecords) {
  ASSERT_EQ(PDFManager::load_document(morvent::fixtures::synthetic_bold_pdf(), ""), morvent::base::kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  PDFManager::finalize_fonts();
  FontManager fonts = PDFManager::get_font_manager();
  ASSERT_EQ(fonts.pdf_fonts().size(), 1u);
  const auto& [identity, group] = *fonts.pdf_fonts().begin();
  // The font dictionary is the first the document draws with.
  EXPECT_EQ(identity, "pdf-font-object:1|name:Helvetica");
  ASSERT_EQ(group.size(), 2u);
  EXPECT_FALSE(group[0].bold);
  EXPECT_TRUE(group[1].bold) << "fill-then-stroke text is bold";
  EXPECT_TRUE(group[1].source_bold);
  EXPECT_EQ(group[0].source_font_name, "Helvetica");
  // "Regular" and "Bold": R e g u l a r / B o l d.
  EXPECT_EQ(group[0].code_point_counts.at('e'), 1.0f);
  EXPECT_EQ(group[1].code_point_counts.at('B'), 1.0f);
  EXPECT_FALSE(group[1].code_point_counts.contains('R'));
  EXPECT_TRUE(group[0].char_metrics.contains('R')) << "nominal width from the PDF font";
  EXPECT_EQ(fonts.get_language(), nimbel::common::FontLanguage::kLatin);

  EXPECT_TRUE(fonts.get_font_info(style(true, false), identity).bold);
  EXPECT_FALSE(fonts.get_font_info(style(false, true), identity).bold) << "first record";
  EXPECT_EQ(&fonts.get_font_info(true, false, identity), &group[1]);
  EXPECT_EQ(&fonts.get_font_info(false, true, identity), &group[0]) << "first record";
  const nimbel::common::FontInfo& family = fonts.get_font_info(false, false, "Helvetica");
  EXPECT_TRUE(&family != &group[0] && &family != &group[1]) << "a family is no document font";
  EXPECT_TRUE(fonts.exist_font(style(true, false), identity));
  EXPECT_FALSE(fonts.exist_font(style(true, true), identity));
  EXPECT_EQ(fonts.get_font_index(style(true, false), identity), 1);
  EXPECT_TRUE(PDFManager::get_font_manager().pdf_fonts().empty()) << "handed out once";
}

TEST_F(ReaderTest, RunRecordsCountTheRunsCodePoints) {
  ASSERT_EQ(PDFManager::load_document(morvent::fixtures::synthetic_bold_pdf(), ""), morvent::base::kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  FontManager fonts = PDFManager::get_font_manager();
  const std::string identity = fonts.pdf_fonts().begin()->first;
  std::vector<nimbel::common::Char> chars(4);
  const std::uint32_t code_points[] = {'a', '\t', 'a', '\n'};
  for (int i = 0; i < 4; ++i) chars[i].code_point = code_points[i];
  const FontInfo& record = fonts.get_font_info(style(false, false), identity);
  const nimbel::common::CodePointValues advances = record.sampled_advances;
  ASSERT_FALSE(advances.empty());
  const FontInfo run = fonts.resolve_font_for_run(style(false, false), identity, chars, nullptr);
  EXPECT_EQ(run.code_point_counts.size(), 1u) << "tabs and line feeds are not counted";
  EXPECT_EQ(run.code_point_counts.at('a'), 2.0f);
  EXPECT_EQ(run.source_font_identity, identity);
  EXPECT_EQ(record.sampled_advances, advances) << "lent to the run's substitution, then given back";
  EXPECT_TRUE(run.sampled_advances.empty());

  const FontInfo unknown = fonts.get_font_info(style(false, false), "no such family");
  EXPECT_TRUE(unknown.path.empty());
  EXPECT_EQ(unknown.weight_class, 400);
  EXPECT_EQ(unknown.language, nimbel::common::FontLanguage::kLatin);
  int face_index = -1;
  EXPECT_EQ(FontManager::get_system_font_path("NO SUCH FAMILY", face_index), "");
  EXPECT_EQ(face_index, 0);
}

// The records of every page of the open document, read with the thread's font caches as
// they are.
FontManager read_all_pages() {
  for (int p = 0; p < PDFManager::get_page_count(); ++p) {
    EXPECT_NE(PDFManager::load_page(p), nullptr);
    PDFManager::close_page();
  }
  PDFManager::finalize_fonts();
  return PDFManager::get_font_manager();
}

void expect_same_records(const FontManager& expected, const FontManager& actual, const std::string& pass) {
  ASSERT_EQ(expected.pdf_fonts().size(), actual.pdf_fonts().size()) << pass;
  for (const auto& [identity, group] : expected.pdf_fonts()) {
    ASSERT_TRUE(actual.pdf_fonts().contains(identity)) << pass << " " << identity;
    const std::vector<FontInfo>& other = actual.pdf_fonts().at(identity);
    ASSERT_EQ(group.size(), other.size()) << pass << " " << identity;
    for (std::size_t r = 0; r < group.size(); ++r) {
      const FontInfo& a = group[r];
      const FontInfo& b = other[r];
      const std::string where = pass + " " + identity + " #" + std::to_string(r);
      EXPECT_EQ(a.bold, b.bold) << where;
      EXPECT_EQ(a.italic, b.italic) << where;
      EXPECT_EQ(a.symbol, b.symbol) << where;
      EXPECT_EQ(a.fixed_pitch, b.fixed_pitch) << where;
      EXPECT_EQ(a.truetype, b.truetype) << where;
      EXPECT_EQ(a.weight_class, b.weight_class) << where;
      EXPECT_EQ(a.width_class, b.width_class) << where;
      EXPECT_EQ(a.panose, b.panose) << where;
      EXPECT_EQ(a.unicode_ranges, b.unicode_ranges) << where;
      EXPECT_EQ(a.codepage_ranges, b.codepage_ranges) << where;
      EXPECT_EQ(a.code_point_counts, b.code_point_counts) << where;
      EXPECT_EQ(a.sampled_advances, b.sampled_advances) << where;
      EXPECT_EQ(a.char_metrics.size(), b.char_metrics.size()) << where;
      for (std::uint32_t cp = 32; cp < 127; ++cp) {
        EXPECT_EQ(a.char_metrics.advance_72(cp), b.char_metrics.advance_72(cp)) << where << " U+" << cp;
      }
    }
  }
}

// The document's font work is kept per font for the open document: a second pass over the
// pages (every fact cached) and a pass after reopening (nothing cached) give the records of
// the first.
TEST_F(ReaderTest, FontRecordsDoNotDependOnWhatTheDocumentCachesHold) {
  for (const std::string& path : {morvent::fixtures::sample_pdf(), morvent::fixtures::ideograph_gap_pdf()}) {
    ASSERT_EQ(PDFManager::load_document(path, ""), morvent::base::kReaderSuccess) << path;
    const FontManager first = read_all_pages();
    ASSERT_FALSE(first.pdf_fonts().empty()) << path;
    expect_same_records(first, read_all_pages(), path + " cached");
    PDFManager::close_document();
    ASSERT_EQ(PDFManager::load_document(path, ""), morvent::base::kReaderSuccess) << path;
    expect_same_records(first, read_all_pages(), path + " reopened");
    PDFManager::close_document();
  }
}

// A CID font's nominal widths come from its /DW 1000: one em, 72 at 72 pt, for every
// ideograph; the line height is its descriptor's ascent 880 minus descent -120, one em too.
TEST_F(ReaderTest, CidFontNominalWidthsAreTheDefaultWidth) {
  ASSERT_EQ(PDFManager::load_document(morvent::fixtures::ideograph_gap_pdf(), ""), morvent::base::kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  const FontManager fonts = PDFManager::get_font_manager();
  const FontInfo* cid = nullptr;
  for (const auto& [identity, group] : fonts.pdf_fonts()) {
    if (group.front().source_font_name == "STSong-Light") cid = &group.front();
  }
  ASSERT_NE(cid, nullptr);
  for (std::uint32_t ideograph : {0x4E2Du, 0x6587u}) {
    const std::optional<nimbel::common::CharMetrics> metric = cid->char_metrics.find(ideograph);
    ASSERT_TRUE(metric.has_value()) << ideograph;
    EXPECT_FLOAT_EQ(metric->advance_72, 72.0f) << ideograph;
    EXPECT_TRUE(metric->full_em) << ideograph;
    EXPECT_FLOAT_EQ(metric->line_height_72, 72.0f) << ideograph;
  }
}

// Two documents drawing a font of one name that tells no class: with sans-serif widths it is
// Arial, with serif widths Times New Roman.
std::string foo_text_pdf(const char* widths_from, const std::string& name) {
  return morvent::fixtures::named_fonts_pdf(name, {{"FooText", 0, widths_from, "Hello Hello world"}});
}

constexpr const char* kFooTextIdentity = "pdf-font-object:1|name:FooText";

// Reads every page of the document into the thread's reader, leaving its fonts there.
const FontManager& read_into_reader(const std::string& path) {
  EXPECT_EQ(PDFManager::load_document(path, ""), morvent::base::kReaderSuccess) << path;
  for (int p = 0; p < PDFManager::get_page_count(); ++p) EXPECT_NE(PDFManager::load_page(p), nullptr);
  PDFManager::finalize_fonts();
  return morvent::base::reader_state().font_manager;
}

TEST_F(ReaderTest, EveryPdfFontGetsAReplacementFaceAndKeepsItsOwnWidths) {
  const FontManager& fonts =
      read_into_reader(foo_text_pdf("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "foo_sans.pdf"));
  ASSERT_TRUE(fonts.pdf_fonts().contains(kFooTextIdentity));
  const FontInfo& record = fonts.pdf_fonts().at(kFooTextIdentity).front();
  EXPECT_EQ(record.family, "Arial");
  EXPECT_FALSE(record.path.empty());
  EXPECT_EQ(record.language, nimbel::common::FontLanguage::kLatin);
  EXPECT_FLOAT_EQ(record.char_metrics.advance_72('H').value_or(0.0f), 722.0f * 72.0f / 1000.0f)
      << "the declared width, not the face's";
  EXPECT_FALSE(fonts.adjuster().source_bindings().empty());
}

// The substitution state belongs to one document: what the thread read before changes no face.
TEST_F(ReaderTest, TwoDocumentsOnOneThreadGetTheSameFacesInEitherOrder) {
  const std::string sans = foo_text_pdf("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "foo_sans.pdf");
  const std::string serif =
      foo_text_pdf("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", "foo_serif.pdf");
  const auto family_of = [](const std::string& path) {
    return read_into_reader(path).pdf_fonts().at(kFooTextIdentity).front().family;
  };
  const std::string sans_alone = family_of(sans);
  PDFManager::close_document();
  EXPECT_TRUE(morvent::base::reader_state().font_manager.adjuster().source_bindings().empty());
  const std::string serif_after_sans = family_of(serif);
  const std::string sans_after_serif = family_of(sans);
  const std::string serif_after_sans_again = family_of(serif);
  EXPECT_EQ(sans_alone, "Arial");
  EXPECT_EQ(serif_after_sans, "Times New Roman");
  EXPECT_EQ(sans_after_serif, sans_alone);
  EXPECT_EQ(serif_after_sans_again, serif_after_sans);
}

// An embedded program without an OS/2 table: its outlines give the record its class when the
// descriptor declares none, and the face it gets is of that class; a declared class wins.
TEST_F(ReaderTest, AnEmbeddedProgramThatDeclaresNoClassIsClassedByItsOutlines) {
  struct Case {
    const char* name;
    const char* program;
    int flags;
    substitution::StructureClass program_class;
    substitution::StructureClass face_class;
  };
  const char* kDejaVuSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
  const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const Case cases[] = {
      {"serif outlines", kDejaVuSerif, 4, substitution::kSerif, substitution::kSerif},
      {"sans serif outlines", kDejaVuSans, 4, substitution::kSansSerif, substitution::kSansSerif},
      {"a nonsymbolic font with serif outlines", kDejaVuSerif, 32, substitution::kSerif, substitution::kSerif},
      {"the serif flag over sans serif outlines", kDejaVuSans, 34, substitution::kSansSerif, substitution::kSerif},
  };
  for (const Case& c : cases) {
    const morvent::fixtures::TempFolder folder;
    const std::string path = folder.file("classless.pdf");
    ASSERT_TRUE(morvent::fixtures::write_classless_font_pdf(path, c.program, U"Illinois Hampshire loop", c.flags))
        << c.name;
    const FontManager& fonts = read_into_reader(path);
    ASSERT_EQ(fonts.pdf_fonts().size(), 1u) << c.name;
    const FontInfo& record = fonts.pdf_fonts().begin()->second.front();
    EXPECT_EQ(record.source_program_class, c.program_class) << c.name;
    EXPECT_EQ(substitution::face_structure_class(record), c.face_class) << c.name << ": " << record.family;
    PDFManager::close_document();
  }
}

// No face of the test font set shows Latin, Thai and Hebrew together: the font's record stays
// without a face and says so, and each span gets a face for its own text.
using MixedScriptFontInTestFontsTest = morvent::base::testing::ReaderInTestFontsTest;

TEST_F(MixedScriptFontInTestFontsTest, SpansOfAFontNoFaceShowsWholeGetFacesForTheirOwnText) {
  ASSERT_EQ(PDFManager::load_document(morvent::fixtures::mixed_script_font_pdf(), ""), morvent::base::kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  nimbel::common::Page page;
  nimbel::common::Document document;
  PDFManager::get_page_text(page, document);
  const FontManager& fonts = morvent::base::reader_state().font_manager;
  ASSERT_EQ(fonts.pdf_fonts().size(), 1u);
  const FontInfo& record = fonts.pdf_fonts().begin()->second.front();
  EXPECT_TRUE(record.family.empty() && record.path.empty());
  ASSERT_EQ(page.spans.size(), 2u);
  const std::string thai_face = page.spans[0].style.matched_font_name;
  const std::string hebrew_face = page.spans[1].style.matched_font_name;
  EXPECT_FALSE(thai_face.empty());
  EXPECT_FALSE(hebrew_face.empty());
  EXPECT_NE(thai_face, hebrew_face);
  for (const auto& span : page.spans) EXPECT_NE(span.style.font_family, "foomixed") << span.text;
}

// A record that its pages left as it was is not substituted again, until its text grows or the
// binding of its source font moves: page 3 brings an alef the first face lacks, in the record's
// own font or in the other font of the same name (which shares its binding).
TEST_F(ReaderTest, ASettledRecordFollowsItsGrowingTextAndItsMovedBinding) {
  for (const bool second_font : {false, true}) {
    const std::string name = second_font ? "binding moved by the other font" : "text grown";
    ASSERT_EQ(PDFManager::load_document(morvent::fixtures::shared_name_font_pages_pdf(second_font), ""),
              morvent::base::kReaderSuccess);
    const FontManager& fonts = morvent::base::reader_state().font_manager;
    std::vector<std::string> paths;  // the first font's face after each page
    for (int page = 0; page < 3; ++page) {
      ASSERT_NE(PDFManager::load_page(page), nullptr) << name;
      PDFManager::close_page();
      ASSERT_FALSE(fonts.pdf_fonts().empty()) << name;
      paths.push_back(fonts.pdf_fonts().begin()->second.front().path);
    }
    const FontInfo& first = fonts.pdf_fonts().begin()->second.front();
    const int32_t bound = fonts.adjuster().bound_face(first);
    ASSERT_GE(bound, 0) << name;
    const auto& catalogue = nimbel::font::FontDataBase::get_font_info();
    const FontInfo& bound_face = catalogue[static_cast<std::size_t>(bound)];
    EXPECT_EQ(paths[0], paths[1]) << name;
    EXPECT_NE(paths[2], paths[1]) << name << ": the first face shows no alef";
    EXPECT_EQ(paths[2], bound_face.path) << name;
    EXPECT_TRUE(FontAdjuster::has_exact_glyph_coverage(bound_face, {{0x0627, 1.0f}})) << name;
    EXPECT_EQ(first.code_point_counts.contains(0x0627), !second_font) << name;
    PDFManager::close_document();
  }
}

// A font's language is detected on the pages that draw with it and kept on those that do not.
TEST_F(ReaderTest, AFontKeepsItsLanguageOnPagesWithoutIt) {
  using nimbel::common::FontLanguage;
  ASSERT_EQ(PDFManager::load_document(morvent::fixtures::han_font_middle_page_pdf(), ""), morvent::base::kReaderSuccess);
  FontManager& fonts = morvent::base::reader_state().font_manager;
  const auto languages = [&fonts] {
    std::map<std::string, std::vector<FontLanguage>> by_name;
    for (const auto& [key, group] : fonts.pdf_fonts()) {
      for (const FontInfo& record : group) by_name[record.source_font_name].push_back(record.language);
    }
    return by_name;
  };
  using Languages = std::map<std::string, std::vector<FontLanguage>>;
  const Languages expected[] = {
      {{"FooLatin", {FontLanguage::kLatin}}},
      {{"FooHan", {FontLanguage::kSimplifiedChinese}}, {"FooLatin", {FontLanguage::kLatin}}},
      {{"FooHan", {FontLanguage::kSimplifiedChinese}}, {"FooLatin", {FontLanguage::kLatin}}},
  };
  for (int page = 0; page < 3; ++page) {
    ASSERT_NE(PDFManager::load_page(page), nullptr);
    PDFManager::close_page();
    EXPECT_EQ(languages(), expected[page]) << "after page " << page + 1;
  }
  PDFManager::finalize_fonts();
  EXPECT_EQ(languages(), expected[2]) << "every font's language detected again";
  PDFManager::close_document();
}

// Engine font calls made while no thread holds the engine lock.
int unlocked_font_calls = 0;

void count_if_unlocked() {
  const bool lock_free = std::async(std::launch::async, [] {
                           auto& mutex = morvent::base::engine::engine_mutex();
                           if (!mutex.try_lock()) return false;
                           mutex.unlock();
                           return true;
                         }).get();
  if (lock_free) ++unlocked_font_calls;
}

using morvent::base::engine::PdfiumApi;
using morvent::base::engine::testing::ScriptedEngineFunction;
using GlyphWidthFunction = decltype(PdfiumApi::FPDFFont_GetGlyphWidth);
using FontDataFunction = decltype(PdfiumApi::FPDFFont_GetFontData);
GlyphWidthFunction own_glyph_width = nullptr;
FontDataFunction own_font_data = nullptr;

// Font collection reads every engine fact it needs under the engine lock, the widths of each
// char's code point and of the no-break space included; the records are then built without it.
TEST_F(ReaderTest, FontCollectionAsksTheEngineOnlyUnderItsLock) {
  const morvent::testing::ScratchFolder folder;
  const std::string unmapped = folder.file("unmapped.pdf");
  ASSERT_TRUE(morvent::fixtures::write_unmapped_text_pdf(unmapped, {U"Quarterly report"}));
  const ScriptedEngineFunction widths(
      &PdfiumApi::FPDFFont_GetGlyphWidth,
      +[](morvent::base::engine::FPDF_FONT font, std::uint32_t glyph, float size, float* width) {
        count_if_unlocked();
        return own_glyph_width(font, glyph, size, width);
      });
  const ScriptedEngineFunction data(
      &PdfiumApi::FPDFFont_GetFontData,
      +[](morvent::base::engine::FPDF_FONT font, std::uint8_t* buffer, std::size_t length, std::size_t* out) {
        count_if_unlocked();
        return own_font_data(font, buffer, length, out);
      });
  own_glyph_width = widths.own();
  own_font_data = data.own();
  struct Case {
    std::string path;
    std::uint32_t letter;  // a code point the page draws
  };
  // The unmapped page's text reads as its glyph numbers: "Q" is the subset's glyph 1.
  for (const Case& c : {Case{morvent::fixtures::synthetic_bold_pdf(), 'R'}, Case{unmapped, 1}}) {
    unlocked_font_calls = 0;
    ASSERT_EQ(PDFManager::load_document(c.path, ""), morvent::base::kReaderSuccess) << c.path;
    ASSERT_NE(PDFManager::load_page(0), nullptr) << c.path;
    EXPECT_EQ(unlocked_font_calls, 0) << c.path;
    const FontManager fonts = PDFManager::get_font_manager();
    ASSERT_FALSE(fonts.pdf_fonts().empty()) << c.path;
    const FontInfo& record = fonts.pdf_fonts().begin()->second.front();
    EXPECT_TRUE(record.char_metrics.contains(c.letter)) << c.path;
    EXPECT_TRUE(record.char_metrics.contains(0xA0)) << c.path;
    PDFManager::close_document();
  }
}

TEST(ParseFontDataTest, RejectsBytesThatAreNoFont) {
  FontInfo record;
  const std::uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(FontManager::parse_font_data(nullptr, 0, record));
  EXPECT_FALSE(FontManager::parse_font_data(garbage, sizeof garbage, record));
}

}  // namespace
}  // namespace font
