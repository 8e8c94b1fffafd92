#include "pdf/document_font_caches.h"

#include "pdf/engine_font_facts.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_state.h"

#include <gtest/gtest.h>

namespace morvent::base {
namespace {

// Two made-up handles; the caches only compare them.
engine::FPDF_FONT handle(std::uintptr_t value) { return reinterpret_cast<engine::FPDF_FONT>(value); }

// A handle that comes back with another signature (the engine made a new font at the old
// address) loses what was kept for it and gets a number no other font has; the same
// signature keeps everything.
TEST(DocumentFontCachesTest, HandleWithAnotherSignatureStartsAfresh) {
  PDFManager::close_document();  // a new generation: empty caches
  DocumentFontCaches& caches = document_font_caches();
  const engine::FPDF_FONT a = handle(0x1000), b = handle(0x2000);
  caches.confirm(a, {"Alpha", 100});
  caches.confirm(b, {"Beta", 200});
  EXPECT_EQ(font_object_number(a), 1);
  EXPECT_EQ(font_object_number(b), 2);
  caches.face_styles[a] = {true, false};
  caches.widths[a].width_of(0x41, [] { return 500.0f; });

  caches.confirm(a, {"Alpha", 100});
  EXPECT_EQ(font_object_number(a), 1);
  EXPECT_TRUE(caches.face_styles.contains(a));

  caches.confirm(a, {"Gamma", 100});
  EXPECT_FALSE(caches.face_styles.contains(a));
  EXPECT_FALSE(caches.widths.contains(a));
  EXPECT_EQ(font_object_number(a), 3);
  EXPECT_EQ(font_object_number(b), 2);

  PDFManager::close_document();
  EXPECT_TRUE(document_font_caches().signatures.empty()) << "a closed document's fonts are forgotten";
  EXPECT_EQ(font_object_number(b), 1);
}

// A font's width of a code point is asked for once, in the table of low code points and
// beyond it; each code point keeps its own answer.
TEST(DocumentFontCachesTest, WidthIsAskedOncePerCodePoint) {
  FontWidths widths;
  int asked = 0;
  for (const std::uint32_t code_point : {0x41u, 0xFFu, 0x100u, 0x4E00u}) {
    const auto ask = [&asked, code_point] {
      ++asked;
      return static_cast<float>(code_point);
    };
    EXPECT_EQ(widths.width_of(code_point, ask), static_cast<float>(code_point));
    EXPECT_EQ(widths.width_of(code_point, ask), static_cast<float>(code_point));
  }
  EXPECT_EQ(asked, 4);
}

}  // namespace
}  // namespace morvent::base
