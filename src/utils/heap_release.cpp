#include "utils/heap_release.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstddef>
#include <optional>
#include <system_error>

namespace morvent::utils {
namespace {

std::atomic<int> g_running_conversions{0};

// Less free heap than this gives back too little to lower a peak, and the pages returned are
// faulted in again as the package is written.
constexpr std::size_t kMinFreeHeapToTrim = std::size_t{32} << 20;

// Below this resident size the process is far from a peak that matters, and the pages given
// back would mostly be faulted in again by the package and the next document: in a process
// converting one document after another that refaulting costs more than the trim itself.
constexpr std::size_t kMinResidentToTrim = std::size_t{224} << 20;

// The process's resident size from /proc/self/statm (its second field, in pages); none when it
// cannot be read.
std::optional<std::size_t> resident_bytes() {
  const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char text[128];
  const ssize_t size = ::read(fd, text, sizeof text);
  ::close(fd);
  if (size <= 0) return std::nullopt;
  const char* const end = text + size;
  const char* const gap = std::find(static_cast<const char*>(text), end, ' ');
  std::size_t pages = 0;
  if (gap == end || std::from_chars(gap + 1, end, pages).ec != std::errc{}) return std::nullopt;
  const long page_size = ::sysconf(_SC_PAGESIZE);
  if (page_size <= 0) return std::nullopt;
  return pages * static_cast<std::size_t>(page_size);
}

}  // namespace

ScopedRunningConversion::ScopedRunningConversion() { g_running_conversions.fetch_add(1); }

ScopedRunningConversion::~ScopedRunningConversion() { g_running_conversions.fetch_sub(1); }

void return_free_heap_pages() {
  if (g_running_conversions.load() > 1) return;
  if (resident_bytes().value_or(kMinResidentToTrim) < kMinResidentToTrim) return;
  if (mallinfo2().fordblks < kMinFreeHeapToTrim) return;
  malloc_trim(0);
}

}  // namespace morvent::utils
