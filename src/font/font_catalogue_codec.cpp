/*
 * Converts font catalogues and font folder records to byte strings and back. Encoding serialises
 * the fields with Writer and puts a frame of magic text, version, size and CRC-32 in front;
 * decoding checks that frame first and only then parses the payload with Reader. The payload
 * carries no field names or tags, so each write function and its read counterpart must list the
 * same fields in the same order and width. A decoder returns either a complete record or nullopt.
 */
#include "font/font_catalogue_codec.h"

#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace morvent::base {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::FontLanguage;

// The two magic texts differ so that a folders file handed to decode(), or a catalogue handed to
// decode_folders(), is refused at its first bytes.
constexpr std::string_view kCatalogueMagic = "morvent font catalogue\n";
constexpr std::string_view kFoldersMagic = "morvent font folders\n";
// Any other version is refused, with no conversion of older data. Raise it whenever a field, its
// order or its width changes, or when the numbers behind FaceFlag or FontLanguage do, since those
// are stored as they are.
constexpr uint32_t kFormatVersion = 1;
// After the magic text: version (4 bytes), payload size (8) and CRC-32 (4).
constexpr std::size_t kFrameFieldBytes = 4 + 8 + 4;
// Longer names or paths are not written by a scan.
constexpr uint32_t kMaxStringBytes = 16384;
// Longest lists read: far beyond any installed font set, and what a hostile file can make the
// reader allocate.
constexpr uint32_t kMaxSourceEntries = 200000;
constexpr uint32_t kMaxFaces = 65536;
constexpr uint32_t kMaxEnvironmentValues = 64;

// These bits are part of the stored format, so moving one changes the meaning of files already
// written. read_face() ignores the three unused high bits.
enum FaceFlag : uint8_t {
  kBold = 1u << 0,
  kItalic = 1u << 1,
  kSymbol = 1u << 2,
  kTrueType = 1u << 3,
  kFixedPitch = 1u << 4,
};

uint32_t payload_crc(std::string_view payload) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most 4 GiB per call; the payload is bounded far below that.
  return static_cast<uint32_t>(
      crc32(crc, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size())));
}

// Appends fields to one growing string, low byte first on every host. Signed and floating-point
// values go through the unsigned type of the same width, which keeps their exact bits.
class Writer {
 public:
  void u8(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void u16(uint16_t value) { little_endian(value, 2); }
  void u32(uint32_t value) { little_endian(value, 4); }
  void u64(uint64_t value) { little_endian(value, 8); }
  void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
  void i64(int64_t value) { u64(static_cast<uint64_t>(value)); }
  void f32(float value) { u32(std::bit_cast<uint32_t>(value)); }
  // A 4-byte length and then the raw bytes, with no terminator: "Arial" takes 4 + 5 = 9 bytes.
  void text(const std::string& value) {
    u32(static_cast<uint32_t>(value.size()));
    bytes_ += value;
  }
  // Moves the buffer out, so this has to be the last call on a Writer.
  std::string take() { return std::move(bytes_); }

 private:
  void little_endian(uint64_t value, int count) {
    // For example, u16(400) is 0x0190 and is stored as 0x90, 0x01.
    for (int i = 0; i < count; ++i) u8(static_cast<uint8_t>(value >> (8 * i)));
  }
  std::string bytes_;
};

// Reads from a bounded buffer; any read past its end or of an out-of-range value fails the
// reader, and every later read gives zeros.
class Reader {
 public:
  // Keeps only a view, so the bytes must outlive the reader.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool at_end() const { return position_ == bytes_.size(); }
  // Can't wrap below zero, because position_ advances only after a check that enough bytes are
  // left.
  std::size_t remaining() const { return bytes_.size() - position_; }
  void fail() { ok_ = false; }

  uint8_t u8() { return static_cast<uint8_t>(little_endian(1)); }
  uint16_t u16() { return static_cast<uint16_t>(little_endian(2)); }
  uint32_t u32() { return static_cast<uint32_t>(little_endian(4)); }
  uint64_t u64() { return little_endian(8); }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  int64_t i64() { return static_cast<int64_t>(u64()); }
  float f32() {
    const float value = std::bit_cast<float>(u32());
    // NaN and infinity are refused here, so every float in a decoded record is finite.
    if (!std::isfinite(value)) fail();
    return ok_ ? value : 0.0f;
  }
  std::string text() {
    const uint32_t size = u32();
    // The length comes from the file and is checked against the limit and the bytes left before
    // anything is copied. A length of 100 with 20 bytes left fails the reader.
    if (!ok_ || size > kMaxStringBytes || size > remaining()) {
      fail();
      return {};
    }
    std::string value(bytes_.substr(position_, size));
    position_ += size;
    return value;
  }
  // A list length of at most `limit`.
  uint32_t count(uint32_t limit) {
    // Bounds the length before a caller sizes a vector by it. After a failure the result is 0, so
    // the caller's list is empty and its loop doesn't run.
    const uint32_t value = u32();
    if (ok_ && value > limit) fail();
    return ok_ ? value : 0;
  }

 private:
  uint64_t little_endian(int count) {
    if (!ok_ || remaining() < static_cast<std::size_t>(count)) {
      fail();
      return 0;
    }
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
      // The inner cast to uint8_t matters where char is signed: a byte such as 0x90 would
      // otherwise widen to a negative number and set all the higher bits.
      value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[position_ + i])) << (8 * i);
    }
    position_ += static_cast<std::size_t>(count);
    return value;
  }
  std::string_view bytes_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

void write_entries(Writer& out, const std::vector<FontSourceEntry>& entries) {
  out.u32(static_cast<uint32_t>(entries.size()));
  for (const FontSourceEntry& entry : entries) {
    out.text(entry.path);
    out.i64(entry.size);
    out.i64(entry.modified_ns);
  }
}

// Doesn't report failure itself. After a bad field the remaining entries are filled with empty
// strings and zeros, and the caller must test ok() before using them.
std::vector<FontSourceEntry> read_entries(Reader& in) {
  std::vector<FontSourceEntry> entries(in.count(kMaxSourceEntries));
  for (FontSourceEntry& entry : entries) {
    entry.path = in.text();
    entry.size = in.i64();
    entry.modified_ns = in.i64();
  }
  return entries;
}

uint8_t face_flags(const FontInfo& face) {
  return static_cast<uint8_t>((face.bold ? kBold : 0) | (face.italic ? kItalic : 0) |
                              (face.symbol ? kSymbol : 0) | (face.truetype ? kTrueType : 0) |
                              (face.fixed_pitch ? kFixedPitch : 0));
}

// Mirrors read_face() field by field; a change to one needs the same change in the other.
void write_face(Writer& out, const CataloguedFace& entry) {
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
  out.i32(static_cast<int32_t>(face.language));
  out.u16(face.weight_class);
  out.u16(face.width_class);
  out.u16(face.units_per_em);
  // No element count is written for these three lists. The reader fills as many elements as a new
  // FontInfo holds, so changing their lengths changes the format.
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

FontLanguage read_language(Reader& in) {
  const int32_t value = in.i32();
  // The number is checked before the cast, so no value outside this range becomes a FontLanguage.
  // A language added outside these two bounds would be refused until they are adjusted.
  if (value < static_cast<int32_t>(FontLanguage::kSimplifiedChinese) ||
      value > static_cast<int32_t>(FontLanguage::kSymbol)) {
    in.fail();
    return FontLanguage::kLatin;
  }
  return static_cast<FontLanguage>(value);
}

void read_face(Reader& in, CataloguedFace& entry) {
  FontInfo& face = entry.face;
  face.family = in.text();
  face.normalized_family = in.text();
  face.postscript_name = in.text();
  face.path = in.text();
  face.face_index = in.i32();
  // The index is stored signed, so a negative value can be read and has to be refused explicitly.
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
  if (header.units_per_em <= 0) in.fail();
  header.hhea_ascent_72 = in.f32();
  header.hhea_descent_72 = in.f32();
  header.hhea_line_gap_72 = in.f32();
  header.win_ascent_72 = in.f32();
  header.win_descent_72 = in.f32();
}

std::string encode_payload(const StoredCatalogue& catalogue) {
  Writer out;
  write_entries(out, catalogue.stamp.folders);
  write_entries(out, catalogue.stamp.files);
  out.u32(static_cast<uint32_t>(catalogue.faces.size()));
  for (const CataloguedFace& face : catalogue.faces) write_face(out, face);
  return out.take();
}

std::optional<StoredCatalogue> decode_payload(std::string_view payload) {
  Reader in(payload);
  StoredCatalogue catalogue;
  catalogue.stamp.folders = read_entries(in);
  catalogue.stamp.files = read_entries(in);
  catalogue.faces.resize(in.count(kMaxFaces));
  for (CataloguedFace& face : catalogue.faces) {
    read_face(in, face);
    // Stops at the first bad face instead of going through up to kMaxFaces entries with a failed
    // reader.
    if (!in.ok()) return std::nullopt;
  }
  // Bytes left over after the last face mean the payload doesn't have the expected layout, so
  // they're refused as well.
  if (!in.ok() || !in.at_end()) return std::nullopt;
  return catalogue;
}

std::string encode_folders_payload(const StoredFontFolders& stored) {
  Writer out;
  out.u32(static_cast<uint32_t>(stored.folders.size()));
  for (const std::string& folder : stored.folders) out.text(folder);
  write_entries(out, stored.configuration);
  out.u32(static_cast<uint32_t>(stored.environment.size()));
  for (const std::string& value : stored.environment) out.text(value);
  return out.take();
}

std::optional<StoredFontFolders> decode_folders_payload(std::string_view payload) {
  Reader in(payload);
  StoredFontFolders stored;
  stored.folders.resize(in.count(kMaxSourceEntries));
  for (std::string& folder : stored.folders) folder = in.text();
  stored.configuration = read_entries(in);
  stored.environment.resize(in.count(kMaxEnvironmentValues));
  for (std::string& value : stored.environment) value = in.text();
  // The loops above don't check for errors. One test is enough here because a failed reader stays
  // failed, and nothing has been handed out yet.
  if (!in.ok() || !in.at_end()) return std::nullopt;
  return stored;
}

// Size and CRC cover the payload alone. A catalogue frame starts with 23 magic bytes and 16 bytes
// of fields, so its payload begins at offset 39.
std::string framed(std::string_view magic, const std::string& payload) {
  Writer header;
  for (char c : magic) header.u8(static_cast<uint8_t>(c));
  header.u32(kFormatVersion);
  header.u64(payload.size());
  header.u32(payload_crc(payload));
  return header.take() + payload;
}

// The payload of one whole, intact frame with `magic`.
std::optional<std::string_view> unframed(std::string_view magic, std::string_view bytes) {
  const std::size_t header_bytes = magic.size() + kFrameFieldBytes;
  // The lower bound guarantees that the magic and all the fixed fields are present for the code
  // below. The upper bound also keeps the payload size within the narrower type that payload_crc()
  // casts to.
  if (bytes.size() < header_bytes || bytes.size() > FontCatalogueCodec::kMaxBytes) return std::nullopt;
  if (bytes.substr(0, magic.size()) != magic) return std::nullopt;
  // This view holds exactly the 16 bytes that the three reads below consume, so they can't run
  // short and ok() needn't be tested.
  Reader header(bytes.substr(magic.size(), kFrameFieldBytes));
  const uint32_t version = header.u32();
  const uint64_t payload_size = header.u64();
  const uint32_t crc = header.u32();
  const std::string_view payload = bytes.substr(header_bytes);
  // The size must match exactly, which catches both cut-off files and files with extra bytes. The
  // checksum comes last, so it's computed only when the cheaper tests pass.
  if (version != kFormatVersion || payload_size != payload.size() || crc != payload_crc(payload)) {
    return std::nullopt;
  }
  // Still a view into the caller's bytes, valid only as long as they are.
  return payload;
}

}  // namespace

std::string FontCatalogueCodec::encode(const StoredCatalogue& catalogue) {
  return framed(kCatalogueMagic, encode_payload(catalogue));
}

std::optional<StoredCatalogue> FontCatalogueCodec::decode(std::string_view bytes) {
  const std::optional<std::string_view> payload = unframed(kCatalogueMagic, bytes);
  if (!payload) return std::nullopt;
  // Reader copies all text into strings, so the returned catalogue doesn't depend on `bytes`.
  return decode_payload(*payload);
}

std::string FontCatalogueCodec::encode_folders(const StoredFontFolders& stored) {
  return framed(kFoldersMagic, encode_folders_payload(stored));
}

std::optional<StoredFontFolders> FontCatalogueCodec::decode_folders(std::string_view bytes) {
  const std::optional<std::string_view> payload = unframed(kFoldersMagic, bytes);
  if (!payload) return std::nullopt;
  return decode_folders_payload(*payload);
}

}  // namespace morvent::base
