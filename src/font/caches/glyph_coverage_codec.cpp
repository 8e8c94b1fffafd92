#include "font/caches/glyph_coverage_codec.h"

#include <map>

#include "font/caches/cache_file_codec.h"

namespace morvent::base {
namespace {

constexpr std::string_view kMagic = "morvent glyph coverage\n";
constexpr uint32_t kFormatVersion = 2;  // 1: ranges written per face
constexpr std::size_t kRangeBytes = 8;
// The answers as 64-bit words, the first answer in the first word's lowest bit.
constexpr std::size_t kSymbolAreaWords = FaceCoverage::kSymbolAreaAnswers / 64;
constexpr std::size_t kSymbolAreaBytes = kSymbolAreaWords * 8;
constexpr FaceCoverage::SymbolAreaAnswers kLowWord(~uint64_t{0});
// Path length, size, modification time and face index, the index of its ranges; a list of
// ranges has its count.
constexpr std::size_t kFixedFaceBytes = 4 + 8 + 8 + 4 + 4 + 4;

void write_ranges(CacheFileWriter& out, const FaceCoverage::Ranges& ranges) {
  out.u32(static_cast<uint32_t>(ranges.size()));
  for (const auto& [first, last] : ranges) {
    out.u32(first);
    out.u32(last);
  }
}

void write_face(CacheFileWriter& out, const StoredFaceCoverage& face, uint32_t ranges_index) {
  out.text(face.file.path);
  out.i64(face.file.size);
  out.i64(face.file.modified_ns);
  out.i32(face.face_index);
  out.u32(ranges_index);
  const FaceCoverage::SymbolAreaAnswers& answers = face.coverage->symbol_area();
  for (std::size_t word = 0; word < kSymbolAreaWords; ++word) {
    out.u64(((answers >> (64 * word)) & kLowWord).to_ullong());
  }
}

uint32_t little_endian_u32(const char* bytes) {
  const auto byte = [bytes](int i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])); };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// Ranges as a reading makes them: each non-empty and after the one before, with a gap. Nothing
// is allocated before the bytes of every range are known to be there.
FaceCoverage::Ranges read_ranges(CacheFileReader& in) {
  const uint32_t count = in.u32();
  const std::string_view block = in.bytes(std::size_t{count} * kRangeBytes);
  if (!in.ok()) return {};
  FaceCoverage::Ranges ranges(count);
  uint64_t after_previous = 0;  // the lowest code point the next range may start at
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    auto& [first, last] = ranges[i];
    first = little_endian_u32(block.data() + i * kRangeBytes);
    last = little_endian_u32(block.data() + i * kRangeBytes + 4);
    if (first < after_previous || first > last) {
      in.fail();
      return {};
    }
    after_previous = uint64_t{last} + 2;
  }
  return ranges;
}

FaceCoverage::SymbolAreaAnswers read_symbol_area(CacheFileReader& in) {
  FaceCoverage::SymbolAreaAnswers answers;
  for (std::size_t word = 0; word < kSymbolAreaWords; ++word) {
    answers |= FaceCoverage::SymbolAreaAnswers(in.u64()) << (64 * word);
  }
  return answers;
}

using SharedRanges = std::shared_ptr<const FaceCoverage::Ranges>;

StoredFaceCoverage read_face(CacheFileReader& in, const std::vector<SharedRanges>& range_lists) {
  StoredFaceCoverage face;
  face.file.path = in.text();
  face.file.size = in.i64();
  face.file.modified_ns = in.i64();
  face.face_index = in.i32();
  if (face.file.path.empty() || face.face_index < 0) in.fail();
  const uint32_t ranges_index = in.u32();
  const FaceCoverage::SymbolAreaAnswers answers = read_symbol_area(in);
  if (!in.ok() || ranges_index >= range_lists.size()) {
    in.fail();
    return face;
  }
  face.coverage = std::make_shared<const FaceCoverage>(range_lists[ranges_index], answers);
  return face;
}

}  // namespace

std::string GlyphCoverageCodec::encode(const std::vector<StoredFaceCoverage>& faces) {
  // Faces of one collection, and like families, often share their character map: each list of
  // ranges is written once.
  std::map<FaceCoverage::Ranges, uint32_t> range_lists;
  std::vector<const FaceCoverage::Ranges*> in_order;
  std::vector<uint32_t> face_lists;
  face_lists.reserve(faces.size());
  for (const StoredFaceCoverage& face : faces) {
    const auto [it, added] = range_lists.emplace(face.coverage->ranges(), static_cast<uint32_t>(in_order.size()));
    if (added) in_order.push_back(&it->first);
    face_lists.push_back(it->second);
  }
  CacheFileWriter out;
  out.u32(static_cast<uint32_t>(in_order.size()));
  for (const FaceCoverage::Ranges* ranges : in_order) write_ranges(out, *ranges);
  out.u32(static_cast<uint32_t>(faces.size()));
  for (std::size_t i = 0; i < faces.size(); ++i) write_face(out, faces[i], face_lists[i]);
  return framed_cache_bytes(kMagic, kFormatVersion, out.take());
}

std::optional<std::vector<StoredFaceCoverage>> GlyphCoverageCodec::decode(std::string_view bytes) {
  const std::optional<std::string_view> payload = cache_payload(kMagic, kFormatVersion, bytes, kMaxBytes);
  if (!payload) return std::nullopt;
  CacheFileReader in(*payload);
  std::vector<SharedRanges> range_lists(in.count(kMaxFaces));
  for (SharedRanges& ranges : range_lists) {
    ranges = std::make_shared<const FaceCoverage::Ranges>(read_ranges(in));
    if (!in.ok()) return std::nullopt;
  }
  std::vector<StoredFaceCoverage> faces(in.count(kMaxFaces));
  for (StoredFaceCoverage& face : faces) {
    face = read_face(in, range_lists);
    if (!in.ok()) return std::nullopt;
  }
  if (!in.ok() || !in.at_end()) return std::nullopt;
  return faces;
}

std::size_t GlyphCoverageCodec::face_bytes(const StoredFaceCoverage& face) {
  return kFixedFaceBytes + face.file.path.size() + face.coverage->ranges().size() * kRangeBytes + kSymbolAreaBytes;
}

}  // namespace morvent::base
