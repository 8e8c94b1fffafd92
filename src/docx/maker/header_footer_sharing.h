#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/page_object.h"

namespace morvent::conversion::docx {

// Whether two header (or footer) bands hold the same content: the same text, images and
// geometry. Bands holding anything but text and images are never the same as another band.
bool same_band_content(const std::vector<nimbel::common::PageObject>& a,
                       const std::vector<nimbel::common::PageObject>& b);

// The header (or footer) parts made so far, by the band they were made from. A content hash
// picks the candidates; the stored band decides.
template <typename Part>
class HeaderFooterSharing {
 public:
  Part* find(std::uint64_t hash, const std::vector<nimbel::common::PageObject>& band) const {
    const auto bucket = buckets_.find(hash);
    if (bucket == buckets_.end()) return nullptr;
    for (const Entry& entry : bucket->second) {
      if (same_band_content(entry.band, band)) return entry.part;
    }
    return nullptr;
  }

  void add(std::uint64_t hash, std::vector<nimbel::common::PageObject> band, Part* part) {
    buckets_[hash].push_back(Entry{std::move(band), part});
  }

 private:
  struct Entry {
    std::vector<nimbel::common::PageObject> band;
    Part* part;
  };
  std::unordered_map<std::uint64_t, std::vector<Entry>> buckets_;
};

}  // namespace morvent::conversion::docx
