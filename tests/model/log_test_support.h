#pragma once

#include <functional>

namespace morvent::testing {

// Runs `body` in a child process (gtest re-executes the binary) with standard output joined to
// standard error, drains the asynchronous logger and exits 0; use with EXPECT_EXIT to see the
// log records `body` writes.
[[noreturn]] void run_then_exit(const std::function<void()>& body);

}  // namespace morvent::testing
