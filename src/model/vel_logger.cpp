/*
 * Writes log records through one asynchronous spdlog logger that is built on first use and can be
 * replaced or detached at run time. A record passes the level check, gets its location prefix, and
 * is handed to the logger, whose worker thread writes it to the console, a rotating file or both.
 * Configuration and the logger pointer are shared under one mutex, while the minimum level is also
 * kept in an atomic. Failures of the logger itself go to stderr.
 */
#include "model/vel_logger.h"

#include <spdlog/async.h>
#include <spdlog/async_logger.h>
#include <spdlog/details/registry.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <iostream>
#include <memory>
#include <mutex>
#include <vector>

namespace morvent {
namespace {

constexpr const char* kLoggerName = "morvent";
constexpr const char* kLogPattern = "%Y-%m-%d %H:%M:%S.%e [%l] [tid:%t] %v";
constexpr std::size_t kQueueSize = 8192;
// One worker writes the queue in order: with several, two records of one thread could be taken
// by two workers and written the other way round.
constexpr std::size_t kWorkerThreads = 1;

// Guards g_config and g_logger. It is not recursive, and create_logger runs with it held, so
// nothing called from there may log through log_message.
std::mutex g_logger_mutex;
LogConfig g_config;
// A copy of g_config.level that lets disabled records be turned away without the mutex. Relaxed
// order is enough, as no other data is read on the strength of it. Its initial value has to match
// the LogConfig default.
std::atomic<int> g_min_level{kLogWarning};
std::shared_ptr<spdlog::logger> g_logger;

void report_logger_failure(const std::string& text) {
  std::cerr << "[morvent][logger] " << text << '\n';
  std::cerr.flush();
}

// Runs `action`; an exception becomes one failure line starting with `what`.
template <typename Action>
bool report_on_exception(const char* what, Action&& action) {
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    report_logger_failure(std::string(what) + error.what());
  } catch (...) {
    report_logger_failure(std::string(what) + "unknown");
  }
  return false;
}

spdlog::level::level_enum to_severity(int level) {
  switch (level) {
    case kLogDebug: return spdlog::level::debug;
    case kLogInfo: return spdlog::level::info;
    case kLogWarning: return spdlog::level::warn;
    case kLogError: return spdlog::level::err;
    // The configured level is a plain int, so a value outside the four names can arrive here.
    default: return spdlog::level::info;
  }
}

std::shared_ptr<spdlog::logger> create_logger(const LogConfig& config) {
  std::vector<spdlog::sink_ptr> sinks;
  if (config.console) sinks.push_back(std::make_shared<spdlog::sinks::stdout_sink_mt>());
  if (!config.file_path.empty() && config.max_file_size != 0 && config.max_files != 0) {
    // A file that cannot be opened costs only the file sink; logger creation goes on with the
    // console.
    report_on_exception("Failed to create log file sink. reason=", [&] {
      sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
          config.file_path, config.max_file_size, config.max_files, true));
    });
  }
  if (sinks.empty()) sinks.push_back(std::make_shared<spdlog::sinks::stdout_sink_mt>());

  // This replaces spdlog's global pool. Async loggers hold their pool weakly, so a logger made
  // earlier does not keep its old pool alive.
  spdlog::init_thread_pool(kQueueSize, kWorkerThreads);
  auto logger = std::make_shared<spdlog::async_logger>(
      kLoggerName, sinks.begin(), sinks.end(), spdlog::thread_pool(),
      config.block_on_full ? spdlog::async_overflow_policy::block
                           : spdlog::async_overflow_policy::overrun_oldest);
  logger->set_pattern(kLogPattern, spdlog::pattern_time_type::local);
  logger->set_level(to_severity(config.level));
  if (config.flush_on_error) logger->flush_on(spdlog::level::err);
  logger->set_error_handler([](const std::string& message) { report_logger_failure(message); });
  // spdlog throws when a name is registered twice, and on reconfiguration the previous logger
  // still holds this one.
  spdlog::drop(kLoggerName);
  spdlog::register_logger(logger);
  return logger;
}

std::shared_ptr<spdlog::logger> get_logger() {
  std::lock_guard<std::mutex> lock(g_logger_mutex);
  if (!g_logger) {
    report_on_exception("Failed to initialize logger. reason=",
                        [] { g_logger = create_logger(g_config); });
  }
  // Null if creation failed; the next record then tries again. Callers get their own shared
  // pointer, so they log without holding the mutex.
  return g_logger;
}

}  // namespace

void configure_logger(const LogConfig& config) {
  std::lock_guard<std::mutex> lock(g_logger_mutex);
  g_config = config;
  g_min_level.store(config.level, std::memory_order_relaxed);
  if (g_logger) g_logger->flush();
  const bool created = report_on_exception("Failed to configure logger. reason=",
                                           [] { g_logger = create_logger(g_config); });
  // The old logger may already have lost its pool by the time creation fails, so it is dropped and
  // the next record starts afresh.
  if (!created) g_logger.reset();
}

void set_log_level(LogLevel level) {
  std::lock_guard<std::mutex> lock(g_logger_mutex);
  g_min_level.store(level, std::memory_order_relaxed);
  g_config.level = level;
  if (g_logger) g_logger->set_level(to_severity(level));
}

bool is_log_enabled(LogLevel level) {
  return static_cast<int>(level) >= g_min_level.load(std::memory_order_relaxed);
}

void log_message(LogLevel level, const char* function, const char* file, int line,
                 const std::string& text) {
  if (!is_log_enabled(level)) return;
  std::string record;
  record.reserve(256);
  if (file != nullptr && line > 0) {
    record.append(file).append("(").append(std::to_string(line)).append(") ");
    record.append(function ? function : "").append(": ");
  } else if (function != nullptr) {
    record.append(function).append(": ");
  }
  record.append(text);
  report_on_exception("Failed to write log message. reason=", [&] {
    // The text is passed as an argument, not as the format, so braces inside it are written as
    // they are.
    if (auto logger = get_logger()) logger->log(to_severity(level), "{}", record);
  });
}

void shutdown_logger() {
  std::shared_ptr<spdlog::logger> detached;
  {
    std::lock_guard<std::mutex> lock(g_logger_mutex);
    // Taking the pointer out under the lock lets the flush run outside it, so other threads are
    // not held up. g_config stays, and a later record rebuilds the logger with the same settings.
    detached.swap(g_logger);
  }
  report_on_exception("Failed to shutdown logger. reason=", [&] {
    if (detached) detached->flush();
    spdlog::drop(kLoggerName);
  });
}

}  // namespace morvent
