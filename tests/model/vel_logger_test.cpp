/*
 * Runs each logging scenario in a child process and compares everything the child printed with a
 * pattern built from expected records. The separate process matters because the level, the
 * configuration and a shutdown outlast a single call and would otherwise leak into the next test.
 * Each scenario must also exit with code 0, so a crash while logging or shutting down fails the
 * test as well.
 */
#include "model/vel_logger.h"

#include "model/log_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace morvent {
namespace {

using testing::run_then_exit;

// The counted repeats and bracket classes need the POSIX extended syntax that GoogleTest uses
// where the platform offers it; its own simple matcher has neither.
constexpr const char* kRecordPrefix =
    "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} ";

// Both arguments go into the pattern unescaped, so callers must escape special characters
// themselves, as in "file\\.cpp\\(12\\)".
std::string record(const std::string& level, const std::string& text) {
  return std::string(kRecordPrefix) + "\\[" + level + "\\] \\[tid:[0-9]+\\] " + text + "\n";
}

// Exactly these records, in this order: one thread's records keep the order it wrote them in.
::testing::Matcher<const std::string&> records(const std::vector<std::string>& expected) {
  std::string all;
  for (const std::string& r : expected) all += r;
  // MatchesRegex has to cover the whole output, so an extra, missing or reordered record fails the
  // match.
  return ::testing::MatchesRegex(all);
}

class LoggerTest : public ::testing::Test {
 protected:
  // The threadsafe style starts the test binary afresh for each child instead of continuing from a
  // fork, which could inherit locks held by threads that no longer exist.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(LoggerTest, DefaultLevelWritesWarningsAndErrorsOnly) {
  EXPECT_EXIT(run_then_exit([] {
                log_format(kLogDebug, "debug {}", 0);
                log_format(kLogInfo, "info {}", 1);
                log_format(kLogWarning, "warn {}", 2);
                log_format(kLogError, "error {}", 3);
              }),
              ::testing::ExitedWithCode(0),
              records({record("warning", "warn 2"), record("error", "error 3")}));
}

TEST_F(LoggerTest, UnknownLevelIsInfoAndFollowsTheLoggerFilter) {
  EXPECT_EXIT(run_then_exit([] {
                // The value 7 is treated as info, so the default filter drops it; the same call
                // passes once the filter is lowered to info.
                log_message(static_cast<LogLevel>(7), nullptr, nullptr, 0, "dropped");
                set_log_level(kLogInfo);
                log_message(static_cast<LogLevel>(7), nullptr, nullptr, 0, "kept");
              }),
              ::testing::ExitedWithCode(0), "^" + record("info", "kept") + "$");
}

TEST_F(LoggerTest, LevelAboveErrorSilencesEverything) {
  EXPECT_EXIT(run_then_exit([] {
                // As a filter, a value above error is not mapped to info: even an error record is
                // hidden and the output must be empty.
                set_log_level(static_cast<LogLevel>(5));
                log_format(kLogError, "hidden");
              }),
              ::testing::ExitedWithCode(0), "^$");
}

// The prefix shrinks with what is known: file, line and function when the line is positive, the
// function alone when the line is 0, and nothing when both names are null.
TEST_F(LoggerTest, SourceLocationPrefixes) {
  EXPECT_EXIT(run_then_exit([] {
                set_log_level(kLogInfo);
                log_message(kLogInfo, "fn", "file.cpp", 12, "with line");
                log_message(kLogInfo, "fn", "file.cpp", 0, "without line");
                log_message(kLogInfo, nullptr, nullptr, 0, "bare");
              }),
              ::testing::ExitedWithCode(0),
              records({record("info", "file\\.cpp\\(12\\) fn: with line"),
                       record("info", "fn: without line"), record("info", "bare")}));
}

TEST_F(LoggerTest, UnwritableLogFileReportsOnceAndFallsBackToStandardOutput) {
  EXPECT_EXIT(run_then_exit([] {
                LogConfig config;
                config.console = false;
                // Nothing can be created under /proc, even by root, so opening the file fails
                // reliably. The console is off as well, so the record can appear only through the
                // fallback.
                config.file_path = "/proc/morvent-no-such-dir/morvent.log";
                configure_logger(config);
                log_format(kLogError, "after");
              }),
              ::testing::ExitedWithCode(0),
              "^\\[morvent\\]\\[logger\\] Failed to create log file sink\\. reason=[^\n]*\n" +
                  record("error", "after") + "$");
}

// True when the output holds "record 0" to "record N-1", one a line, in that order.
bool numbered_in_order(const std::string& output, int count) {
  std::istringstream lines(output);
  std::string line;
  int next = 0;
  while (std::getline(lines, line)) {
    // The marker is 9 characters long, so for a line ending in "[tid:42] record 17" the text from
    // at + 9 is "17". A line without the marker fails the check.
    const std::size_t at = line.rfind("] record ");
    if (at == std::string::npos || line.substr(at + 9) != std::to_string(next)) return false;
    ++next;
  }
  // Without this comparison, output cut off after a correct start would pass.
  return next == count;
}

TEST_F(LoggerTest, OneThreadsRecordsKeepTheirOrder) {
  constexpr int kRecords = 5000;
  EXPECT_EXIT(run_then_exit([] {
                for (int i = 0; i < kRecords; ++i) log_format(kLogWarning, "record {}", i);
              }),
              ::testing::ExitedWithCode(0),
              ::testing::Truly([](const std::string& output) {
                return numbered_in_order(output, kRecords);
              }));
}

TEST_F(LoggerTest, RecordAfterShutdownCreatesANewLogger) {
  EXPECT_EXIT(run_then_exit([] {
                log_format(kLogError, "first");
                // The first record must be written out by the shutdown, and the next call must
                // work without any new setup.
                shutdown_logger();
                log_format(kLogError, "second");
              }),
              ::testing::ExitedWithCode(0),
              records({record("error", "first"), record("error", "second")}));
}

TEST_F(LoggerTest, LevelSetBeforeShutdownHoldsForTheNextLogger) {
  EXPECT_EXIT(run_then_exit([] {
                set_log_level(kLogInfo);
                log_format(kLogInfo, "first");
                shutdown_logger();
                // At the default level this info record would be dropped, so its presence shows
                // that the level outlived the first logger.
                log_format(kLogInfo, "second");
              }),
              ::testing::ExitedWithCode(0),
              records({record("info", "first"), record("info", "second")}));
}

}  // namespace
}  // namespace morvent
