#include "pdf/engine/engine_lock.h"

#include "pdf/engine/pdfium_library.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace morvent::base::engine {
namespace {

std::int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// What the counted holds of one site added up to.
struct SiteStats {
  std::string site;  // file:line function
  std::uint64_t holds = 0;
  std::uint64_t wait_ns = 0;
  std::uint64_t hold_ns = 0;
};

// Holds this thread has of the engine mutex; only the outermost is counted.
thread_local int t_depth = 0;

void print_table();

// Set once the table is printed at exit: later holds are not counted.
std::atomic<bool> g_printed{false};

class SiteTable {
 public:
  void add(const char* file, std::uint_least32_t line, const char* function, std::uint64_t wait_ns,
           std::uint64_t hold_ns) {
    if (g_printed) return;
    std::lock_guard lock(mutex_);
    SiteStats& stats = sites_[{file, line, function}];
    if (stats.site.empty()) stats.site = std::string(file) + ":" + std::to_string(line) + " " + function;
    ++stats.holds;
    stats.wait_ns += wait_ns;
    stats.hold_ns += hold_ns;
  }

  std::vector<SiteStats> snapshot() {
    std::vector<SiteStats> result;
    {
      std::lock_guard lock(mutex_);
      for (const auto& [key, stats] : sites_) result.push_back(stats);
    }
    std::sort(result.begin(), result.end(),
              [](const auto& a, const auto& b) { return a.hold_ns > b.hold_ns; });
    return result;
  }

 private:
  std::mutex mutex_;
  // A template's instances share a line but not a function name.
  std::map<std::tuple<const char*, std::uint_least32_t, const char*>, SiteStats> sites_;
};

SiteTable& site_table() {
  static SiteTable table;
  // Registered after the table is made, so it runs before the table goes.
  static const bool printed_at_exit = std::atexit(print_table) == 0;
  static_cast<void>(printed_at_exit);
  return table;
}

void print_table() {
  g_printed = true;
  std::fprintf(stderr, "engine lock: holds wait_ms hold_ms site\n");
  for (const SiteStats& s : site_table().snapshot()) {
    std::fprintf(stderr, "engine lock: %llu %.1f %.1f %s\n", static_cast<unsigned long long>(s.holds),
                 static_cast<double>(s.wait_ns) / 1e6, static_cast<double>(s.hold_ns) / 1e6,
                 s.site.c_str());
  }
}

bool engine_lock_stats_enabled() {
  static const bool enabled = std::getenv("MORVENT_ENGINE_LOCK_STATS") != nullptr;
  return enabled;
}

}  // namespace

EngineLock::EngineLock(std::source_location site)
    : file_(site.file_name()), function_(site.function_name()), line_(site.line()) {
  if (!engine_lock_stats_enabled() || t_depth > 0) {
    engine_mutex().lock();
    ++t_depth;
    return;
  }
  site_table();  // made before the first counted hold
  const std::int64_t asked = now_ns();
  engine_mutex().lock();
  ++t_depth;
  held_since_ns_ = now_ns();
  wait_ns_ = static_cast<std::uint64_t>(held_since_ns_ - asked);
}

EngineLock::~EngineLock() { unlock(); }

void EngineLock::unlock() {
  if (!held_) return;
  held_ = false;
  --t_depth;
  const std::int64_t released = held_since_ns_ != 0 ? now_ns() : 0;
  engine_mutex().unlock();
  if (held_since_ns_ != 0) {
    site_table().add(file_, line_, function_, wait_ns_, static_cast<std::uint64_t>(released - held_since_ns_));
  }
}

}  // namespace morvent::base::engine
