/*
 * Builds zip archives with minizip, either entry by entry through ZipWriter or from a file or
 * folder tree through zip_folder. A writer goes from open through its entries to close, and
 * entry_write needs an entry that is open. A writer step that fails sets failed_ and returns
 * false, and close reports that flag, so a caller may check close alone. zip_folder opens the
 * archive first, then collects and sorts the sources, copies them one after another, and deletes
 * the archive when a step failed or the caller cancelled.
 */
#include "model/zip_writer.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "model/vel_logger.h"

namespace morvent::utils {
namespace {

constexpr int kCompressionLevel = 6;
// Whole entries from this size on are probed: a sample of this size from their middle is deflated
// fast, and when that saves under 1/kWorthwhileSavingDivisor of it, the entry is stored.
constexpr std::size_t kProbedEntrySize = 256 * 1024;
// Must not exceed kProbedEntrySize: the offset in deflating_pays is an unsigned subtraction that
// would wrap.
constexpr std::size_t kProbeSampleSize = 64 * 1024;
constexpr std::size_t kWorthwhileSavingDivisor = 32;
constexpr uLong kUtf8NameFlag = 0x800;  // general purpose bit 11: the name is UTF-8
constexpr std::size_t kReadBlockSize = 65536;

// The zeroed dosDate makes minizip take the date from tmz_date, whose months count from 0.
zip_fileinfo fixed_time_info() {
  zip_fileinfo info{};
  info.tmz_date.tm_year = 1980;  // the DOS epoch: 1980-01-01 00:00:00
  info.tmz_date.tm_mon = 0;
  info.tmz_date.tm_mday = 1;
  return info;
}

bool is_ascii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool deflating_pays(const unsigned char* data, std::size_t size) {
  if (size < kProbedEntrySize) return true;
  // For an entry of 262144 bytes the sample starts at (262144 - 65536) / 2 = 98304.
  const unsigned char* sample = data + (size - kProbeSampleSize) / 2;
  std::vector<unsigned char> packed(compressBound(kProbeSampleSize));
  uLongf packed_size = packed.size();
  // A failed probe tells nothing about the data, so the entry is deflated as usual.
  if (compress2(packed.data(), &packed_size, sample, kProbeSampleSize, Z_BEST_SPEED) != Z_OK) {
    return true;
  }
  // The limit is 65536 - 65536 / 32 = 63488: a sample packed to 63487 bytes means deflate, one of
  // 63488 means store.
  return packed_size < kProbeSampleSize - kProbeSampleSize / kWorthwhileSavingDivisor;
}

zipFile handle(void* archive) { return static_cast<zipFile>(archive); }

}  // namespace

ZipWriter::~ZipWriter() { close(); }

// Leaves `other` without an archive, so that its destructor does not finish the same handle again.
ZipWriter::ZipWriter(ZipWriter&& other) noexcept
    : archive_(std::exchange(other.archive_, nullptr)),
      entry_open_(std::exchange(other.entry_open_, false)),
      failed_(std::exchange(other.failed_, false)) {}

ZipWriter& ZipWriter::operator=(ZipWriter&& other) noexcept {
  if (this != &other) {
    // The archive held so far is finished first, or its handle would leak; the result of that
    // close is dropped.
    close();
    archive_ = std::exchange(other.archive_, nullptr);
    entry_open_ = std::exchange(other.entry_open_, false);
    failed_ = std::exchange(other.failed_, false);
  }
  return *this;
}

bool ZipWriter::fail() {
  failed_ = true;
  return false;
}

bool ZipWriter::open(const std::string& path) {
  if (archive_ != nullptr) close();
  // Cleared after the close above, so failures of the previous archive do not count against this
  // one.
  failed_ = false;
  archive_ = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (archive_ == nullptr) {
    log_format(kLogWarning, "Cannot create the zip file {}", path);
    return fail();
  }
  return true;
}

bool ZipWriter::entry_open(const std::string& name) { return open_entry(name, false); }

bool ZipWriter::write_entry(const std::string& name, const void* data, std::size_t size) {
  if (size > 0 && data == nullptr) return fail();
  const bool stored = size > 0 && !deflating_pays(static_cast<const unsigned char*>(data), size);
  // When entry_write fails the entry stays open, and the next open_entry or close ends it.
  return open_entry(name, stored) && entry_write(data, size) && entry_close();
}

bool ZipWriter::open_entry(const std::string& name, bool stored) {
  if (archive_ == nullptr || name.empty()) return fail();
  if (entry_open_ && !entry_close()) return false;
  const zip_fileinfo info = fixed_time_info();
  // ASCII names read the same with or without the flag; other names need it to be decoded as
  // UTF-8.
  const uLong flags = is_ascii(name) ? 0 : kUtf8NameFlag;
  const int method = stored ? 0 : Z_DEFLATED;  // 0: stored as it is
  const int level = stored ? Z_NO_COMPRESSION : kCompressionLevel;
  // Negative window bits give raw deflate data without the zlib header and trailer, as the zip
  // format requires.
  const int status = zipOpenNewFileInZip4_64(handle(archive_), name.c_str(), &info, nullptr, 0, nullptr, 0,
                                             nullptr, method, level, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                             Z_DEFAULT_STRATEGY, nullptr, 0, 0, flags, 0);
  if (status != ZIP_OK) {
    log_format(kLogWarning, "Cannot start the zip entry {}", name);
    return fail();
  }
  entry_open_ = true;
  return true;
}

bool ZipWriter::entry_write(const void* data, std::size_t size) {
  if (!entry_open_) return fail();
  if (size > 0 && data == nullptr) return fail();
  const auto* bytes = static_cast<const unsigned char*>(data);
  // minizip takes the length as unsigned, so a larger buffer goes in pieces; a size of 0 writes
  // nothing and succeeds.
  while (size > 0) {
    const auto chunk = static_cast<unsigned>(std::min<std::size_t>(size, UINT_MAX));
    if (zipWriteInFileInZip(handle(archive_), bytes, chunk) != ZIP_OK) return fail();
    bytes += chunk;
    size -= chunk;
  }
  return true;
}

bool ZipWriter::entry_close() {
  if (!entry_open_) return fail();
  // Cleared before the call, so that open_entry or close does not try a failed close again.
  entry_open_ = false;
  if (zipCloseFileInZip(handle(archive_)) != ZIP_OK) return fail();
  return true;
}

bool ZipWriter::close() {
  if (archive_ == nullptr) return false;
  // The result can be ignored, because a failing entry_close has already set failed_.
  if (entry_open_) entry_close();
  if (zipClose(handle(archive_), nullptr) != ZIP_OK) failed_ = true;
  archive_ = nullptr;
  // Returns the outcome and resets the flag in one step, which leaves the writer ready for another
  // open.
  return !std::exchange(failed_, false);
}

namespace {

struct ZipSource {
  std::filesystem::path file;
  std::string entry_name;
};

// The regular files to store with their entry names, sorted by name. False when `source` is
// neither a file nor a folder or the walk fails. Call it once the archive exists, so that an
// archive inside `source` is recognised and left out.
bool collect_sources(const std::filesystem::path& source, const std::filesystem::path& zip_file,
                     std::vector<ZipSource>* sources) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::is_regular_file(source, error)) {
    sources->push_back({source, source.filename().string()});
    return true;
  }
  if (!fs::is_directory(source, error)) {
    log_format(kLogWarning, "Cannot zip {}: not a file or folder", source.string());
    return false;
  }
  fs::recursive_directory_iterator walk(source, error);
  // An increment that fails ends the loop through `error`, and the partial list is then refused
  // below.
  for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    std::error_code entry_error;
    if (!walk->is_regular_file(entry_error)) continue;
    // Compares the files themselves, not the spelling of the paths, so another path to the archive
    // is recognised too.
    if (fs::equivalent(walk->path(), zip_file, entry_error)) continue;
    sources->push_back({walk->path(), walk->path().lexically_relative(source).generic_string()});
  }
  if (error) {
    log_format(kLogWarning, "Cannot list the folder {} to zip: {}", source.string(),
               error.message());
    return false;
  }
  // Directory iteration has no specified order; sorting makes the archive repeatable.
  std::sort(sources->begin(), sources->end(),
            [](const ZipSource& a, const ZipSource& b) { return a.entry_name < b.entry_name; });
  return true;
}

bool store_file(ZipWriter& writer, const ZipSource& source) {
  std::ifstream in(source.file, std::ios::binary);
  if (!in) {
    log_format(kLogWarning, "Cannot read {} for the zip file", source.file.string());
    return false;
  }
  // Started after the input has opened, so that an unreadable file leaves no empty entry.
  if (!writer.entry_open(source.entry_name)) return false;
  std::vector<char> block(kReadBlockSize);
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    // The last read fails at the end of the file but may still deliver bytes, so they are written
    // before the loop tests the stream: 100000 bytes arrive as 65536 and 34464.
    const auto count = static_cast<std::size_t>(in.gcount());
    if (count > 0 && !writer.entry_write(block.data(), count)) return false;
  }
  if (in.bad() || !in.eof()) {
    log_format(kLogWarning, "Reading {} for the zip file failed", source.file.string());
    return false;
  }
  return writer.entry_close();
}

}  // namespace

bool zip_folder(const std::filesystem::path& source, const std::filesystem::path& zip_file,
                const std::function<bool()>& cancelled) {
  ZipWriter writer;
  if (!writer.open(zip_file.string())) return false;
  std::vector<ZipSource> sources;
  bool stored = collect_sources(source, zip_file, &sources);
  bool stopped = false;
  for (std::size_t i = 0; stored && i < sources.size(); ++i) {
    // The function is tested before the call because calling an empty std::function throws.
    stopped = cancelled && cancelled();
    stored = !stopped && store_file(writer, sources[i]);
  }
  // Closed before the removal below, since closing still writes to the file.
  const bool closed = writer.close();
  if (stored && closed) return true;
  std::error_code ignored;
  std::filesystem::remove(zip_file, ignored);
  if (!stopped) log_format(kLogWarning, "Zipping {} into {} failed", source.string(), zip_file.string());
  return false;
}

}  // namespace morvent::utils
