/*
 * Writes a one-page PDF, reads it back through PDFManager and counts the paths left when dropping
 * of page backdrops is on or off. The content strings are joined in different orders, because a
 * white page counts as backdrop by its place in the paint order. The last test checks the log line
 * for a drop.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixtures/annotation_fixtures.h"
#include "fixtures/font_fixtures.h"
#include "model/page.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"
#include "pdf/source/pdf_page_object_index.h"
#include "pdf/source/pdf_source_file_fingerprint.h"

namespace morvent::base {
namespace {

using testing::ReaderTest;

constexpr const char* kText = "BT /F1 12 Tf 72 700 Td (Hello) Tj ET ";
// Fills 612 by 792, the same size that extract_paths gives the page, so the rectangle covers it
// completely.
constexpr const char* kWhitePage = "1 1 1 rg 0 0 612 792 re f ";
constexpr const char* kBlackBox = "0 0 0 rg 100 100 50 50 re f ";

// The path step over a one-page document of `content`, with a source index.
nimbel::common::Page extract_paths(const std::string& content, bool drop_backdrops) {
  fixtures::AnnotatedPdf doc(1);
  doc.page(0, content, {});
  const fixtures::TempFolder folder;
  const std::string path = folder.file("backdrop.pdf");
  EXPECT_TRUE(doc.save(path));
  const PdfSourceFileFingerprint fingerprint = make_pdf_source_file_fingerprint(path);
  // The helper returns a value, so the fatal ASSERT macros cannot be used in it; a failed step is
  // recorded and the code runs on. That is why the index is tested again before it is
  // dereferenced.
  EXPECT_EQ(PDFManager::load_document(path, ""), kReaderSuccess);
  EXPECT_NE(PDFManager::load_page(0), nullptr);
  nimbel::common::Page page;
  page.number = 1;
  page.page_width = 612;
  page.page_height = 792;
  nimbel::common::Document document;
  // Text comes first, then its source order, then the paths: whether a white fill lies before the
  // text can be judged only once the text has its order.
  PDFManager::get_page_text(page, document);
  const auto index = PDFManager::create_page_object_index(fingerprint);
  EXPECT_NE(index, nullptr);
  if (index != nullptr) PDFManager::attach_page_text_source_order(page, *index);
  PDFManager::get_page_paths(page, index.get(), nullptr, drop_backdrops);
  return page;
}

TEST_F(ReaderTest, OfficeOutputDropsTheWhitePagePaintedFirst) {
  struct Case {
    const char* name;
    std::string content;
    bool drop;
    std::size_t paths;
  };
  const Case cases[] = {
      {"white page first, dropped", std::string(kWhitePage) + kText + kBlackBox, true, 1},
      {"kept when not asked", std::string(kWhitePage) + kText + kBlackBox, false, 2},
      {"white fill after the text is no backdrop", std::string(kText) + kWhitePage + kBlackBox,
       true, 2},
      {"coloured page first is kept", std::string("1 1 0.8 rg 0 0 612 792 re f ") + kBlackBox,
       true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const nimbel::common::Page page = extract_paths(c.content, c.drop);
    // Adds both lists, so the count does not depend on how a path was classified. The text adds
    // nothing to it.
    EXPECT_EQ(page.paths.non_line_paths.size() + page.paths.line_segments.size(), c.paths);
  }
}

TEST_F(ReaderTest, DroppedBackdropIsLogged) {
  const std::string content = std::string(kWhitePage) + kText + kBlackBox;
  // The statement runs in a child process that must exit with code 0, and the pattern is matched
  // against what that process wrote to stderr.
  EXPECT_EXIT(testing::run_logged_then_exit([&] { extract_paths(content, true); }),
              ::testing::ExitedWithCode(0),
              "Dropped 1 default page backdrop path\\(s\\)\\. page=1");
}

}  // namespace
}  // namespace morvent::base
