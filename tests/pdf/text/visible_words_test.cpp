/*
 * Checks objects_with_visible_words, which finds the text objects that show a word in one pass
 * over a page's chars, against two slower references that put together the text of one object at a
 * time. The first asks the engine for that text, on two fixtures and on the corpus files that
 * exist. The second rebuilds it from random char lists and needs no engine. Both then scan the
 * text by the same word rule, and the verdicts must agree for each object.
 */
#include "pdf/text/visible_words.h"

#include "fixtures/corpus_text.h"
#include "fixtures/text_fixtures.h"
#include "pdf/engine/engine_objects.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace morvent::base {
namespace {

using testing::ReaderTest;
using TextObjectText = unsigned long (*)(engine::FPDF_PAGEOBJECT, engine::FPDF_TEXTPAGE,
                                         engine::FPDF_WCHAR*, unsigned long);

// The engine's own text of the object, scanned as the page test read it before: a word starts
// at the text's start or after a space, and a line break is no word.
bool engine_text_has_visible_word(TextObjectText text_of, engine::FPDF_PAGEOBJECT object,
                                  engine::FPDF_TEXTPAGE text_page) {
  // Called without a buffer, the engine returns the size in bytes with the two-byte terminator
  // included, so "abc" gives 8 and an empty text gives 2.
  const unsigned long bytes = text_of(object, text_page, nullptr, 0);
  if (bytes <= 2) return false;
  // One element more than the bytes fill, zeroed, so the scan below meets a 0 at the end of the
  // text.
  std::vector<engine::FPDF_WCHAR> text(bytes / 2 + 1, 0);
  text_of(object, text_page, text.data(), bytes);
  bool word_start = true;
  for (engine::FPDF_WCHAR c : text) {
    if (c == 0) break;
    if (c == u' ') {
      word_start = true;
      continue;
    }
    // A line break at a word start uses that start up: "\nab" has no visible word, while "\n ab"
    // has one because the space opens a new start.
    if (word_start && c != u'\n' && c != u'\r') return true;
    word_start = false;
  }
  return false;
}

// Gathers text objects depth first, including those nested in form objects. The page itself is
// depth 0, and holders deeper than kMaxFormDepth are left out.
void collect_text_objects(const engine::PageObjectHolder& holder, int depth,
                          std::vector<engine::FPDF_PAGEOBJECT>& out) {
  if (depth > engine::kMaxFormDepth) return;
  const engine::PdfiumApi* api = engine::pdfium_api();
  for (engine::FPDF_PAGEOBJECT object : holder.objects()) {
    if (object == nullptr) continue;
    const int type = api->FPDFPageObj_GetType(object);
    if (type == engine::kFpdfPageObjText) out.push_back(object);
    if (type == engine::kFpdfPageObjForm) collect_text_objects(engine::form_holder(object), depth + 1, out);
  }
}

// Every page of `path`: the one-pass verdict equals the engine text's for every text object.
void expect_engine_verdicts(const std::string& path, TextObjectText text_of, int& objects_seen) {
  // ASSERT_ macros need a function that returns void, so the count goes out through objects_seen.
  // A failed one ends the check of this path only; the caller goes on to the next.
  ASSERT_EQ(PDFManager::load_document(path, ""), kReaderSuccess);
  for (int index = 0; index < PDFManager::get_page_count(); ++index) {
    ASSERT_NE(PDFManager::load_page(index), nullptr);
    // Held for the direct engine calls of this page and released at the end of the iteration, so
    // the next load_page runs without it.
    std::lock_guard lock(engine::engine_mutex());
    engine::FPDF_TEXTPAGE text_page = PDFManager::get_text_page();
    const std::unordered_set<engine::FPDF_PAGEOBJECT> found = objects_with_visible_words(text_page);
    std::vector<engine::FPDF_PAGEOBJECT> objects;
    collect_text_objects(engine::page_holder(PDFManager::get_page()), 0, objects);
    for (engine::FPDF_PAGEOBJECT object : objects) {
      EXPECT_EQ(found.contains(object), engine_text_has_visible_word(text_of, object, text_page))
          << path << " page " << index + 1;
      ++objects_seen;
    }
  }
}

TEST_F(ReaderTest, VisibleWordsAgreeWithTheEngineTextOfEveryObject) {
  // Looked up by name at run time, so a missing symbol has to stop the test before anything calls
  // through the pointer.
  const auto text_of = reinterpret_cast<TextObjectText>(engine::find_engine_symbol("FPDFTextObj_GetText"));
  ASSERT_NE(text_of, nullptr);
  std::vector<std::string> paths = {fixtures::scanned_page_pdf(), fixtures::text_page_pdf()};
  for (const std::string& name : fixtures::corpus_files()) {
    const std::filesystem::path path = fixtures::corpus_dir() / name;
    // Corpus files that are not there are skipped; the two fixtures keep the list from being
    // empty.
    if (std::filesystem::exists(path)) paths.push_back(path.string());
  }
  int objects_seen = 0;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    expect_engine_verdicts(path, text_of, objects_seen);
  }
  // With no text object on any page the loops would compare nothing and still pass.
  EXPECT_GT(objects_seen, 0);
}

// One object's text put together from the page's chars the way the engine does it for a text
// object: its own chars, a space where the page's next char after its run is a space, a line
// break before a char on another baseline that follows other text.
std::u32string reference_object_text(const std::vector<EngineCharInfo>& chars, engine::FPDF_PAGEOBJECT object) {
  double baseline = 0;
  bool after_own_char = false;
  bool other_text_since = false;
  std::u32string text;
  for (const EngineCharInfo& c : chars) {
    if (c.text_object == object) {
      // The baseline moves only in this branch, not with every own char. Own 'a' at 0, foreign
      // 'x', own 'b' at 10 give "a\r\nb"; without the 'x' they give "ab".
      if (std::fabs(baseline - c.origin_y) > 0 && !after_own_char && other_text_since) {
        baseline = c.origin_y;
        if (!text.empty()) text += U"\r\n";
      }
      after_own_char = true;
      other_text_since = false;
      // A char with value 0 adds no text but still counts as an own char for the state above.
      if (c.unicode != 0) text += static_cast<char32_t>(c.unicode);
    } else if (c.unicode == U' ') {
      // Only the first foreign space right after the object's run is taken: own 'a', two foreign
      // spaces and own 'b' give "a b". A foreign space does not count as other text, so it leads
      // to no line break by itself.
      if (after_own_char) {
        text += U' ';
        after_own_char = false;
        other_text_since = false;
      }
    } else {
      after_own_char = false;
      other_text_since = true;
    }
  }
  return text;
}

// The same word rule as for the engine's text. It needs no check for a terminator, because the
// reference text leaves zeros out.
bool has_word_not_starting_with_a_break(const std::u32string& text) {
  bool word_start = true;
  for (char32_t c : text) {
    if (c == U' ') {
      word_start = true;
      continue;
    }
    if (word_start && c != U'\n' && c != U'\r') return true;
    word_start = false;
  }
  return false;
}

TEST(VisibleWordsTest, OnePassAgreesWithPuttingEachObjectsTextTogether) {
  std::mt19937 random(81);
  // The addresses serve as identities only and point to no object. Null stands for chars without a
  // text object, which is why the comparison below starts at k = 1.
  const std::vector<engine::FPDF_PAGEOBJECT> objects = {
      nullptr, reinterpret_cast<engine::FPDF_PAGEOBJECT>(0x10), reinterpret_cast<engine::FPDF_PAGEOBJECT>(0x20),
      reinterpret_cast<engine::FPDF_PAGEOBJECT>(0x30)};
  const std::uint32_t values[] = {U' ', U'\n', U'\r', U'a', 0, 0x1F600};
  const double baselines[] = {0.0, 10.0, 20.5};
  // Lists of 0 to 13 chars over few values make spaces, breaks, zeros and baseline changes meet
  // often. The generator's fixed seed lets a failing page number be reproduced.
  for (int page = 0; page < 20000; ++page) {
    std::vector<EngineCharInfo> chars(random() % 14);
    for (EngineCharInfo& c : chars) {
      c.text_object = objects[random() % objects.size()];
      c.unicode = values[random() % std::size(values)];
      c.origin_y = baselines[random() % std::size(baselines)];
    }
    const std::unordered_set<engine::FPDF_PAGEOBJECT> found = objects_with_visible_words(chars);
    for (std::size_t k = 1; k < objects.size(); ++k) {
      const std::u32string text = reference_object_text(chars, objects[k]);
      ASSERT_EQ(found.contains(objects[k]), has_word_not_starting_with_a_break(text)) << "page " << page;
    }
  }
}

TEST_F(ReaderTest, VisibleWordsWithoutATextPage) {
  std::lock_guard lock(engine::engine_mutex());
  EXPECT_TRUE(objects_with_visible_words(nullptr).empty());
}

}  // namespace
}  // namespace morvent::base
