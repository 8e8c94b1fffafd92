#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "font/font_file_enumerator.h"
#include "font/font_info.h"

namespace nimbel::font {

// The process-wide catalogue of installed faces, in catalogue order (FontScanner::catalogue_less).
// Requested when the PDF engine starts, built by the first lookup after that (once, whichever
// thread comes first) and emptied by clear() when the engine stops; conversions read it without
// a lock in between.
class FontDataBase {
 public:
  static FontDataBase& get_instance();
  // The records; builds a requested catalogue first.
  static const std::vector<nimbel::common::FontInfo>& get_font_info();

  // Asks for the catalogue of the faces below `font_folders` (and fontconfig's list): the next
  // lookup builds it unless it is built or requested already.
  static void request_font_info(
      std::vector<std::string> font_folders = morvent::base::FontFileEnumerator::font_directories());
  // Builds a requested catalogue now; returns at once when none is requested.
  static void build_requested_font_info();
  // Builds the catalogue of the faces below `font_folders`: forgets fully loaded metrics, scans
  // every installed face, adds the metric-compatible alias records, sets the Word target profile
  // and stores the records.
  static void load_font_info(
      std::vector<std::string> font_folders = morvent::base::FontFileEnumerator::font_directories());

  // Takes over `fonts` (left empty) in place of the current records.
  void set_font_info(std::vector<nimbel::common::FontInfo>&& fonts);
  // Destroys every record, releases the storage, empties the font layer's caches (header
  // metrics, glyph coverage, full-load keys, system-fallback caches) and resets the Word target
  // profile to the one of an empty face set.
  void clear();

  // The records whose family key equals the key of `family` (alias records included), in
  // catalogue order; empty when none.
  static std::span<const nimbel::common::FontInfo> find_family(std::string_view family);
  // Changes whenever the records are replaced or cleared, so indexes derived from them can tell
  // they are stale.
  static uint64_t generation();

 private:
  FontDataBase() = default;

  enum class Stage { kEmpty, kRequested, kBuilt };

  std::mutex update_mutex_;
  std::mutex build_mutex_;  // one build of a requested catalogue at a time
  std::atomic<Stage> stage_{Stage::kEmpty};
  std::atomic<uint64_t> generation_{0};
  std::vector<std::string> requested_folders_;  // guarded by build_mutex_
  std::vector<nimbel::common::FontInfo> fonts_;
};

}  // namespace nimbel::font
