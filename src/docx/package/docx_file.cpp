/*
 * Saves a package as a zip archive so that the target path changes only on success. An exclusively
 * created temporary file in the target's folder receives the entries, the archive is closed, and a
 * rename then puts it in place. A failure along the way is carried in one flag, and the temporary
 * file is then removed at the end.
 */
#include "docx/package/docx_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "model/vel_logger.h"
#include "model/zip_writer.h"

namespace razizov::opc {

namespace {

constexpr int kTempNameAttempts = 64;
// The zip writer deflates entries at this level.
constexpr int kZipWriterLevel = 6;

// Creates an unused hidden file in the folder of `path` exclusively (a short name, whatever
// the length of the output's own); returns its name, or empty on failure.
std::string create_temp_beside(const std::string& path) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  // A bare file name has an empty parent, so the candidate lands in the current directory.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  char name[40];
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    std::snprintf(name, sizeof name, ".docx-%016llx.tmp", static_cast<unsigned long long>(random()));
    const std::string candidate = (folder / name).string();
    // O_EXCL makes the call fail if the name exists, so no file is taken over. Mode 0666 leaves
    // the permissions to the umask, and the finished document keeps them through the rename.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return candidate;
    }
    // Only a name collision is worth another attempt; a missing folder or a denied write would
    // fail again.
    if (errno != EEXIST) break;
  }
  morvent::log_format(morvent::kLogError, "docx: cannot create a file beside {}: {}", path,
                      std::strerror(errno));
  return {};
}

// Failure is sticky: after one failed entry the rest are skipped, so callers can test ok() once at
// the end.
class EntryWriter {
 public:
  explicit EntryWriter(morvent::utils::ZipWriter& zip) : zip_(zip) {}

  // Writes one entry unless an earlier one failed; returns whether this one succeeded.
  bool write(const std::string& name, const void* data, std::size_t size) {
    if (!ok_) return false;
    ok_ = zip_.write_entry(name, data, size);
    if (!ok_) morvent::log_format(morvent::kLogError, "docx: cannot write entry {}", name);
    return ok_;
  }
  bool write(const std::string& name, const std::string& text) {
    return write(name, text.data(), text.size());
  }
  bool ok() const { return ok_; }

 private:
  morvent::utils::ZipWriter& zip_;
  bool ok_ = true;
};

bool write_entries(const Package& package, morvent::utils::ZipWriter& zip) {
  EntryWriter entries(zip);
  if (entries.write("[Content_Types].xml", package.buildContentTypesXml())) {
    entries.write("_rels/.rels", package.buildRootRelsXml());
  }
  for (const Part& part : package.parts) {
    if (!entries.write(part.name, part.data.data(), part.data.size())) break;
    if (const auto rels = package.buildPartRelsXml(part.name)) {
      entries.write(relationship_part_name(part.name), *rels);
    }
  }
  return entries.ok();
}

}  // namespace

bool writeToDocx(const Package& package, const std::string& path, int level) {
  level = std::clamp(level, 0, 9);
  if (level != kZipWriterLevel) {
    morvent::log_format(morvent::kLogDebug, "docx: level {} written at level {}", level,
                        kZipWriterLevel);
  }
  const std::string temp = create_temp_beside(path);
  if (temp.empty()) return false;
  morvent::utils::ZipWriter zip;
  bool ok = zip.open(temp);
  if (ok) ok = write_entries(package, zip);
  // Closes even after a failed entry, and before the rename, because closing can itself fail and
  // decides whether the archive is complete.
  if (zip.is_open()) ok = zip.close() && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    morvent::log_format(morvent::kLogError, "docx: cannot move the package to {}: {}", path,
                        std::strerror(errno));
    ok = false;
  }
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace razizov::opc
