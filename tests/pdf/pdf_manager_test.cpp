/*
 * Drives the static reader interface through whole life cycles: open a source, load a page, take
 * its size and raster, then close page and document in that order or let the next open replace
 * them. Fixture documents with known sizes and contents let the tests compare exact pixel
 * dimensions, return codes and log records. The count of open document handles is checked at the
 * end of several tests to show that nothing stays open. The last tests leave the page interface
 * for the owning document handle and for stopping the engine while a second thread still holds a
 * document.
 */
#include "pdf/pdf_manager.h"

#include "fixtures/pdf_fixtures.h"
#include "fixtures/reader_fixtures.h"
#include "pdf/reader_test_support.h"
#include "utils/vel_cv_utils.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace morvent::base {
namespace {

using testing::ReaderTest;
using testing::run_logged_then_exit;

TEST_F(ReaderTest, OpensLoadsAndClosesAPdf) {
  ASSERT_EQ(PDFManager::load_document(fixtures::sample_pdf(), ""), kReaderSuccess);
  EXPECT_EQ(PDFManager::get_page_count(), 2);
  // Pages are requested from 0 but reported from 1, so loading page 1 makes the current page
  // number 2.
  ASSERT_NE(PDFManager::load_page(1), nullptr);
  EXPECT_EQ(PDFManager::current_page_index(), 2);
  EXPECT_FLOAT_EQ(PDFManager::get_page_width(), 595.0f);
  EXPECT_FLOAT_EQ(PDFManager::get_page_height(), 842.0f);
  EXPECT_NE(PDFManager::get_text_page(), nullptr);
  // libharu writes a media box and no crop box.
  EXPECT_EQ(PDFManager::get_page_rect(), (PDFManager::PageRect{0, 0, 595, 842}));

  // Closing a page clears its handles, size, rectangle and raster, while the document stays open
  // with its page count.
  PDFManager::close_page();
  EXPECT_EQ(PDFManager::get_page(), nullptr);
  EXPECT_EQ(PDFManager::get_text_page(), nullptr);
  EXPECT_EQ(PDFManager::get_page_width(), 0.0f);
  EXPECT_EQ(PDFManager::get_page_rect(), (PDFManager::PageRect{}));
  EXPECT_TRUE(PDFManager::get_page_hd_image().empty());
  EXPECT_EQ(PDFManager::current_page_index(), 2) << "the last page number is kept";
  EXPECT_EQ(PDFManager::get_page_count(), 2);

  PDFManager::close_document();
  EXPECT_EQ(PDFManager::get_page_count(), 0);
  EXPECT_EQ(PDFManager::get_document(), nullptr);
  EXPECT_EQ(engine::ScopedPdfDocument::open_count(), 0);
}

// scale = 1536 / longer side in single precision, products truncated.
TEST_F(ReaderTest, PageRasterHasItsLongerSideAt1536Pixels) {
  struct Case {
    const char* name;
    std::string path;
    int width, height;
  };
  // For letter the scale is 1536 / 792 = 1.9394, and 612 times that is 1186.9, cut to 1186. For A4
  // it is 1536 / 842 = 1.8242, and 595 gives 1085.4, cut to 1085.
  const Case cases[] = {{"letter 612x792", fixtures::letter_pdf(), 1186, 1536},
                        {"a4 595x842", fixtures::sample_pdf(), 1085, 1536}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(PDFManager::load_document(c.path, ""), kReaderSuccess);
    ASSERT_NE(PDFManager::load_page(0), nullptr);
    // Held by reference so that its address can be compared after a render at another scale has
    // been made.
    const cv::Mat& raster = PDFManager::get_page_hd_image();
    EXPECT_EQ(raster.cols, c.width);
    EXPECT_EQ(raster.rows, c.height);
    EXPECT_EQ(raster.type(), CV_8UC3);
    // An explicit scale counts from the page size in points, not from the 1536-pixel raster:
    // letter at 2 is 612 x 2 = 1224 wide.
    const cv::Mat twice = PDFManager::get_page_hd_image(2.0f);
    EXPECT_EQ(twice.cols, static_cast<int>(PDFManager::get_page_width()) * 2);
    EXPECT_EQ(&PDFManager::get_page_hd_image(), &raster) << "the cache is kept";
  }
}

TEST_F(ReaderTest, RenderedRasterShowsTheDocumentInk) {
  ASSERT_EQ(PDFManager::load_document(fixtures::letter_pdf(), ""), kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  // The text line sits at y 700 of 792 (PDF space), 72 pt from the left.
  const cv::Mat raster = PDFManager::render_page_image(612, 792, false);
  ASSERT_EQ(raster.size(), cv::Size(612, 792));
  cv::Mat gray;
  // PDF y grows upwards and raster rows grow downwards, so the baseline at y 700 falls on row 92.
  // The box from row 80 to row 100 takes in 12 points above it and 8 below.
  cv::cvtColor(raster(cv::Rect(72, 792 - 712, 120, 20)), gray, cv::COLOR_BGR2GRAY);
  EXPECT_GT(cv::countNonZero(gray < 128), 30);
  cv::cvtColor(raster(cv::Rect(300, 300, 200, 200)), gray, cv::COLOR_BGR2GRAY);
  EXPECT_EQ(cv::countNonZero(gray < 250), 0) << "an empty area stays white";
}

// Renders share the thread's drawing storage between sizes; none hands it out or sees another's.
TEST_F(ReaderTest, RastersDrawnInTurnAtTwoSizesKeepTheirPixels) {
  ASSERT_EQ(PDFManager::load_document(fixtures::letter_pdf(), ""), kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  std::vector<unsigned char> jpeg;
  const cv::Mat through_jpeg = PDFManager::get_page_hd_image(1.0f, jpeg);
  // The copy is taken before any further render. If a later one wrote into the same storage, the
  // first raster would change and differ from its copy.
  const cv::Mat through_jpeg_copy = through_jpeg.clone();
  const cv::Mat plain = PDFManager::render_page_image(612, 792, false);
  const cv::Mat plain_copy = plain.clone();
  std::vector<unsigned char> larger_jpeg;
  // A render at another size comes between the two at scale 1, so the shared storage has to serve
  // a larger page and then a smaller one again.
  EXPECT_EQ(PDFManager::get_page_hd_image(2.0f, larger_jpeg).size(), cv::Size(1224, 1584));
  std::vector<unsigned char> jpeg_again;
  const cv::Mat again = PDFManager::get_page_hd_image(1.0f, jpeg_again);

  ASSERT_EQ(through_jpeg.size(), cv::Size(612, 792));
  EXPECT_EQ(cv::norm(through_jpeg, through_jpeg_copy, cv::NORM_INF), 0.0);
  EXPECT_EQ(cv::norm(plain, plain_copy, cv::NORM_INF), 0.0);
  EXPECT_EQ(cv::norm(again, through_jpeg, cv::NORM_INF), 0.0);
  // Equal pixels must also encode to the same bytes, whatever was drawn in between.
  EXPECT_EQ(jpeg_again, jpeg);
  cv::Mat drawn_alone;
  // The same page at the same size with the alpha channel dropped serves as the reference for the
  // three-channel render.
  cv::cvtColor(PDFManager::render_page_bgra(612, 792), drawn_alone, cv::COLOR_BGRA2BGR);
  EXPECT_EQ(cv::norm(plain, drawn_alone, cv::NORM_INF), 0.0);
  nimbel::common::ImageObject into;
  ASSERT_TRUE(PDFManager::render_page_image(612, 792, false, into));
  EXPECT_EQ(into.channels, 3);
  const cv::Mat drawn_into = utils::VelCVUtils::image_object_to_mat_view(into);
  ASSERT_EQ(drawn_into.size(), plain.size());
  EXPECT_EQ(cv::norm(plain, drawn_into, cv::NORM_INF), 0.0) << "drawn into an image's own storage";
}

TEST_F(ReaderTest, RasterSizeIsBounded) {
  ASSERT_EQ(PDFManager::load_document(fixtures::letter_pdf(), ""), kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  EXPECT_TRUE(PDFManager::render_page_image(0, 100, false).empty());
  EXPECT_TRUE(PDFManager::render_page_image(100, -1, false).empty());
  // 30000 x 30000 is 900 million pixels, or 2.7 billion bytes at three channels, which is more
  // than a signed 32-bit size can hold.
  EXPECT_TRUE(PDFManager::render_page_image(30000, 30000, false).empty());
  nimbel::common::ImageObject image;
  // A small drawing that succeeds puts pixels into the image first; without it the check for stale
  // data would pass on an image that was empty all along.
  ASSERT_TRUE(PDFManager::render_page_image(10, 10, false, image));
  EXPECT_FALSE(PDFManager::render_page_image(30000, 30000, false, image));
  EXPECT_FALSE(image.has_data()) << "a refused drawing leaves no stale pixels";
  EXPECT_EQ(image.width, 0);
  // The bound also holds for sizes that come from a scale: 1000 would make letter 612000 x 792000.
  EXPECT_TRUE(PDFManager::get_page_hd_image(1000.0f).empty());
}

// A picture opens through the same call as a PDF but has no page to load: the page count is 0 and
// the page handle null, while width, height and raster describe the picture itself, in pixels. The
// current page number is 1 nevertheless, so it can't be used to tell whether pages exist.
TEST_F(ReaderTest, ImageSourceIsOnePictureWithoutPages) {
  ASSERT_EQ(PDFManager::load_document(fixtures::sample_png()), kReaderSuccess);
  EXPECT_EQ(PDFManager::get_page_count(), 0);
  EXPECT_EQ(PDFManager::get_page(), nullptr);
  EXPECT_EQ(PDFManager::get_page_width(), 300.0f);
  EXPECT_EQ(PDFManager::get_page_height(), 200.0f);
  EXPECT_EQ(PDFManager::current_page_index(), 1);
  const cv::Mat& picture = PDFManager::get_page_hd_image();
  ASSERT_EQ(picture.size(), cv::Size(300, 200));
  // Channels are in OpenCV's order of blue, green, red, so this pixel is pure blue.
  EXPECT_EQ(picture.at<cv::Vec3b>(10, 10), cv::Vec3b(255, 0, 0));

  const cv::Mat same = PDFManager::get_page_hd_image(1.0f);
  // No copy is made at scale 1, so writing into the returned raster would change the stored
  // picture; clone it first. Other scales have a size of their own.
  EXPECT_EQ(same.data, picture.data) << "scale 1 shares the stored pixels";
  EXPECT_EQ(PDFManager::get_page_hd_image(2.0f).size(), cv::Size(600, 400));
  EXPECT_EQ(PDFManager::get_page_hd_image(0.5f).size(), cv::Size(150, 100));
  EXPECT_EQ(PDFManager::load_page(0), nullptr);
}

TEST_F(ReaderTest, BadSourcesGiveCode2AndNoSource) {
  struct Case {
    const char* name;
    std::string path;
    std::string password;
  };
  const Case cases[] = {
      {"missing file", fixtures::fixture_dir() + "/no-such-file.pdf", ""},
      {"garbage bytes", fixtures::garbage_pdf(), ""},
      {"header only", fixtures::truncated_pdf(16), ""},
      {"encrypted, no password", fixtures::encrypted_pdf(), ""},
      {"encrypted, wrong password", fixtures::encrypted_pdf(), "wrong"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A good document is opened before each bad one, so that the checks below show the failed open
    // closing it instead of finding a reader that was empty anyway.
    ASSERT_EQ(PDFManager::load_document(fixtures::sample_pdf(), ""), kReaderSuccess);
    EXPECT_EQ(PDFManager::load_document(c.path, c.password), kReaderCannotOpen);
    EXPECT_EQ(PDFManager::get_document(), nullptr) << "the previous source is closed";
    EXPECT_EQ(PDFManager::get_page_count(), 0);
    EXPECT_EQ(PDFManager::load_page(0), nullptr);
  }
  // The call without a password argument reports unreadable bytes with the same code.
  EXPECT_EQ(PDFManager::load_document(fixtures::garbage_pdf()), kReaderCannotOpen);
  EXPECT_EQ(engine::ScopedPdfDocument::open_count(), 0);
}

// Cut-off copies of the sample (4305 bytes: page 1's dictionary ends at byte 428, page 2's at
// 3520, the last object at 3860, the cross-reference table runs from 3867, the trailer from 4237
// and "startxref" from 4284). Without the trailer the engine finds no catalog: every cut before
// it fails with code 2 and leaves no pages. With the trailer and a damaged or missing offset of
// the table the engine rebuilds the table: both A4 pages read.
TEST_F(ReaderTest, TruncatedPdfsOpenOnlyWithTheirTrailer) {
  // `keep` is the number of bytes left from the start of the file; a value beyond its length, such
  // as 100000, leaves it whole.
  struct Case {
    int keep;
    bool opens;
  };
  const Case cases[] = {
      {64, false},      // the catalog only
      {512, false},     // the page tree and page 1 without its content
      {1024, false},    // page 1 with its content, some of the fonts
      {3000, false},    // the image cut
      {3600, false},    // page 2's dictionary without its content
      {3867, false},    // every object, no cross-reference table
      {4236, false},    // the table without the trailer
      {4290, true},     // the trailer, "startxref" without its offset
      {4300, true},     // the offset, no end-of-file marker
      {100000, true},   // the whole file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keep);
    ASSERT_EQ(PDFManager::load_document(fixtures::truncated_pdf(c.keep), ""),
              c.opens ? kReaderSuccess : kReaderCannotOpen);
    if (!c.opens) {
      // A failed open must leave nothing half loaded: no pages are counted and loading one gives
      // null.
      EXPECT_EQ(PDFManager::get_page_count(), 0);
      EXPECT_EQ(PDFManager::load_page(0), nullptr);
      continue;
    }
    ASSERT_EQ(PDFManager::get_page_count(), 2);
    for (int page = 0; page < 2; ++page) {
      SCOPED_TRACE(page);
      ASSERT_NE(PDFManager::load_page(page), nullptr);
      // The full A4 raster size shows that the page dictionaries were read properly after the
      // table was rebuilt, not merely that two pages were counted.
      EXPECT_EQ(PDFManager::get_page_hd_image().size(), cv::Size(1085, 1536));
      PDFManager::close_page();
    }
  }
  PDFManager::close_document();
  EXPECT_EQ(engine::ScopedPdfDocument::open_count(), 0);
}

TEST_F(ReaderTest, EncryptedPdfOpensWithItsPassword) {
  EXPECT_EQ(PDFManager::load_document(fixtures::encrypted_pdf(), fixtures::kEncryptedUserPassword),
            kReaderSuccess);
  EXPECT_EQ(PDFManager::get_page_count(), 1);
}

// The logger's workers may reorder records, so each case writes one.
TEST(ReaderLogTest, FailuresWriteTheirRecords) {
  // In this style the child process starts the test program afresh and runs up to the death
  // statement, instead of continuing from a bare fork, which is unreliable once the process has
  // several threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  MORVENT_SKIP_WITHOUT_ENGINE();
  const std::string encrypted = fixtures::encrypted_pdf();
  const std::string sample = fixtures::sample_pdf();
  const std::string garbage = fixtures::garbage_pdf();
  const std::string missing = sample + ".missing";
  struct Case {
    const char* name;
    std::function<void()> action;
    // A regular expression searched for in the child's error output, hence the escaped brackets
    // and dots and the digit pattern for the thread id. The fixture paths are inserted unescaped,
    // so a dot in them matches any character.
    std::string record;
  };
  const Case cases[] = {
      {"wrong password", [&] { PDFManager::load_document(encrypted, "wrong"); },
       "\\[error\\] \\[tid:[0-9]+\\] Open PDF failed\\. path=" + encrypted + ", reason=wrong_password\n"},
      {"no password", [&] { PDFManager::load_document(encrypted, ""); },
       "\\[error\\] \\[tid:[0-9]+\\] Open PDF failed\\. path=" + encrypted + ", reason=password_needed\n"},
      {"no such file", [&] { PDFManager::load_document(missing, ""); },
       "\\[error\\] \\[tid:[0-9]+\\] Open PDF failed\\. path=" + missing + ", reason=no_such_file_or_unreadable\n"},
      {"not a PDF", [&] { PDFManager::load_document(garbage, ""); },
       "\\[error\\] \\[tid:[0-9]+\\] Open PDF failed\\. path=" + garbage + ", reason=not_a_pdf_or_damaged\n"},
      {"empty path", [] { PDFManager::load_document("", "pw"); },
       "\\[warning\\] \\[tid:[0-9]+\\] Open PDF skipped\\. reason=empty_path\n"},
      {"page -1",
       [&] {
         // The action runs in a child process, so it has to open the document itself before asking
         // for a page. The record counts pages from 1: a request for -1 is logged as 0, and a
         // request for 2 as 3.
         PDFManager::load_document(sample, "");
         PDFManager::load_page(-1);
       },
       "\\[warning\\] \\[tid:[0-9]+\\] Load page skipped\\. requested_page=0, page_count=2\n"},
      {"page past the end",
       [&] {
         PDFManager::load_document(sample, "");
         PDFManager::load_page(2);
       },
       "\\[warning\\] \\[tid:[0-9]+\\] Load page skipped\\. requested_page=3, page_count=2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The child must both exit with code 0 and have written the record; a crash after logging
    // fails the case too.
    EXPECT_EXIT(run_logged_then_exit(c.action), ::testing::ExitedWithCode(0), c.record);
  }
}

// Gives the ownership test a suite name of its own while it keeps the set-up of the reader tests.
class ScopedPdfDocumentTest : public ReaderTest {};

TEST_F(ScopedPdfDocumentTest, OwnsMovesAndReleases) {
  ASSERT_EQ(PDFManager::load_document(fixtures::sample_pdf(), ""), kReaderSuccess);
  // Ownership leaves the reader without closing the document: the reader's handle is null
  // afterwards, but the open count stays at 1.
  engine::ScopedPdfDocument first = PDFManager::take_document();
  EXPECT_TRUE(first);
  EXPECT_EQ(PDFManager::get_document(), nullptr);
  EXPECT_EQ(engine::ScopedPdfDocument::open_count(), 1);

  engine::ScopedPdfDocument second = std::move(first);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  // A move assignment that closed its target before taking over the source would lose the document
  // here.
  second = std::move(second);
  EXPECT_TRUE(second) << "self-assignment keeps the document";

  // After release the raw handle has no owner and the count no longer includes it, although the
  // document has not been closed. Whoever holds the handle must pass it to an owner again, as the
  // reset below does.
  engine::FPDF_DOCUMENT handle = second.release();
  EXPECT_FALSE(second);
  EXPECT_EQ(engine::ScopedPdfDocument::open_count(), 0);
  second.reset(handle);
  // Closing the old handle before storing the new one would leave the owner with a closed
  // document, because both are the same.
  second.reset(handle);
  EXPECT_EQ(engine::ScopedPdfDocument::open_count(), 1)
      << "resetting to the held handle changes nothing";
  // Without an argument the held document is closed for good and the owner is left empty.
  second.reset();
  EXPECT_EQ(engine::ScopedPdfDocument::open_count(), 0);
}

// Release while another thread still holds a document is refused: the engine stays ready and
// that thread can go on; the next release after it finished stops the engine.
TEST(EngineLifecycleTest, ReleaseIsRefusedWhileAnotherThreadHoldsADocument) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  // A second init on a running engine is allowed and leaves it ready.
  PDFManager::init();
  PDFManager::init();
  ASSERT_TRUE(PDFManager::engine_ready());

  std::mutex step_mutex;
  std::condition_variable step;
  // Hand-over between the two threads, guarded by `step_mutex`: 1 means that the worker has its
  // document open, 2 that the main thread has tried to release the engine.
  int stage = 0;
  std::thread worker([&] {
    ASSERT_EQ(PDFManager::load_document(fixtures::sample_pdf(), ""), kReaderSuccess);
    {
      std::unique_lock lock(step_mutex);
      stage = 1;
      step.notify_all();
      // The condition is tested under the lock, so neither a spurious wake-up nor a notification
      // sent before the wait began can upset the order.
      step.wait(lock, [&] { return stage == 2; });
    }
    // The worker only now loads and renders a page, which proves that its document survived the
    // refused release.
    ASSERT_NE(PDFManager::load_page(0), nullptr);
    EXPECT_FALSE(PDFManager::get_page_hd_image().empty());
    PDFManager::close_document();
  });
  {
    std::unique_lock lock(step_mutex);
    step.wait(lock, [&] { return stage == 1; });
  }
  // Happens while the worker is parked with its document open, and that open document is what
  // makes the engine refuse to stop.
  PDFManager::release();
  EXPECT_TRUE(PDFManager::engine_ready());
  {
    std::lock_guard lock(step_mutex);
    stage = 2;
  }
  step.notify_all();
  // The join guarantees that the worker has closed its document, so the release after it finds
  // nothing open and can stop the engine.
  worker.join();
  PDFManager::release();
  EXPECT_FALSE(PDFManager::engine_ready());
  PDFManager::release();  // a stopped engine: only this thread's clean-up
  // Loading does not start a stopped engine again: even a good file gives the cannot-open code.
  EXPECT_EQ(PDFManager::load_document(fixtures::sample_pdf(), ""), kReaderCannotOpen);
}

}  // namespace
}  // namespace morvent::base
