/*
 * Checks how a glyph becomes a Unicode symbol, at two depths. The first tests are tables over pure
 * lookups that take a font name and either a glyph name with its char code or the code point the
 * engine read. The last test runs a whole page: a document is loaded, then a page, then the page's
 * text is gathered from its spans and searched for the symbols. The PDF manager is static, so each
 * step works on what the step before it loaded.
 */
#include "pdf/symbol_glyph_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fixtures/fixture_paths.h"
#include "model/result_type.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::utils {
namespace {

TEST(SymbolGlyphNamesTest, ReadsSymbolsFromGlyphNamesAndAmsCodes) {
  struct Case {
    const char* name;
    const char* font;
    const char* glyph;
    // The glyph's char code counts only in an AMS font whose glyph name gives no answer: 0x6C
    // yields U+22D6 in msbm7 under the name a108, while 0x41 in Foo yields nothing.
    std::uint32_t code;
    std::optional<std::uint32_t> expected;
  };
  const Case cases[] = {
      {"lessdot", "MSBM10", "lessdot", 0x6C, 0x22D6},
      {"square", "MKZSBK+lmsam8", "square", 0x03, 0x25A1},
      {"lessorsimilar", "MSAM10", "lessorsimilar", 0x2E, 0x2272},
      {"check of msam", "MSAM10", "check", 0x58, 0x2713},
      {"checkmark of another font", "XYZABC+Dingbats", "checkmark", 0x34, 0x2713},
      {"a letter name stays the letter", "MSBM10", "R", 0x52, 'R'},
      {"a name two AMS fonts share, in msbm", "MSBM10", "followsorequal", 0x76, 0x2AB8},
      {"the same name, in msam", "MSAM10", "followsorequal", 0x25, 0x227F},
      {"an AMS font without a name: its code", "MSAM10", "", 0x03, 0x25A1},
      {"an AMS font with a name it does not use: its code", "msbm7", "a108", 0x6C, 0x22D6},
      {"a Unicode name", "Foo", "uni22D6", 0x05, 0x22D6},
      {"an unknown name", "Foo", "notaname", 0x41, std::nullopt},
      {"no name in another font", "Foo", "", 0x41, std::nullopt},
      {"an AMS code without a symbol", "MSAM10", "", 0x39, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(unicode_of_symbol_glyph(c.font, c.glyph, c.code), c.expected) << c.name;
}

TEST(SymbolGlyphNamesTest, CorrectsTheEngineWhereAnAmsNameMeansAnotherSymbol) {
  struct Case {
    const char* name;
    const char* font;
    // The same code point has another answer in another font: 0x2666 becomes U+25C7 in MSAM10 but
    // has none in Symbol. An empty result means there is no correction to apply.
    std::uint32_t engine_code_point;
    std::optional<std::uint32_t> expected;
  };
  const Case cases[] = {
      {"msam's diamond is white", "ABCDEF+MSAM10", 0x2666, 0x25C7},
      {"msbm's kappa is the variant", "msbm7", 0x03BA, 0x03F0},
      {"the suit in another font", "Symbol", 0x2666, std::nullopt},
      {"kappa in msam", "MSAM10", 0x03BA, std::nullopt},
      {"another code point of msam", "MSAM10", 'A', std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ams_symbol_for_engine_reading(c.font, c.engine_code_point), c.expected) << c.name;
}

// The LX fonts demonstration: Type 1 fonts with their own encodings and no Unicode map, the
// AMS ones named by the AMS glyph names, the symbol and extension ones after Latin letters.
class TexSymbolPageTest : public base::testing::ReaderTest {};

TEST_F(TexSymbolPageTest, TheCorpusSymbolsAreReadAsSymbols) {
  const std::string path = (fixtures::corpus_dir() / "LXfonts-demo.pdf").string();
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(path);
  ASSERT_EQ(base::PDFManager::load_document(path, ""), base::kReaderSuccess);
  struct Case {
    const char* name;
    int page;
    std::vector<std::string> symbols;
  };
  const Case cases[] = {
      {"latexsym and amsfonts symbols", 12, {"⋉⋊", "⇝", "⊐", "⊏", "⊳", "⊲", "⊵", "⊴", "℧", "□", "◇"}},
      {"a symbol named after a letter", 3, {"∣"}},
      {"symbols named after digits and accents", 9, {"∈", "−"}},
      {"calligraphic capitals named after their letters", 11, {"A M S"}},
  };
  for (const Case& c : cases) {
    // The page number counts from 0. Loading selects the page that get_page_text reads, as that
    // call takes no page number.
    ASSERT_NE(base::PDFManager::load_page(c.page), nullptr) << c.name;
    nimbel::common::Page page;
    nimbel::common::Document document;
    base::PDFManager::get_page_text(page, document);
    std::string text;
    // The space keeps neighbouring spans apart, so a pair of symbols expected side by side is
    // found only when both stand in one span, while letters expected with spaces between them may
    // come from separate spans.
    for (const nimbel::common::TextSpan& span : page.spans) text += span.text + " ";
    for (const std::string& symbol : c.symbols) {
      EXPECT_NE(text.find(symbol), std::string::npos) << c.name << ": " << symbol << " in: " << text;
    }
  }
}

}  // namespace
}  // namespace morvent::utils
