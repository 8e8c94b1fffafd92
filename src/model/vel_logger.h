#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace morvent {

enum LogLevel : int { kLogDebug = 0, kLogInfo = 1, kLogWarning = 2, kLogError = 3 };

struct LogConfig {
  int level = kLogWarning;
  bool console = true;
  std::string file_path;
  std::size_t max_file_size = 10485760;
  std::size_t max_files = 5;
  bool block_on_full = true;
  bool flush_on_error = true;
};

// Replaces the live logger with one built from `config`.
void configure_logger(const LogConfig& config);
// Sets the minimum level and the logger's own level; a logger not yet created (its worker
// thread starts with the first record) takes it when it is created.
void set_log_level(LogLevel level);
inline void SetLogLevel(LogLevel level) { set_log_level(level); }
bool is_log_enabled(LogLevel level);
// Writes one record; `function` and `file` may be null. Never throws but for out of memory.
void log_message(LogLevel level, const char* function, const char* file, int line,
                 const std::string& text);
inline void LogMessage(LogLevel level, const char* function, const char* file, int line,
                       const std::string& text) {
  log_message(level, function, file, line, text);
}
// Detaches and flushes the live logger; the next record creates a new one.
void shutdown_logger();
inline void ShutdownLogger() { shutdown_logger(); }

namespace detail {

template <typename T>
std::string LogFormatValue(const T& value) {
  std::ostringstream stream;
  stream << value;
  return stream.str();
}

template <typename T>
std::string log_argument_text(T&& value) {
  using Bare = std::remove_cv_t<std::remove_reference_t<T>>;
  if constexpr (std::is_same_v<Bare, std::string>) {
    return std::forward<T>(value);
  } else if constexpr (std::is_same_v<Bare, std::string_view>) {
    return std::string(value);
  } else if constexpr (std::is_same_v<Bare, const char*> || std::is_same_v<Bare, char*>) {
    return value ? std::string(value) : std::string("(null)");
  } else if constexpr (std::is_array_v<Bare> &&
                       std::is_same_v<std::remove_cv_t<std::remove_extent_t<Bare>>, char>) {
    return std::string(value);
  } else if constexpr (std::is_same_v<Bare, bool>) {
    return value ? "true" : "false";
  } else {
    return LogFormatValue(value);
  }
}

std::string format_log_pattern(std::string_view pattern, std::string* arguments,
                               std::size_t argument_count, std::size_t reserve);

// Replaces each "{}" of `pattern` by the next argument's text; "{{" and "}}" give braces;
// arguments without a placeholder are listed after " [extra args:".
template <typename... Args>
std::string CompatLogFormat(std::string_view pattern, Args&&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return format_log_pattern(pattern, nullptr, 0, pattern.size());
  } else {
    std::string texts[] = {log_argument_text(std::forward<Args>(args))...};
    std::size_t reserve = pattern.size();
    for (const std::string& text : texts) reserve += text.size();
    return format_log_pattern(pattern, texts, sizeof...(Args), reserve);
  }
}

}  // namespace detail

template <typename... Args>
void log_message_format(LogLevel level, const char* function, const char* file, int line,
                        std::string_view pattern, Args&&... args) {
  if (!is_log_enabled(level)) return;
  log_message(level, function, file, line,
              detail::CompatLogFormat(pattern, std::forward<Args>(args)...));
}

// The library's usual call: a record with no source location.
template <typename... Args>
void log_format(LogLevel level, std::string_view pattern, Args&&... args) {
  log_message_format(level, nullptr, nullptr, 0, pattern, std::forward<Args>(args)...);
}

}  // namespace morvent
