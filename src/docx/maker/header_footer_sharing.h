#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "docx/model/drawing_path_group.h"
#include "model/page_object.h"

namespace morvent::conversion::docx {

// The objects of a header (or footer) band in order, as they are written.
using BandObjects = std::vector<const nimbel::common::PageObject*>;

// A band as its part is written: the page's objects, some of them replaced by stand-ins this
// band owns, and the page drawings that run with it (they live as long as the document maker's
// inputs). Moving keeps the stand-ins where they are; copying would not, so it is not allowed.
struct WrittenBand {
  WrittenBand() = default;
  WrittenBand(WrittenBand&&) = default;
  WrittenBand& operator=(WrittenBand&&) = default;
  WrittenBand(const WrittenBand&) = delete;
  WrittenBand& operator=(const WrittenBand&) = delete;

  std::vector<nimbel::common::PageObject> stand_ins;
  BandObjects objects;
  std::vector<const razizov::model::DrawingPathGroupProperties*> drawings;
  // Where text flowing in the part is measured from, twips: the section's side margins and the
  // header or footer distance (to half a point; the page height too for a footer).
  std::array<int, 4> placement{};
};

// Whether two header (or footer) bands hold the same content: the same text, images, drawings
// and geometry. Bands holding objects other than text and images are never the same as another
// band.
bool same_band_content(const WrittenBand& a, const WrittenBand& b);

// The header (or footer) parts made so far, by the band they were made from. A content hash
// picks the candidates; the stored band decides.
template <typename Part>
class HeaderFooterSharing {
 public:
  Part* find(std::uint64_t hash, const WrittenBand& band) const {
    const auto bucket = buckets_.find(hash);
    if (bucket == buckets_.end()) return nullptr;
    for (const Entry& entry : bucket->second) {
      if (same_band_content(entry.band, band)) return entry.part;
    }
    return nullptr;
  }

  // Stores a copy of the band's objects (the page goes once it is made).
  void add(std::uint64_t hash, const WrittenBand& band, Part* part) {
    Entry& entry = buckets_[hash].emplace_back();
    entry.band.stand_ins.reserve(band.objects.size());
    for (const nimbel::common::PageObject* object : band.objects) {
      entry.band.objects.push_back(&entry.band.stand_ins.emplace_back(*object));
    }
    entry.band.drawings = band.drawings;
    entry.band.placement = band.placement;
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
