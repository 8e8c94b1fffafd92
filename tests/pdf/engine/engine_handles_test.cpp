/*
 * Checks the owners of engine handles at their edges. Makers give an empty owner for null input,
 * for an index out of range and for an annotation the page lacks, and closing an owner has to wait
 * its turn for the engine mutex.
 */
#include "pdf/engine/engine_handles.h"

#include "fixtures/object_index_fixtures.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace morvent::base::engine::engine_handles_cases {
namespace {

using base::testing::ReaderTest;

// Two pages, no annotations.
ScopedPdfDocument open_fixture() {
  const std::string path = fixtures::form_placements_pdf();
  std::lock_guard lock(engine_mutex());
  return ScopedPdfDocument(pdfium_api()->FPDF_LoadDocument(path.c_str(), nullptr));
}

TEST_F(ReaderTest, MakersGiveEmptyOwnersWhereTheEngineGivesNoHandle) {
  const ScopedPdfDocument document = open_fixture();
  ASSERT_TRUE(document);
  const ScopedPage page = load_page(document.get(), 1);
  ASSERT_TRUE(page);
  EXPECT_TRUE(load_text_page(page.get()));
  EXPECT_FALSE(load_page(nullptr, 0));
  // With two pages, 0 and 1 are the valid indices, and -1 and 2 are their nearest neighbours
  // outside.
  EXPECT_FALSE(load_page(document.get(), -1));
  EXPECT_FALSE(load_page(document.get(), 2));
  EXPECT_FALSE(load_text_page(nullptr));
  EXPECT_FALSE(open_annotation(page.get(), 0));
  EXPECT_FALSE(open_annotation(nullptr, 0));

  // Width and height differ so that swapping them would show.
  const ScopedBitmap bitmap = create_bitmap(4, 3, true);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(pdfium_api()->FPDFBitmap_GetWidth(bitmap.get()), 4);
  EXPECT_EQ(pdfium_api()->FPDFBitmap_GetHeight(bitmap.get()), 3);

  const ScopedFormEnvironment form(document.get());
  EXPECT_TRUE(form);
  EXPECT_FALSE(ScopedFormEnvironment(nullptr));
}

// An owner going out of scope on one thread waits for the engine mutex another thread holds.
TEST_F(ReaderTest, OwnersCloseUnderTheEngineMutex) {
  ScopedPdfDocument document = open_fixture();
  ScopedPage page = load_page(document.get(), 0);
  ASSERT_TRUE(page);
  std::atomic<bool> locked{false}, released{false};
  // The flag is set before the guard unlocks. A close that waits for the mutex therefore finds it
  // true, while one that does not wait returns during the 100 ms sleep and finds it false.
  std::thread holder([&] {
    std::lock_guard lock(engine_mutex());
    locked = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    released = true;
  });
  while (!locked) std::this_thread::yield();
  page.reset();
  // This must not be a fatal assertion: returning before the join would destroy a running thread
  // object, which ends the program.
  EXPECT_TRUE(released) << "the page was closed while another thread held the engine";
  holder.join();
}

}  // namespace
}  // namespace morvent::base::engine::engine_handles_cases
