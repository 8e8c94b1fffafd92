#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/page_object.h"

namespace morvent::conversion::docx {

// The objects of a header (or footer) band in order, as they are written.
using BandObjects = std::vector<const nimbel::common::PageObject*>;

// A band as its part is written: the page's objects, some of them replaced by stand-ins this
// band owns. Moving keeps the stand-ins where they are; copying would not, so it is not allowed.
struct WrittenBand {
  WrittenBand() = default;
  WrittenBand(WrittenBand&&) = default;
  WrittenBand& operator=(WrittenBand&&) = default;
  WrittenBand(const WrittenBand&) = delete;
  WrittenBand& operator=(const WrittenBand&) = delete;

  std::vector<nimbel::common::PageObject> stand_ins;
  BandObjects objects;
};

// Whether two header (or footer) bands hold the same content: the same text, images and
// geometry. Bands holding anything but text and images are never the same as another band.
bool same_band_content(const BandObjects& a, const BandObjects& b);

// The header (or footer) parts made so far, by the band they were made from. A content hash
// picks the candidates; the stored band decides.
template <typename Part>
class HeaderFooterSharing {
 public:
  Part* find(std::uint64_t hash, const BandObjects& band) const {
    const auto bucket = buckets_.find(hash);
    if (bucket == buckets_.end()) return nullptr;
    for (const Entry& entry : bucket->second) {
      if (same_band_content(entry.band.objects, band)) return entry.part;
    }
    return nullptr;
  }

  // Stores a copy of the band's objects.
  void add(std::uint64_t hash, const BandObjects& band, Part* part) {
    Entry& entry = buckets_[hash].emplace_back();
    entry.band.stand_ins.reserve(band.size());
    for (const nimbel::common::PageObject* object : band) {
      entry.band.objects.push_back(&entry.band.stand_ins.emplace_back(*object));
    }
    entry.part = part;
  }

 private:
  struct Entry {
    WrittenBand band;
    Part* part = nullptr;
  };
  std::unordered_map<std::uint64_t, std::vector<Entry>> buckets_;
};

}  // namespace morvent::conversion::docx
