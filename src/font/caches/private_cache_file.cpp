#include "font/caches/private_cache_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "model/vel_logger.h"

namespace morvent::base {
namespace {

constexpr char kCacheFolderName[] = "morvent";
constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kOthersMayWrite = S_IWGRP | S_IWOTH;

std::string parent_folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

// A real folder (not a link) of this user that no one else may write into.
bool private_folder(const std::string& folder) {
  struct stat status {};
  return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::geteuid() && (status.st_mode & kOthersMayWrite) == 0;
}

bool make_folder(const std::string& folder) {
  return ::mkdir(folder.c_str(), kPrivateFolderMode) == 0 || errno == EEXIST;
}

// The cache folder, created owner-only with its parent when missing.
bool prepare_private_folder(const std::string& folder) {
  const std::string parent = parent_folder(folder);
  if (parent.empty() || !make_folder(parent) || !make_folder(folder)) return false;
  return private_folder(folder);
}

std::optional<std::string> read_bounded_file(int fd, std::size_t max_bytes) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
      (status.st_mode & kOthersMayWrite) != 0 || static_cast<uint64_t>(status.st_size) > max_bytes) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    done += static_cast<std::size_t>(n);
  }
  // A file that grew while it was read is not the one measured.
  char extra = 0;
  if (::read(fd, &extra, 1) != 0) return std::nullopt;
  return bytes;
}

bool write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string user_cache_folder() {
  const char* cache_home = std::getenv("XDG_CACHE_HOME");
  if (cache_home && cache_home[0] == '/') return cache_home;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache";
  return {};
}

}  // namespace

std::string PrivateCacheFile::path(const std::string& name) {
  const std::string cache_folder = user_cache_folder();
  if (cache_folder.empty()) return {};
  return cache_folder + "/" + kCacheFolderName + "/" + name;
}

std::optional<std::string> PrivateCacheFile::read(const std::string& path, std::size_t max_bytes) {
  if (!private_folder(parent_folder(path))) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes = read_bounded_file(fd, max_bytes);
  ::close(fd);
  return bytes;
}

bool PrivateCacheFile::write(const std::string& path, const std::string& bytes) {
  const std::string folder = parent_folder(path);
  if (!prepare_private_folder(folder)) {
    log_format(kLogInfo, "Font cache not written: no private cache folder at {}", folder);
    return false;
  }
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());  // created 0600
  if (fd < 0) {
    log_format(kLogInfo, "Font cache not written: {}: {}", folder, std::strerror(errno));
    return false;
  }
  const bool written = write_all(fd, bytes);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    log_format(kLogInfo, "Font cache not written: writing {} failed", path);
    return false;
  }
  return true;
}

}  // namespace morvent::base
