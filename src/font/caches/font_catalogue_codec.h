#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "font/font_header_metrics.h"
#include "font/font_info.h"
#include "font/caches/font_source_stamp.h"

namespace morvent::base {

// One scanned catalogue face with the header values read with it.
struct CataloguedFace {
  nimbel::common::FontInfo face;
  HeaderMetrics header;
};

// A scanned catalogue and what it was scanned from.
struct StoredCatalogue {
  FontSourceStamp stamp;
  std::vector<CataloguedFace> faces;
};

// fontconfig's font folders and what its configuration was read from: the configuration files
// and folders (an absent one with size -1) and the environment values that steer it.
struct StoredFontFolders {
  std::vector<std::string> folders;
  std::vector<FontSourceEntry> configuration;
  std::vector<std::string> environment;
  bool operator==(const StoredFontFolders&) const = default;
};

// The font cache files' bytes: a magic text, the format version, the payload's size and CRC-32,
// then the payload (little-endian integers, IEEE floats, length-prefixed strings). Only the
// fields a scan reads are kept; the rest of each record keeps its defaults. The catalogue and
// the folder list have magic texts of their own.
class FontCatalogueCodec {
 public:
  // A larger file is not a catalogue of this library.
  static constexpr std::size_t kMaxBytes = 16u << 20;

  static std::string encode(const StoredCatalogue& catalogue);
  // nullopt unless `bytes` is one whole, intact catalogue of this format version.
  static std::optional<StoredCatalogue> decode(std::string_view bytes);
  static std::string encode_folders(const StoredFontFolders& stored);
  static std::optional<StoredFontFolders> decode_folders(std::string_view bytes);
};

}  // namespace morvent::base
