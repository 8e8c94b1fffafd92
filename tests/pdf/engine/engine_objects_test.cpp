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
    if (IsSkipped() || HasFatalFailure()) return;
    lock_ = std::unique_lock<std::recursive_mutex>(engine_mutex());
    const std::string path = fixtures::form_placements_pdf();
    document_.reset(pdfium_api()->FPDF_LoadDocument(path.c_str(), nullptr));
    page_ = load_page(document_.get(), 0);
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override {
    page_.reset();
    document_.reset();
    if (lock_.owns_lock()) lock_.unlock();
    ReaderTest::TearDown();
  }

  std::unique_lock<std::recursive_mutex> lock_;
  ScopedPdfDocument document_;
  ScopedPage page_;
};

TEST_F(EngineObjectsTest, HoldersListThePageAndFormObjectsInPaintOrder) {
  const PageObjectHolder page = page_holder(page_.get());
  ASSERT_EQ(page.count(), 3);
  const std::vector<FPDF_PAGEOBJECT> objects = page.objects();
  ASSERT_EQ(objects.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(objects[static_cast<std::size_t>(i)], page.object(i));
  EXPECT_EQ(page.object(-1), nullptr);
  EXPECT_EQ(page.object(3), nullptr);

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

}  // namespace
}  // namespace morvent::base::engine
