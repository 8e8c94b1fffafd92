#include "pdf/engine/engine_face_cache.h"

#include <cstdint>
#include <string_view>

#include "font/caches/cache_file_codec.h"
#include "font/caches/private_cache_file.h"

namespace morvent::base::engine {
namespace {

constexpr std::string_view kMagic = "morvent engine faces\n";
constexpr uint32_t kFormatVersion = 1;
constexpr std::size_t kMaxBytes = 16u << 20;
// Longest lists read: far beyond any installed font set, and what a hostile file can make the
// reader allocate.
constexpr uint32_t kMaxRoots = 4096;
constexpr uint32_t kMaxFaces = 65536;

bool current(const StoredEngineFaces& stored, const std::vector<std::string>& roots) {
  return stored.roots == roots && stored.stamp.folders == FontSourceStamps::folders(roots) &&
         FontSourceStamps::unchanged(stored.stamp.files);
}

}  // namespace

std::string EngineFaceCache::default_path() { return PrivateCacheFile::path("engine-faces"); }

std::string EngineFaceCache::encode(const StoredEngineFaces& stored) {
  CacheFileWriter out;
  out.u32(static_cast<uint32_t>(stored.roots.size()));
  for (const std::string& root : stored.roots) out.text(root);
  write_source_entries(out, stored.stamp.folders);
  write_source_entries(out, stored.stamp.files);
  out.u32(static_cast<uint32_t>(stored.faces.size()));
  for (const EngineFace& face : stored.faces) {
    out.text(face.name);
    out.text(face.path);
    out.u32(face.offset);
    out.u32(face.file_size);
    out.u32(face.code_pages);
    out.u32(face.styles);
  }
  return framed_cache_bytes(kMagic, kFormatVersion, out.take());
}

std::optional<StoredEngineFaces> EngineFaceCache::decode(const std::string& bytes) {
  const std::optional<std::string_view> payload = cache_payload(kMagic, kFormatVersion, bytes, kMaxBytes);
  if (!payload) return std::nullopt;
  CacheFileReader in(*payload);
  StoredEngineFaces stored;
  stored.roots.resize(in.count(kMaxRoots));
  for (std::string& root : stored.roots) root = in.text();
  stored.stamp.folders = read_source_entries(in);
  stored.stamp.files = read_source_entries(in);
  stored.faces.resize(in.count(kMaxFaces));
  for (EngineFace& face : stored.faces) {
    face.name = in.text();
    face.path = in.text();
    face.offset = in.u32();
    face.file_size = in.u32();
    face.code_pages = in.u32();
    face.styles = in.u32();
  }
  if (!in.ok() || !in.at_end()) return std::nullopt;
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
  // A list this format cannot read back (a name longer than it holds) is not written, so the
  // next process does not read it and scan again to no end.
  if (const std::string bytes = encode(scanned); !cache_path.empty() && decode(bytes)) {
    PrivateCacheFile::write(cache_path, bytes);
  }
  return std::move(scanned.faces);
}

}  // namespace morvent::base::engine
