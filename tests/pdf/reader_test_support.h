#pragma once

#include "fixtures/test_font_set.h"
#include "pdf/pdf_manager.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvent::base::testing {

#ifdef MORVENT_ADDRESS_SANITIZER
#define MORVENT_SKIP_WITHOUT_ENGINE() GTEST_SKIP() << "the engine is not loaded under ASan"
#else
#define MORVENT_SKIP_WITHOUT_ENGINE() (void)0
#endif

// Starts the engine for one test and stops it afterwards. Death tests re-execute the binary:
// a forked child would inherit locks held by the engine's and the logger's threads.
class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MORVENT_SKIP_WITHOUT_ENGINE();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PDFManager::init();
    ASSERT_TRUE(PDFManager::engine_ready());
  }
  void TearDown() override { PDFManager::release(); }
};

// A reader test whose verdict hangs on which faces are installed (fixtures/test_font_set.h).
using ReaderInTestFontsTest = ::morvent::fixtures::InTestFonts<ReaderTest>;

// Runs `body` at debug log level with the engine started in a child process and exits 0 (see
// morvent::testing::run_then_exit); use with EXPECT_EXIT to see the log records `body` writes.
[[noreturn]] void run_logged_then_exit(const std::function<void()>& body);

// Gives `page` a white Letter raster at one pixel per point, for the steps that read it.
void give_white_letter_raster(nimbel::common::Page& page);

// How many of the page's top-level objects are active; takes the engine lock.
int active_object_count(engine::FPDF_PAGE page);

}  // namespace morvent::base::testing
