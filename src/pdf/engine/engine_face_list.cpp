/*
 * Walks font folders and reads just enough of each font file to list its faces: the table
 * directory, the name table and the OS/2 table. scan_engine_faces runs one FaceScan over all the
 * roots, so the folders entered and the names listed are shared between them and an earlier root
 * wins a name. scan_file finds where the faces of a file start, and report_face turns each start
 * into an entry or drops it. The later lookups, find_face_table and read_face_bytes, keep nothing
 * open from the scan: they reopen the file by the path stored in the face.
 */
#include "pdf/engine/engine_face_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <set>
#include <unordered_set>
#include <utility>

#include "font/sfnt/name_table.h"

namespace morvent::base::engine {
namespace {

constexpr uint32_t kNameTag = 0x6e616d65;        // 'name'
constexpr uint32_t kOs2Tag = 0x4f532f32;         // 'OS/2'
constexpr std::size_t kTableRecordBytes = 16;
constexpr std::size_t kOs2CodePageOffset = 78;
// Offset 78 plus two 4-byte code page ranges. A shorter OS/2 table, such as the 78-byte first
// layout, has no ranges, and its face is listed with code_pages 0.
constexpr std::size_t kOs2MinimumBytes = 86;
constexpr uint16_t kMacPlatform = 1;
constexpr uint16_t kMacRomanEncoding = 0;
constexpr uint16_t kWindowsPlatform = 3;
constexpr uint16_t kWindowsUnicodeEncoding = 1;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Big-endian, as sfnt files store numbers: bytes 01 02 give 258. The casts keep a byte above 0x7f
// from being sign-extended where char is signed. Nothing is bounds-checked here, so the caller
// must know that at + 1 lies inside `bytes`.
uint16_t read_u16(std::string_view bytes, std::size_t at) {
  return static_cast<uint16_t>((static_cast<uint8_t>(bytes[at]) << 8) | static_cast<uint8_t>(bytes[at + 1]));
}

uint32_t read_u32(std::string_view bytes, std::size_t at) {
  return (static_cast<uint32_t>(read_u16(bytes, at)) << 16) | read_u16(bytes, at + 2);
}

// `size` bytes from the file's position; nullopt when fewer can be read.
std::optional<std::string> read_bytes(std::FILE* file, std::size_t size) {
  std::string bytes(size, '\0');
  if (std::fread(bytes.data(), 1, size, file) != size) return std::nullopt;
  return bytes;
}

// The face's table directory at `offset` of the file; nullopt when it cannot be read.
std::optional<std::string> read_table_directory(std::FILE* file, uint32_t offset) {
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return std::nullopt;
  const std::optional<std::string> header = read_bytes(file, 12);
  if (!header) return std::nullopt;
  // The records follow the 12-byte header directly, so no seek is needed. The table count sits at
  // byte 4: 9 tables give 144 bytes. A count of 0 gives an empty string rather than nullopt, which
  // report_face tests for separately.
  return read_bytes(file, read_u16(*header, 4) * kTableRecordBytes);
}

enum class Repeated { kFirstCounts, kLastCounts };

// The record of `tag` in a table directory. A damaged directory can list a tag twice: the
// engine's scan reads the first record, its data reads take the last.
std::optional<FaceTable> table_in_directory(std::string_view tables, uint32_t tag, Repeated repeated) {
  std::optional<FaceTable> found;
  for (std::size_t at = 0; at + kTableRecordBytes <= tables.size(); at += kTableRecordBytes) {
    if (read_u32(tables, at) != tag) continue;
    // A record is tag, checksum, offset and length, four bytes each. Without the break below, a
    // later record of the same tag overwrites this one, which is how kLastCounts works.
    found = FaceTable{read_u32(tables, at + 8), read_u32(tables, at + 12)};
    if (repeated == Repeated::kFirstCounts) break;
  }
  return found;
}

// The table `tag` of a face whose table directory is `tables`; empty when absent or outside
// the file.
std::string read_table(std::FILE* file, std::string_view tables, uint32_t tag, int64_t file_size) {
  const std::optional<FaceTable> table = table_in_directory(tables, tag, Repeated::kFirstCounts);
  // The sum is made in 64 bits, since offset 0xfffffff0 plus size 0x20 would wrap to 0x10 in 32
  // bits and pass. Testing before the read also keeps a damaged size from allocating a buffer
  // larger than the file.
  if (!table || int64_t{table->offset} + table->size > file_size ||
      std::fseek(file, static_cast<long>(table->offset), SEEK_SET) != 0) {
    return {};
  }
  return read_bytes(file, table->size).value_or(std::string());
}

// Case-sensitive substring tests. `name` already carries the subfamily: "Noto Serif Bold Italic"
// with style "Bold Italic" sets all three bits, 0x40042.
uint32_t face_styles(const std::string& name, const std::string& style) {
  uint32_t styles = 0;
  if (style.find("Bold") != std::string::npos) styles |= kEngineFaceBold;
  if (style.find("Italic") != std::string::npos || style.find("Oblique") != std::string::npos) {
    styles |= kEngineFaceItalic;
  }
  if (name.find("Serif") != std::string::npos) styles |= kEngineFaceSerif;
  return styles;
}

class FaceScan {
 public:
  EngineFaceList take() { return std::move(list_); }

  void scan_folder(const std::string& folder) {
    // A folder reached again through a link is not walked again, so a link loop ends.
    struct stat folder_status {};
    // Device and inode identify a folder whatever path leads to it. The set lasts for the whole
    // scan, so a root that repeats an earlier one, or lies below it, adds nothing.
    if (stat(folder.c_str(), &folder_status) != 0 ||
        !entered_.emplace(folder_status.st_dev, folder_status.st_ino).second) {
      return;
    }
    std::unique_ptr<DIR, int (*)(DIR*)> handle(opendir(folder.c_str()), closedir);
    if (!handle) return;
    while (const dirent* entry = readdir(handle.get())) {
      const std::string name = entry->d_name;
      const std::string path = folder + "/" + name;
      struct stat status {};
      // A dangling link is enough to end this folder here. Only this level stops: the enclosing
      // folder goes on with its next entry.
      if (stat(path.c_str(), &status) != 0) return;
      if (S_ISDIR(status.st_mode)) {
        // Following ".." would climb out of the root and walk folders nobody asked for.
        if (name != "." && name != "..") scan_folder(path);
      } else if (S_ISREG(status.st_mode) && has_font_extension(name)) {
        scan_file(path);
      }
    }
  }

 private:
  static bool has_font_extension(const std::string& name) {
    if (name.size() < 4) return false;
    std::string extension = name.substr(name.size() - 4);
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".ttf" || extension == ".ttc" || extension == ".otf";
  }

  void scan_file(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return;
    // Recorded before anything is parsed, so a file that yields no face is in the list as well.
    list_.files.push_back(path);
    std::fseek(file.get(), 0, SEEK_END);
    const int64_t file_size = std::ftell(file.get());
    std::fseek(file.get(), 0, SEEK_SET);
    const std::optional<std::string> header = read_bytes(file.get(), 12);
    if (!header) return;
    if (read_u32(*header, 0) != kCollectionTag) {
      report_face(path, file.get(), file_size, 0);
      return;
    }
    // Held in 64 bits so that the product below cannot wrap: a count of 0x40000001 times 4 would
    // be 4 in 32 bits. The test against the file size bounds the allocation for the offsets.
    const uint64_t face_count = read_u32(*header, 8);
    if (face_count * 4 > static_cast<uint64_t>(file_size)) return;
    const std::optional<std::string> offsets = read_bytes(file.get(), face_count * 4);
    if (!offsets) return;
    // The offsets are all in memory by now, because report_face moves the file position.
    for (std::size_t i = 0; i < face_count; ++i) {
      report_face(path, file.get(), file_size, read_u32(*offsets, i * 4));
    }
  }

  void report_face(const std::string& path, std::FILE* file, int64_t file_size, uint32_t offset) {
    const std::optional<std::string> tables = read_table_directory(file, offset);
    if (!tables || tables->empty()) return;
    const std::string names = read_table(file, *tables, kNameTag, file_size);
    std::string name = engine_name_from_table(names, 1);
    if (name.empty()) return;
    const std::string style = engine_name_from_table(names, 2);
    // "Foo" with "Bold" becomes "Foo Bold". An empty subfamily also differs from "Regular", so
    // that face is listed as "Foo " with the space at its end.
    if (style != "Regular") name += " " + style;
    // The first face of a name in scan order stays. OS/2 is read only after this test, so
    // duplicates cost no second table read.
    if (!listed_.insert(name).second) return;
    const std::string os2 = read_table(file, *tables, kOs2Tag, file_size);
    EngineFace face;
    face.code_pages = os2.size() >= kOs2MinimumBytes ? read_u32(os2, kOs2CodePageOffset) : 0;
    face.styles = face_styles(name, style);
    face.name = std::move(name);
    face.path = path;
    face.offset = offset;
    face.file_size = static_cast<uint32_t>(file_size);
    list_.faces.push_back(std::move(face));
  }

  EngineFaceList list_;
  std::unordered_set<std::string> listed_;
  std::set<std::pair<dev_t, ino_t>> entered_;
};

}  // namespace

std::string engine_name_from_table(const std::string& name_table, uint16_t name_id) {
  const std::string_view table = name_table;
  if (table.size() < 6) return {};
  const std::size_t count = read_u16(table, 2);
  const std::size_t strings_at = read_u16(table, 4);
  // 6 header bytes and 12 per record: 3 records need 42 bytes. This one test covers every record
  // read in the loop.
  if (table.size() < strings_at || table.size() - 6 < count * 12) return {};
  const std::string_view strings = table.substr(strings_at);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t record = 6 + i * 12;
    if (read_u16(table, record + 6) != name_id) continue;
    const uint16_t platform = read_u16(table, record);
    const uint16_t encoding = read_u16(table, record + 2);
    const std::size_t length = read_u16(table, record + 8);
    const std::size_t offset = read_u16(table, record + 10);
    const bool mac_roman = platform == kMacPlatform && encoding == kMacRomanEncoding;
    const bool windows_unicode = platform == kWindowsPlatform && encoding == kWindowsUnicodeEncoding;
    if (!mac_roman && !windows_unicode) continue;
    // The first record in a supported encoding decides the answer. If its string lies outside the
    // storage area or has an odd UTF-16 length, the result is empty and later records are not
    // tried.
    const std::string_view text =
        offset + length <= strings.size() ? strings.substr(offset, length) : std::string_view();
    if (mac_roman) return std::string(text);
    if (text.empty() || text.size() % 2 != 0) return {};
    return nimbel::font::NameTable::convertUnicodeToUTF8(
        {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  }
  return {};
}

std::optional<FaceTable> find_face_table(const EngineFace& face, uint32_t tag) {
  File file(std::fopen(face.path.c_str(), "rb"));
  if (!file) return std::nullopt;
  const std::optional<std::string> tables = read_table_directory(file.get(), face.offset);
  return tables ? table_in_directory(*tables, tag, Repeated::kLastCounts) : std::nullopt;
}

// `buffer` must have room for where.size bytes. The offset counts from the start of the file, also
// for a face inside a collection. After a short read the buffer may be partly written although the
// result is false.
bool read_face_bytes(const EngineFace& face, FaceTable where, unsigned char* buffer) {
  File file(std::fopen(face.path.c_str(), "rb"));
  return file && std::fseek(file.get(), static_cast<long>(where.offset), SEEK_SET) == 0 &&
         std::fread(buffer, 1, where.size, file.get()) == where.size;
}

EngineFaceList scan_engine_faces(const std::vector<std::string>& roots) {
  FaceScan scan;
  for (const std::string& root : roots) scan.scan_folder(root);
  return scan.take();
}

}  // namespace morvent::base::engine
