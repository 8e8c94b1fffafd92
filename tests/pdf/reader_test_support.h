#pragma once

#include "model/vel_logger.h"
#include "pdf/pdf_manager.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <unistd.h>

#include <cstdio>
#include <functional>

namespace morvent::base::testing {

#ifdef MORVENT_ADDRESS_SANITIZER
#define MORVENT_SKIP_WITHOUT_ENGINE() GTEST_SKIP() << "the engine is not loaded under ASan"
#else
#define MORVENT_SKIP_WITHOUT_ENGINE() (void)0
#endif

// Starts the engine for one test and stops it afterwards.
class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MORVENT_SKIP_WITHOUT_ENGINE();
    PDFManager::init();
    ASSERT_TRUE(PDFManager::engine_ready());
  }
  void TearDown() override { PDFManager::release(); }
};

// Runs `body` in a child process (gtest re-executes the binary) with the engine started and
// standard output joined to standard error, drains the logger and exits 0; use with
// EXPECT_EXIT to see the log records `body` writes.
[[noreturn]] inline void run_logged_then_exit(const std::function<void()>& body) {
  std::fflush(stdout);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  set_log_level(kLogDebug);
  PDFManager::init();
  body();
  PDFManager::release();
  shutdown_logger();
  spdlog::shutdown();
  std::fflush(stdout);
  _exit(0);
}

}  // namespace morvent::base::testing
