#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace morvent::utils {

// Writes one zip archive. Entries are deflated (a whole entry whose data would not shrink is
// stored), carry a fixed DOS time stamp (1980-01-01 00:00:00) and no extra fields, so equal
// inputs give byte-identical archives. Entry names are stored as UTF-8. Move-only; an archive
// still open at destruction is finished then.
class ZipWriter {
 public:
  ZipWriter() = default;
  ~ZipWriter();
  ZipWriter(ZipWriter&& other) noexcept;
  ZipWriter& operator=(ZipWriter&& other) noexcept;
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Creates (or truncates) the archive at `path`; finishes any archive still open first.
  bool open(const std::string& path);
  // Starts a deflated entry; an entry still open is closed first.
  bool entry_open(const std::string& name);
  // Writes a whole entry: open, data, close. Large data that deflating would barely shrink
  // (already compressed pictures), judged on a sample, is stored instead.
  bool write_entry(const std::string& name, const void* data, std::size_t size);
  bool entry_write(const void* data, std::size_t size);
  bool entry_close();
  // Finishes the archive. False when any step since `open` failed.
  bool close();

  bool is_open() const { return archive_ != nullptr; }

 private:
  bool fail();
  bool open_entry(const std::string& name, bool stored);

  void* archive_ = nullptr;  // minizip's zipFile
  bool entry_open_ = false;
  bool failed_ = false;
};

// Zips `source` into a new archive `zip_file`: a folder's regular files (whole tree, names
// relative to `source`, '/' separated, in sorted order) or a single regular file named by its
// file name. Fails, logs the reason and removes the partial archive when the archive cannot be
// written or any file cannot be read in full; never stores a file it could not read.
// `cancelled`, when given, is asked before each file: true removes the partial archive and
// fails without a record.
bool zip_folder(const std::filesystem::path& source, const std::filesystem::path& zip_file,
                const std::function<bool()>& cancelled = {});

}  // namespace morvent::utils
