#include "pdf/engine/engine_face_cache.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "font/private_cache_file.h"

namespace morvent::base::engine {
namespace {

constexpr std::string_view kMagic = "morvent-engine-faces 1\n";
constexpr std::size_t kMaxBytes = 16u << 20;

class Writer {
 public:
  void number(uint64_t value) { bytes_.append(reinterpret_cast<const char*>(&value), sizeof value); }
  void text(const std::string& value) {
    number(value.size());
    bytes_ += value;
  }
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}
  bool number(uint64_t& value) {
    if (rest_.size() < sizeof value) return false;
    std::memcpy(&value, rest_.data(), sizeof value);
    rest_.remove_prefix(sizeof value);
    return true;
  }
  template <typename Int>
  bool number_as(Int& value) {
    uint64_t wide = 0;
    if (!number(wide)) return false;
    value = static_cast<Int>(wide);
    return true;
  }
  // A count of records, each taking at least one number: never more than the bytes left hold.
  bool count(uint64_t& value) { return number(value) && value <= rest_.size() / sizeof(uint64_t); }
  bool text(std::string& value) {
    uint64_t size = 0;
    if (!number(size) || size > rest_.size()) return false;
    value.assign(rest_.substr(0, size));
    rest_.remove_prefix(size);
    return true;
  }
  bool done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

void write_entries(Writer& out, const std::vector<FontSourceEntry>& entries) {
  out.number(entries.size());
  for (const FontSourceEntry& entry : entries) {
    out.text(entry.path);
    out.number(static_cast<uint64_t>(entry.size));
    out.number(static_cast<uint64_t>(entry.modified_ns));
  }
}

bool read_entries(Reader& in, std::vector<FontSourceEntry>& entries) {
  uint64_t count = 0;
  if (!in.count(count)) return false;
  entries.resize(count);
  for (FontSourceEntry& entry : entries) {
    if (!in.text(entry.path) || !in.number_as(entry.size) || !in.number_as(entry.modified_ns)) {
      return false;
    }
  }
  return true;
}

bool current(const StoredEngineFaces& stored, const std::vector<std::string>& roots) {
  return stored.roots == roots && stored.stamp.folders == FontSourceStamps::folders(roots) &&
         FontSourceStamps::unchanged(stored.stamp.files);
}

}  // namespace

std::string EngineFaceCache::default_path() { return PrivateCacheFile::path("engine-faces"); }

std::string EngineFaceCache::encode(const StoredEngineFaces& stored) {
  Writer out;
  out.number(stored.roots.size());
  for (const std::string& root : stored.roots) out.text(root);
  write_entries(out, stored.stamp.folders);
  write_entries(out, stored.stamp.files);
  out.number(stored.faces.size());
  for (const EngineFace& face : stored.faces) {
    out.text(face.name);
    out.text(face.path);
    out.number(face.offset);
    out.number(face.file_size);
    out.number(face.code_pages);
    out.number(face.styles);
  }
  return std::string(kMagic) + out.take();
}

std::optional<StoredEngineFaces> EngineFaceCache::decode(const std::string& bytes) {
  if (!std::string_view(bytes).starts_with(kMagic)) return std::nullopt;
  Reader in(std::string_view(bytes).substr(kMagic.size()));
  StoredEngineFaces stored;
  uint64_t count = 0;
  if (!in.count(count)) return std::nullopt;
  stored.roots.resize(count);
  for (std::string& root : stored.roots) {
    if (!in.text(root)) return std::nullopt;
  }
  if (!read_entries(in, stored.stamp.folders) || !read_entries(in, stored.stamp.files) ||
      !in.count(count)) {
    return std::nullopt;
  }
  stored.faces.resize(count);
  for (EngineFace& face : stored.faces) {
    if (!in.text(face.name) || !in.text(face.path) || !in.number_as(face.offset) ||
        !in.number_as(face.file_size) || !in.number_as(face.code_pages) ||
        !in.number_as(face.styles)) {
      return std::nullopt;
    }
  }
  if (!in.done()) return std::nullopt;
  return stored;
}

std::vector<EngineFace> EngineFaceCache::load(const std::vector<std::string>& roots,
                                              const std::string& cache_path) {
  if (!cache_path.empty()) {
    if (const std::optional<std::string> bytes = PrivateCacheFile::read(cache_path, kMaxBytes)) {
      if (std::optional<StoredEngineFaces> stored = decode(*bytes); stored && current(*stored, roots)) {
        return std::move(stored->faces);
      }
    }
  }
  // The folders are stamped before the scan, so a change during the scan makes the list stale.
  StoredEngineFaces scanned{roots, {FontSourceStamps::folders(roots), {}}, {}};
  EngineFaceList list = scan_engine_faces(roots);
  scanned.stamp.files = FontSourceStamps::files(list.files);
  scanned.faces = std::move(list.faces);
  if (!cache_path.empty()) PrivateCacheFile::write(cache_path, encode(scanned));
  return std::move(scanned.faces);
}

}  // namespace morvent::base::engine
