/*
 * Redirects, runs, drains and flushes in that order, because _exit itself flushes no stdio buffer
 * and runs no atexit handler.
 */
#include "model/log_test_support.h"

#include "model/vel_logger.h"

#include <spdlog/spdlog.h>

#include <unistd.h>

#include <cstdio>

namespace morvent::testing {

void run_then_exit(const std::function<void()>& body) {
  std::fflush(stdout);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  body();
  shutdown_logger();
  spdlog::shutdown();
  std::fflush(stdout);
  _exit(0);
}

}  // namespace morvent::testing
