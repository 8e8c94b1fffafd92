#pragma once

// The installed faces as the PDF engine's own folder scan lists them, read the way it reads
// them, so that the system font info we give the engine answers as its default one would.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvent::base::engine {

// The tag of a font collection's header; as a table tag, the whole collection file.
constexpr uint32_t kCollectionTag = 0x74746366;  // 'ttcf'

// Style bits of a listed face, in the engine's font flag values.
constexpr uint32_t kEngineFaceSerif = 1u << 1;
constexpr uint32_t kEngineFaceItalic = 1u << 6;
constexpr uint32_t kEngineFaceBold = 1u << 18;

// One face: its name is the name table's family (name 1) followed by a space and its subfamily
// (name 2) unless that is "Regular".
struct EngineFace {
  std::string name;
  std::string path;
  uint32_t offset = 0;     // of the face's header in a collection; 0 for a single-face file
  uint32_t file_size = 0;
  uint32_t code_pages = 0;  // OS/2 ulCodePageRange1; 0 without the table
  uint32_t styles = 0;
  bool operator==(const EngineFace&) const = default;
};

struct EngineFaceList {
  std::vector<EngineFace> faces;    // in scan order; a name already listed is skipped
  std::vector<std::string> files;  // every font file opened, in scan order
};

// Walks `roots` in order as the engine does: each folder's entries in directory order, folders
// entered (links followed; a folder already walked is not walked again), regular files kept by
// their .ttf, .ttc or .otf extension (ASCII case ignored); an entry that cannot be stat'ed ends
// its folder's walk.
EngineFaceList scan_engine_faces(const std::vector<std::string>& roots);

// Where a table of a face lies in its file.
struct FaceTable {
  uint32_t offset = 0;
  uint32_t size = 0;
};

// The last record of table `tag` in the face's table directory (the one the engine's data reads
// take), read from its file now; nullopt when absent or the file cannot be read.
std::optional<FaceTable> find_face_table(const EngineFace& face, uint32_t tag);

// Reads `where.size` bytes at `where.offset` of the face's file into `buffer`; false when the
// file cannot give them.
bool read_face_bytes(const EngineFace& face, FaceTable where, unsigned char* buffer);

// The name table's string `name_id`: the first record of that id in Mac Roman (bytes as they
// are) or in Windows Unicode (UTF-16BE, returned as UTF-8, an unpaired surrogate as U+FFFD);
// empty when none or damaged.
std::string engine_name_from_table(const std::string& name_table, uint16_t name_id);

}  // namespace morvent::base::engine
