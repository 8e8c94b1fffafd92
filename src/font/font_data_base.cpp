/*
 * Keeps one process-wide sorted list of font records and builds it lazily. A request only stores
 * the folders and moves the stage from kEmpty to kRequested; the next lookup runs the build, which
 * scans, adds aliases, merges and publishes the records. Clearing takes the stage back to kEmpty,
 * so lookups find nothing until another request or a direct load.
 */
#include "font/font_data_base.h"

#include <algorithm>
#include <iterator>

#include "font/font_aliases.h"
#include "font/caches/font_catalogue_cache.h"
#include "font/font_fallback.h"
#include "font/font_names.h"
#include "font/font_scanner.h"
#include "font/word_target_profile.h"
#include "model/vel_logger.h"

namespace nimbel::font {

using morvent::base::FontScanner;
using nimbel::common::FontInfo;

FontDataBase& FontDataBase::get_instance() {
  static FontDataBase instance;
  return instance;
}

const std::vector<FontInfo>& FontDataBase::get_font_info() {
  build_requested_font_info();
  return get_instance().fonts_;
}

void FontDataBase::request_font_info(std::vector<std::string> font_folders) {
  FontDataBase& instance = get_instance();
  std::lock_guard lock(instance.build_mutex_);
  Stage empty = Stage::kEmpty;
  // Succeeds from kEmpty only, so a later request leaves the stored folders alone. The stage
  // changes before the folders are stored, but a builder that sees kRequested still has to wait
  // for build_mutex_.
  if (instance.stage_.compare_exchange_strong(empty, Stage::kRequested)) {
    instance.requested_folders_ = std::move(font_folders);
  }
}

void FontDataBase::build_requested_font_info() {
  FontDataBase& instance = get_instance();
  if (instance.stage_.load(std::memory_order_acquire) != Stage::kRequested) return;
  std::lock_guard lock(instance.build_mutex_);
  // Checked again under the lock: a thread that waited here finds kBuilt and skips a second build.
  // The stage stays kRequested during the build, so a lookup made from inside it would lock
  // build_mutex_ twice.
  if (instance.stage_.load(std::memory_order_acquire) == Stage::kRequested) {
    // A copy: a build that throws leaves the request as it was.
    load_font_info(instance.requested_folders_);
  }
}

void FontDataBase::load_font_info(std::vector<std::string> font_folders) {
  FontScanner::reset_full_metrics_cache();
  std::vector<FontInfo> scanned = morvent::base::FontCatalogueCache::load(
      morvent::base::FontCatalogueCache::system_source(std::move(font_folders)));
  std::vector<FontInfo> aliases = make_alias_faces(scanned);
  // The scanned faces come in catalogue order, a strict order (no two faces share a path and
  // face index, no alias shares an installed family): merging equals sorting the whole.
  std::sort(aliases.begin(), aliases.end(), FontScanner::catalogue_less);
  std::vector<FontInfo> fonts;
  fonts.reserve(scanned.size() + aliases.size());
  std::merge(std::make_move_iterator(scanned.begin()), std::make_move_iterator(scanned.end()),
             std::make_move_iterator(aliases.begin()), std::make_move_iterator(aliases.end()),
             std::back_inserter(fonts), FontScanner::catalogue_less);
  ::font::WordTargetProfileRegistry::initialize(fonts);
  // The merge moved the elements but not the vector, so aliases still has its size; fonts is
  // handed over only afterwards.
  morvent::log_format(morvent::kLogInfo, "Font catalogue built: {} faces, {} of them aliases",
                      fonts.size(), aliases.size());
  get_instance().set_font_info(std::move(fonts));
}

void FontDataBase::set_font_info(std::vector<FontInfo>&& fonts) {
  std::lock_guard lock(update_mutex_);
  fonts_ = std::move(fonts);
  fonts.clear();
  generation_.fetch_add(1, std::memory_order_acq_rel);
  // Stored last with release order: a reader that acquires kBuilt also sees the new records and
  // generation.
  stage_.store(Stage::kBuilt, std::memory_order_release);
}

void FontDataBase::clear() {
  {
    std::lock_guard lock(update_mutex_);
    // Swapping with a temporary frees the storage, which clear() on the vector would keep. Spans
    // from find_family dangle from here on.
    std::vector<FontInfo>().swap(fonts_);
    generation_.fetch_add(1, std::memory_order_acq_rel);
    stage_.store(Stage::kEmpty, std::memory_order_release);
  }
  FontScanner::clear_caches();
  fontfallback::clear_fallback_caches();
  // The profile describes the installed face set, which is empty now.
  ::font::WordTargetProfileRegistry::initialize({});
}

uint64_t FontDataBase::generation() { return get_instance().generation_.load(std::memory_order_acquire); }

// Binary search, valid because catalogue order groups equal family keys in ascending order. With
// keys a, b, b, c a search for b gives positions 1 to 3, two records; a missing key gives first ==
// last, an empty span.
std::span<const FontInfo> FontDataBase::find_family(std::string_view family) {
  const std::string key = morvent::base::normalize_name(family);
  if (key.empty()) return {};
  const std::vector<FontInfo>& fonts = get_font_info();
  auto first = std::lower_bound(
      fonts.begin(), fonts.end(), key,
      [](const FontInfo& face, const std::string& k) { return face.normalized_family < k; });
  auto last = std::upper_bound(
      first, fonts.end(), key,
      [](const std::string& k, const FontInfo& face) { return k < face.normalized_family; });
  return {first, last};
}

}  // namespace nimbel::font
