/*
 * Exercises the PDFium engine directly through its function table: opening, page sizes, rendering,
 * password errors and its private FreeType. The EngineTest fixture fetches the table and holds the
 * engine lock from the end of SetUp to the start of TearDown. Scoped handles created in a test
 * body are therefore released while the lock is still held.
 */
#include "pdf/engine/pdfium_library.h"

#include "fixtures/pdf_fixtures.h"
#include "pdf/engine/engine_handles.h"
#include "pdf/reader_test_support.h"

#include <freetype/freetype.h>
#include <gtest/gtest.h>

#include <memory>

namespace morvent::base::engine {
namespace {

// The engine's own interface, called directly under the engine lock.
class EngineTest : public base::testing::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    // A skip or fatal failure in the base only returns from the base SetUp, so it has to be
    // checked here; api_ then stays null and the lock is not taken.
    if (IsSkipped() || HasFatalFailure()) return;
    api_ = pdfium_api();
    ASSERT_NE(api_, nullptr);
    lock_ = std::unique_lock<std::recursive_mutex>(engine_mutex());
  }
  void TearDown() override {
    // TearDown also runs after a SetUp that stopped early, and unlocking a unique_lock that owns
    // nothing throws.
    if (lock_.owns_lock()) lock_.unlock();
    ReaderTest::TearDown();
  }
  const PdfiumApi* api_ = nullptr;
  // The mutex is recursive, so code called from a test may lock it again on the same thread.
  std::unique_lock<std::recursive_mutex> lock_;
};

TEST_F(EngineTest, OpensCountsAndRendersAGeneratedDocument) {
  const std::string path = fixtures::sample_pdf();
  ASSERT_FALSE(path.empty());
  const ScopedPdfDocument document(api_->FPDF_LoadDocument(path.c_str(), nullptr));
  ASSERT_TRUE(document) << "engine error " << api_->FPDF_GetLastError();
  EXPECT_EQ(api_->FPDF_GetPageCount(document.get()), 2);

  // Declared after the document so that it is destroyed first; a page must be closed before its
  // document.
  const ScopedPage page(api_->FPDF_LoadPage(document.get(), 0));
  ASSERT_TRUE(page);
  EXPECT_FLOAT_EQ(api_->FPDF_GetPageWidthF(page.get()), 595.0f);
  EXPECT_FLOAT_EQ(api_->FPDF_GetPageHeightF(page.get()), 842.0f);

  const int width = 298, height = 421;  // half scale
  // With a null buffer and stride 0 the engine allocates the pixels itself, so the row length has
  // to be asked for below.
  const ScopedBitmap bitmap(api_->FPDFBitmap_CreateEx(width, height, kFpdfBitmapBgra, nullptr, 0));
  ASSERT_TRUE(bitmap);
  // Rendering draws over what the bitmap holds. Without a white ground, untouched pixels could
  // count as dark.
  api_->FPDFBitmap_FillRect(bitmap.get(), 0, 0, width, height, 0xFFFFFFFF);
  api_->FPDF_RenderPageBitmap(bitmap.get(), page.get(), 0, 0, width, height, 0, kFpdfRenderAnnot);
  const auto* pixels = static_cast<const unsigned char*>(api_->FPDFBitmap_GetBuffer(bitmap.get()));
  const int stride = api_->FPDFBitmap_GetStride(bitmap.get());
  int dark_pixels = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows are stride bytes apart, which may exceed width x 4. The first three bytes are the
      // colours; alpha is ignored.
      const unsigned char* p = pixels + y * stride + x * 4;
      if (p[0] < 128 && p[1] < 128 && p[2] < 128) ++dark_pixels;
    }
  }
  EXPECT_GT(dark_pixels, 200) << "page 1 rendered without visible ink";
}

TEST_F(EngineTest, EncryptedDocumentNeedsItsPassword) {
  const std::string path = fixtures::encrypted_pdf();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(api_->FPDF_LoadDocument(path.c_str(), "wrong"), nullptr);
  // Read straight after the failed open, before another engine call can replace the error.
  EXPECT_EQ(api_->FPDF_GetLastError(), kFpdfErrPassword);
  const ScopedPdfDocument document(
      api_->FPDF_LoadDocument(path.c_str(), fixtures::kEncryptedUserPassword));
  ASSERT_TRUE(document);
  EXPECT_EQ(api_->FPDF_GetPageCount(document.get()), 1);
}

// The engine carries its own FreeType; deep, local binding keeps the two apart.
TEST_F(EngineTest, EngineAndLibraryEachUseTheirOwnFreeType) {
  using InitFn = FT_Error (*)(FT_Library*);
  using DoneFn = FT_Error (*)(FT_Library);
  using VersionFn = void (*)(FT_Library, FT_Int*, FT_Int*, FT_Int*);
  auto engine_init = reinterpret_cast<InitFn>(find_engine_symbol("FT_Init_FreeType"));
  auto engine_done = reinterpret_cast<DoneFn>(find_engine_symbol("FT_Done_FreeType"));
  auto engine_version = reinterpret_cast<VersionFn>(find_engine_symbol("FT_Library_Version"));
  ASSERT_NE(engine_init, nullptr);
  ASSERT_NE(engine_version, nullptr);
  EXPECT_NE(reinterpret_cast<void*>(engine_init), reinterpret_cast<void*>(&FT_Init_FreeType));

  FT_Library ours = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&ours), 0);
  FT_Int our_major = 0, our_minor = 0, our_patch = 0;
  FT_Library_Version(ours, &our_major, &our_minor, &our_patch);
  FT_Done_FreeType(ours);

  FT_Library theirs = nullptr;
  // A library handle may go only to the FreeType copy that created it, since the two versions can
  // lay out the structure differently.
  ASSERT_EQ(engine_init(&theirs), 0);
  FT_Int engine_major = 0, engine_minor = 0, engine_patch = 0;
  engine_version(theirs, &engine_major, &engine_minor, &engine_patch);
  engine_done(theirs);

  // Our build links the system FreeType (the headers we compiled against); the engine's
  // is a newer one of its own.
  EXPECT_EQ(our_major, FREETYPE_MAJOR);
  EXPECT_EQ(our_minor, FREETYPE_MINOR);
  EXPECT_EQ(engine_major, 2);
  // Equal minor versions would suggest that both sides reached the same copy; the check asks for a
  // difference, not an order.
  EXPECT_NE(engine_minor, our_minor) << "engine FreeType 2." << engine_minor << "." << engine_patch;
}

}  // namespace
}  // namespace morvent::base::engine
