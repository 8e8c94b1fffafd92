/*
 * Checks how the objects of a page or form are listed and measured, and how long a kept list of
 * page objects stays in use. A holder answers the same questions for a page and for a form, and a
 * form's objects are reached by making a holder from the form object. Every fixture test opens the
 * document anew and holds the engine mutex from set-up to tear-down, so direct engine calls in the
 * tests need no lock of their own.
 */
#include "pdf/engine/engine_objects.h"

#include "fixtures/object_index_fixtures.h"
#include "pdf/engine/engine_handles.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>

namespace morvent::base::engine {
namespace {

using base::testing::ReaderTest;

// Page 1 of the fixture: a square 0..20 x 0..20, then one form (content 10..90 x 10..90 and
// the text "Hi") placed at (50, 50) and at (300, 400).
class EngineObjectsTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    // A skip or fatal failure in the base set-up only returns from that function, so it has to be
    // looked for here before the engine is touched.
    if (IsSkipped() || HasFatalFailure()) return;
    // The mutex is recursive, so owners that take it again on this thread while it is held do not
    // deadlock.
    lock_ = std::unique_lock<std::recursive_mutex>(engine_mutex());
    const std::string path = fixtures::form_placements_pdf();
    document_.reset(pdfium_api()->FPDF_LoadDocument(path.c_str(), nullptr));
    page_ = load_page(document_.get(), 0);
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override {
    // The page is closed before the document it belongs to, and both while the mutex is still
    // held.
    page_.reset();
    document_.reset();
    // After an early return from set-up nothing was locked, and unlocking a lock that owns nothing
    // throws.
    if (lock_.owns_lock()) lock_.unlock();
    ReaderTest::TearDown();
  }

  // Declared first so that it is destroyed last, after the page and the document.
  std::unique_lock<std::recursive_mutex> lock_;
  ScopedPdfDocument document_;
  ScopedPage page_;
};

TEST_F(EngineObjectsTest, HoldersListThePageAndFormObjectsInPaintOrder) {
  const PageObjectHolder page = page_holder(page_.get());
  // The square and the two placements of the form make 3; the form's own contents are not counted
  // here.
  ASSERT_EQ(page.count(), 3);
  const std::vector<FPDF_PAGEOBJECT> objects = page.objects();
  ASSERT_EQ(objects.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(objects[static_cast<std::size_t>(i)], page.object(i));
  EXPECT_EQ(page.object(-1), nullptr);
  EXPECT_EQ(page.object(3), nullptr);

  // Index 1 is the first placement, as index 0 is the square painted before it.
  const PageObjectHolder form = form_holder(objects[1]);
  ASSERT_EQ(form.count(), 2);
  EXPECT_EQ(pdfium_api()->FPDFPageObj_GetType(form.object(0)), kFpdfPageObjPath);
  EXPECT_EQ(pdfium_api()->FPDFPageObj_GetType(form.object(1)), kFpdfPageObjText);
  EXPECT_EQ(form.object(2), nullptr);

  EXPECT_EQ(PageObjectHolder{}.count(), 0);
  EXPECT_TRUE(PageObjectHolder{}.objects().empty());
  EXPECT_TRUE(form_holder(objects[0]).objects().empty()) << "a path holds no objects";
}

TEST_F(EngineObjectsTest, BoundsAndMatricesAreInTheHoldersSpace) {
  const std::vector<FPDF_PAGEOBJECT> objects = page_holder(page_.get()).objects();
  ASSERT_EQ(objects.size(), 3u);
  // A placed form's bounds are its content moved by its matrix: 10..90 shifted by 50 gives
  // 60..140, and shifted by (300, 400) gives 310..390 across and 410..490 up. The square inside
  // the form is measured in the form's own space, so it stays at 10..90 wherever the form is
  // placed.
  struct Case {
    const char* name;
    FPDF_PAGEOBJECT object;
    FS_RECTF bounds;  // left, top, right, bottom
    FS_MATRIX matrix;
  } const cases[] = {
      {"square", objects[0], {0, 20, 20, 0}, kIdentityMatrix},
      {"form at 50 50", objects[1], {60, 140, 140, 60}, {1, 0, 0, 1, 50, 50}},
      {"form at 300 400", objects[2], {310, 490, 390, 410}, {1, 0, 0, 1, 300, 400}},
      {"square inside the form", form_holder(objects[2]).object(0), {10, 90, 90, 10},
       kIdentityMatrix},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<FS_RECTF> bounds = object_bounds(c.object);
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->left, c.bounds.left, 0.01);
    EXPECT_NEAR(bounds->bottom, c.bounds.bottom, 0.01);
    EXPECT_NEAR(bounds->right, c.bounds.right, 0.01);
    EXPECT_NEAR(bounds->top, c.bounds.top, 0.01);
    const std::optional<FS_MATRIX> matrix = object_matrix(c.object);
    ASSERT_TRUE(matrix);
    const float got[] = {matrix->a, matrix->b, matrix->c, matrix->d, matrix->e, matrix->f};
    const float want[] = {c.matrix.a, c.matrix.b, c.matrix.c, c.matrix.d, c.matrix.e, c.matrix.f};
    for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(got[k], want[k]) << "entry " << k;
  }
  EXPECT_FALSE(object_bounds(nullptr));
  EXPECT_FALSE(object_matrix(nullptr));
}

// A new page of a new document with `objects` image objects on it.
ScopedPage page_with_images(FPDF_DOCUMENT document, int objects) {
  const PdfiumApi* api = pdfium_api();
  ScopedPage page(api->FPDFPage_New(document, 0, 100, 100));
  // Inserting hands the image object over to the page, so nothing here frees it. The images have
  // no pixels, as only their number matters.
  for (int i = 0; i < objects; ++i) api->FPDFPage_InsertObject(page.get(), api->FPDFPageObj_NewImageObj(document));
  return page;
}

TEST_F(EngineObjectsTest, AKeptListAnswersForItsPageUntilThePageCloses) {
  const PdfiumApi* api = pdfium_api();
  // Read before any list is kept, so this is the engine's own answer to compare with.
  const std::vector<FPDF_PAGEOBJECT> engine_objects = page_holder(page_.get()).objects();
  keep_page_object_list(page_.get());
  const PageObjectHolder kept = page_holder(page_.get());
  EXPECT_EQ(kept.count(), 3);
  EXPECT_EQ(kept.objects(), engine_objects);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(kept.object(i), engine_objects[static_cast<std::size_t>(i)]);
  EXPECT_EQ(kept.object(3), nullptr);
  EXPECT_EQ(kept.object(-1), nullptr);
  EXPECT_EQ(form_holder(engine_objects[1]).count(), 2) << "forms are read from the engine";

  // The list is read on the first question and then kept: an object added later is not seen
  // until the list is forgotten.
  ScopedPdfDocument made(api->FPDF_CreateNewDocument());
  ScopedPage added = page_with_images(made.get(), 1);
  keep_page_object_list(added.get());
  EXPECT_EQ(page_holder(added.get()).count(), 1);
  // Inserted straight through the engine, which leaves the kept list at 1 while the page really
  // holds 2.
  api->FPDFPage_InsertObject(added.get(), api->FPDFPageObj_NewImageObj(made.get()));
  EXPECT_EQ(page_holder(added.get()).count(), 1);
  // Keeping the list of the second page dropped that of the first, whose 3 objects now come from
  // the engine again.
  EXPECT_EQ(page_holder(page_.get()).count(), 3) << "only one page is kept";
  // Forgetting makes the next question go back to the engine, which reports both images.
  forget_page_object_list(added.get());
  EXPECT_EQ(page_holder(added.get()).count(), 2);

  // Closing the kept page forgets its list, so a page made next (often at the same address)
  // is read afresh.
  keep_page_object_list(added.get());
  EXPECT_EQ(page_holder(added.get()).count(), 2);
  added.reset();
  // Four images, not two, so a list left over from the closed page would show in the count even if
  // the address is reused.
  const ScopedPage next = page_with_images(made.get(), 4);
  EXPECT_EQ(page_holder(next.get()).count(), 4);
  EXPECT_EQ(page_holder(next.get()).objects().size(), 4u);
}

}  // namespace
}  // namespace morvent::base::engine
