#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "font/face_coverage.h"
#include "font/caches/font_source_stamp.h"

namespace morvent::base {

// One face's coverage with the stamp its file had when the coverage was read.
struct StoredFaceCoverage {
  FontSourceEntry file;
  int32_t face_index = 0;
  std::shared_ptr<const FaceCoverage> coverage;
};

// The glyph coverage cache file's bytes, framed like the catalogue's (cache_file_codec.h) with a
// magic text of its own: the distinct lists of character map ranges (each ascending, apart),
// then each face with its file's stamp, the face index, the index of its list of ranges and the
// 512 symbol-area answers.
class GlyphCoverageCodec {
 public:
  // A larger file is not a coverage cache of this library.
  static constexpr std::size_t kMaxBytes = 4u << 20;
  // Most faces one file holds.
  static constexpr uint32_t kMaxFaces = 1024;
  // What the faces of one file may take together, leaving room for the frame.
  static constexpr std::size_t kMaxFaceBytes = kMaxBytes - 4096;

  static std::string encode(const std::vector<StoredFaceCoverage>& faces);
  // nullopt unless `bytes` is one whole, intact file of this format version.
  static std::optional<std::vector<StoredFaceCoverage>> decode(std::string_view bytes);
  // The most bytes `face` adds to an encoded file (its ranges counted as if no other face
  // shared them).
  static std::size_t face_bytes(const StoredFaceCoverage& face);
};

}  // namespace morvent::base
