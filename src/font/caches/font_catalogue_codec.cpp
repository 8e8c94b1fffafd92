/*
 * Turns a font catalogue or a font folder list into the bytes of a cache file and back. Encoding
 * writes the fields into a payload and then frames it; decoding checks the frame before it parses
 * the payload. The write and read functions form pairs that must handle the same fields in the
 * same order and widths, since nothing in the payload tells one field from the next. Decoding
 * gives a complete record or nullopt, not a part of one.
 */
#include "font/caches/font_catalogue_codec.h"

#include <cstdint>

#include "font/caches/cache_file_codec.h"

namespace morvent::base {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::FontLanguage;

constexpr std::string_view kCatalogueMagic = "morvent font catalogue\n";
constexpr std::string_view kFoldersMagic = "morvent font folders\n";
// Shared by both formats and compared for equality, so raising it makes files stored under the old
// number count as foreign. A change to the fields, their order or their meaning needs that.
constexpr uint32_t kFormatVersion = 1;
// Longest lists read: far beyond any installed font set, and what a hostile file can make the
// reader allocate.
constexpr uint32_t kMaxFaces = 65536;
constexpr uint32_t kMaxEnvironmentValues = 64;

// Bits of the one byte that face_flags writes and read_face tests, so they are part of the file
// format. A face that is bold and TrueType gives 1 + 8 = 9.
enum FaceFlag : uint8_t {
  kBold = 1u << 0,
  kItalic = 1u << 1,
  kSymbol = 1u << 2,
  kTrueType = 1u << 3,
  kFixedPitch = 1u << 4,
};

uint8_t face_flags(const FontInfo& face) {
  return static_cast<uint8_t>((face.bold ? kBold : 0) | (face.italic ? kItalic : 0) |
                              (face.symbol ? kSymbol : 0) | (face.truetype ? kTrueType : 0) |
                              (face.fixed_pitch ? kFixedPitch : 0));
}

void write_face(CacheFileWriter& out, const CataloguedFace& entry) {
  const FontInfo& face = entry.face;
  out.text(face.family);
  out.text(face.normalized_family);
  out.text(face.postscript_name);
  out.text(face.path);
  out.i32(face.face_index);
  out.u8(face_flags(face));
  out.u32(face.first_code_point);
  out.u32(face.last_code_point);
  out.f32(face.ascent_72);
  out.f32(face.descent_72);
  out.f32(face.line_gap_72);
  // Stored as the enumerator's number, so renumbering FontLanguage changes what existing files
  // mean.
  out.i32(static_cast<int32_t>(face.language));
  out.u16(face.weight_class);
  out.u16(face.width_class);
  out.u16(face.units_per_em);
  // No count is written for these three lists: the reader loops over its own members, so their
  // lengths have to be the same on both sides.
  for (uint8_t value : face.panose) out.u8(value);
  for (uint32_t value : face.unicode_ranges) out.u32(value);
  for (uint32_t value : face.codepage_ranges) out.u32(value);
  const HeaderMetrics& header = entry.header;
  out.i32(header.units_per_em);
  out.f32(header.hhea_ascent_72);
  out.f32(header.hhea_descent_72);
  out.f32(header.hhea_line_gap_72);
  out.f32(header.win_ascent_72);
  out.f32(header.win_descent_72);
}

FontLanguage read_language(CacheFileReader& in) {
  const int32_t value = in.i32();
  // Checked before the cast, so an unknown number fails the reader instead of becoming a language.
  // The test relies on kSimplifiedChinese being the lowest enumerator and kSymbol the highest.
  if (value < static_cast<int32_t>(FontLanguage::kSimplifiedChinese) ||
      value > static_cast<int32_t>(FontLanguage::kSymbol)) {
    in.fail();
    return FontLanguage::kLatin;
  }
  return static_cast<FontLanguage>(value);
}

// Does not stop at a failure: the remaining reads then give zeros or empty strings, and the caller
// must test ok() before it uses the entry.
void read_face(CacheFileReader& in, CataloguedFace& entry) {
  FontInfo& face = entry.face;
  face.family = in.text();
  face.normalized_family = in.text();
  face.postscript_name = in.text();
  face.path = in.text();
  face.face_index = in.i32();
  if (face.face_index < 0) in.fail();
  const uint8_t flags = in.u8();
  face.bold = (flags & kBold) != 0;
  face.italic = (flags & kItalic) != 0;
  face.symbol = (flags & kSymbol) != 0;
  face.truetype = (flags & kTrueType) != 0;
  face.fixed_pitch = (flags & kFixedPitch) != 0;
  face.first_code_point = in.u32();
  face.last_code_point = in.u32();
  face.ascent_72 = in.f32();
  face.descent_72 = in.f32();
  face.line_gap_72 = in.f32();
  face.language = read_language(in);
  face.weight_class = in.u16();
  face.width_class = in.u16();
  face.units_per_em = in.u16();
  for (uint8_t& value : face.panose) value = in.u8();
  for (uint32_t& value : face.unicode_ranges) value = in.u32();
  for (uint32_t& value : face.codepage_ranges) value = in.u32();
  HeaderMetrics& header = entry.header;
  header.units_per_em = in.i32();
  // Zero is refused as well as negative values, unlike face_index above, which may be 0.
  if (header.units_per_em <= 0) in.fail();
  header.hhea_ascent_72 = in.f32();
  header.hhea_descent_72 = in.f32();
  header.hhea_line_gap_72 = in.f32();
  header.win_ascent_72 = in.f32();
  header.win_descent_72 = in.f32();
}

// An empty catalogue gives three zero counts of 4 bytes each, a payload of 12 bytes.
std::string encode_payload(const StoredCatalogue& catalogue) {
  CacheFileWriter out;
  write_source_entries(out, catalogue.stamp.folders);
  write_source_entries(out, catalogue.stamp.files);
  out.u32(static_cast<uint32_t>(catalogue.faces.size()));
  for (const CataloguedFace& face : catalogue.faces) write_face(out, face);
  return out.take();
}

std::optional<StoredCatalogue> decode_payload(std::string_view payload) {
  CacheFileReader in(payload);
  StoredCatalogue catalogue;
  catalogue.stamp.folders = read_source_entries(in);
  catalogue.stamp.files = read_source_entries(in);
  // The count is 0 when the reader has failed or the number is above kMaxFaces, so nothing is
  // allocated for it and the test after the loop refuses the payload.
  catalogue.faces.resize(in.count(kMaxFaces));
  for (CataloguedFace& face : catalogue.faces) {
    read_face(in, face);
    // Tested after each face, so a large count with few bytes behind it ends at the first short
    // face.
    if (!in.ok()) return std::nullopt;
  }
  // Leftover bytes mean that the fields did not line up with this reader. The CRC cannot show
  // that, as it only tells that the bytes are the ones written.
  if (!in.ok() || !in.at_end()) return std::nullopt;
  return catalogue;
}

std::string encode_folders_payload(const StoredFontFolders& stored) {
  CacheFileWriter out;
  out.u32(static_cast<uint32_t>(stored.folders.size()));
  for (const std::string& folder : stored.folders) out.text(folder);
  write_source_entries(out, stored.configuration);
  out.u32(static_cast<uint32_t>(stored.environment.size()));
  for (const std::string& value : stored.environment) out.text(value);
  return out.take();
}

std::optional<StoredFontFolders> decode_folders_payload(std::string_view payload) {
  CacheFileReader in(payload);
  StoredFontFolders stored;
  stored.folders.resize(in.count(kMaxSourceEntries));
  // These loops need no test of their own: after a failure text() returns an empty string at once,
  // and the single check at the end drops the whole record.
  for (std::string& folder : stored.folders) folder = in.text();
  stored.configuration = read_source_entries(in);
  stored.environment.resize(in.count(kMaxEnvironmentValues));
  for (std::string& value : stored.environment) value = in.text();
  if (!in.ok() || !in.at_end()) return std::nullopt;
  return stored;
}

}  // namespace

std::string FontCatalogueCodec::encode(const StoredCatalogue& catalogue) {
  return framed_cache_bytes(kCatalogueMagic, kFormatVersion, encode_payload(catalogue));
}

std::optional<StoredCatalogue> FontCatalogueCodec::decode(std::string_view bytes) {
  const std::optional<std::string_view> payload = cache_payload(kCatalogueMagic, kFormatVersion, bytes, kMaxBytes);
  if (!payload) return std::nullopt;
  // The payload is a view into `bytes`, but the strings are copied out of it, so the catalogue may
  // outlive the buffer.
  return decode_payload(*payload);
}

std::string FontCatalogueCodec::encode_folders(const StoredFontFolders& stored) {
  return framed_cache_bytes(kFoldersMagic, kFormatVersion, encode_folders_payload(stored));
}

std::optional<StoredFontFolders> FontCatalogueCodec::decode_folders(std::string_view bytes) {
  // A catalogue's bytes are refused here because their magic text differs, even though the version
  // and the size limit are the same.
  const std::optional<std::string_view> payload = cache_payload(kFoldersMagic, kFormatVersion, bytes, kMaxBytes);
  if (!payload) return std::nullopt;
  return decode_folders_payload(*payload);
}

}  // namespace morvent::base
