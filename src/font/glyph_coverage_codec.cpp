/*
 * Turns stored glyph-coverage answers into the bytes of a cache file and back. The payload is a
 * face count followed by one record per face, and the read functions take the fields in the order
 * write_face puts them, so both sides must change together. A bad value is reported through the
 * reader's fail(), and decode then gives up the whole file instead of returning some of its faces.
 */
#include "font/glyph_coverage_codec.h"

#include <algorithm>

#include "font/cache_file_codec.h"

namespace morvent::base {
namespace {

constexpr std::string_view kMagic = "morvent glyph coverage\n";
// Encoding and decoding both pass this number, so a change to the record layout needs a new one.
constexpr uint32_t kFormatVersion = 1;
constexpr std::size_t kRangeBytes = 8;
constexpr std::size_t kSymbolAreaBytes = FaceCoverage::kSymbolAreaAnswers / 8;
// Path length, size, modification time, face index, range count.
constexpr std::size_t kFixedFaceBytes = 4 + 8 + 8 + 4 + 4;

// The coverage pointer must be set, since it is followed without a check.
void write_face(CacheFileWriter& out, const StoredFaceCoverage& face) {
  out.text(face.file.path);
  out.i64(face.file.size);
  out.i64(face.file.modified_ns);
  out.i32(face.face_index);
  const FaceCoverage::Ranges& ranges = face.coverage->ranges();
  out.u32(static_cast<uint32_t>(ranges.size()));
  for (const auto& [first, last] : ranges) {
    out.u32(first);
    out.u32(last);
  }
  const FaceCoverage::SymbolAreaAnswers& answers = face.coverage->symbol_area();
  for (std::size_t byte = 0; byte < kSymbolAreaBytes; ++byte) {
    uint8_t bits = 0;
    // Lowest bit first: answer 10 becomes bit 2 of byte 1.
    for (std::size_t bit = 0; bit < 8; ++bit) bits |= answers[byte * 8 + bit] ? 1u << bit : 0u;
    out.u8(bits);
  }
}

// Ranges as a reading makes them: each non-empty and after the one before, with a gap.
FaceCoverage::Ranges read_ranges(CacheFileReader& in) {
  // The count cannot ask for more ranges than the bytes left hold.
  const std::size_t most = std::min<std::size_t>(in.remaining() / kRangeBytes, UINT32_MAX);
  FaceCoverage::Ranges ranges(in.count(static_cast<uint32_t>(most)));
  for (auto& [first, last] : ranges) {
    first = in.u32();
    last = in.u32();
  }
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    const bool empty = ranges[i].first > ranges[i].second;
    // Touching ranges are refused too: after 5..9 a range may start at 11 but not at 10. The sum
    // is 64 bits wide because a previous end of 0xFFFFFFFF would otherwise wrap to 0 and let a
    // later range through.
    const bool joins_previous = i > 0 && ranges[i].first <= uint64_t{ranges[i - 1].second} + 1;
    if (empty || joins_previous) in.fail();
  }
  return ranges;
}

FaceCoverage::SymbolAreaAnswers read_symbol_area(CacheFileReader& in) {
  FaceCoverage::SymbolAreaAnswers answers;
  for (std::size_t byte = 0; byte < kSymbolAreaBytes; ++byte) {
    const uint8_t bits = in.u8();
    for (std::size_t bit = 0; bit < 8; ++bit) answers[byte * 8 + bit] = (bits >> bit) & 1u;
  }
  return answers;
}

StoredFaceCoverage read_face(CacheFileReader& in) {
  StoredFaceCoverage face;
  face.file.path = in.text();
  face.file.size = in.i64();
  face.file.modified_ns = in.i64();
  face.face_index = in.i32();
  if (face.file.path.empty() || face.face_index < 0) in.fail();
  // Read in separate statements, as the order in which call arguments are evaluated is not fixed.
  FaceCoverage::Ranges ranges = read_ranges(in);
  const FaceCoverage::SymbolAreaAnswers answers = read_symbol_area(in);
  face.coverage = std::make_shared<const FaceCoverage>(std::move(ranges), answers);
  return face;
}

}  // namespace

std::string GlyphCoverageCodec::encode(const std::vector<StoredFaceCoverage>& faces) {
  CacheFileWriter out;
  out.u32(static_cast<uint32_t>(faces.size()));
  for (const StoredFaceCoverage& face : faces) write_face(out, face);
  return framed_cache_bytes(kMagic, kFormatVersion, out.take());
}

std::optional<std::vector<StoredFaceCoverage>> GlyphCoverageCodec::decode(std::string_view bytes) {
  const std::optional<std::string_view> payload = cache_payload(kMagic, kFormatVersion, bytes, kMaxBytes);
  if (!payload) return std::nullopt;
  CacheFileReader in(*payload);
  std::vector<StoredFaceCoverage> faces(in.count(kMaxFaces));
  for (StoredFaceCoverage& face : faces) {
    face = read_face(in);
    if (!in.ok()) return std::nullopt;
  }
  // Bytes left over after the last face also make the file unusable.
  if (!in.ok() || !in.at_end()) return std::nullopt;
  return faces;
}

// Mirrors write_face without writing: a 20-byte path and 3 ranges give 28 + 20 + 24 bytes plus the
// symbol area. The face count and the frame are not included.
std::size_t GlyphCoverageCodec::face_bytes(const StoredFaceCoverage& face) {
  return kFixedFaceBytes + face.file.path.size() + face.coverage->ranges().size() * kRangeBytes + kSymbolAreaBytes;
}

}  // namespace morvent::base
