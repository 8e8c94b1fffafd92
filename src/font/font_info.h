#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/enums.h"

namespace nimbel::common {

// Hinted-advance correction for the pixel sizes first_ppem..last_ppem (inclusive): the rendered
// advance is the nominal pixel advance minus `delta` pixels.
struct CharMetricsDeltaRange {
  int32_t first_ppem = 0;
  int32_t last_ppem = 0;
  float delta = 0.0f;

  bool operator==(const CharMetricsDeltaRange&) const = default;
};

// Code point -> value: sampled advances, occurrence counts, or the code points a caller wants.
using CodePointValues = std::unordered_map<uint32_t, float>;

// Nominal metrics of one code point at 72 pt.
struct CharMetrics {
  float advance_72 = 0.0f;
  float line_height_72 = 0.0f;
  float ink_top_72 = 0.0f;
  float ink_bottom_72 = 0.0f;
  float ink_height_72 = 0.0f;
  bool full_em = false;
  std::vector<CharMetricsDeltaRange> delta_ranges;

  bool operator==(const CharMetrics&) const = default;
};

// Code point -> CharMetrics. Catalogue faces are shared by every conversion thread and grow
// while other threads read them, so the map guards itself: every access takes its lock and
// hands out copies, never references into the map. Copies share the entries until one of them
// changes (face records are copied far more often than their metrics change).
class CharMetricsMap {
 public:
  using Map = std::unordered_map<uint32_t, CharMetrics>;

  CharMetricsMap() = default;
  CharMetricsMap(const CharMetricsMap& other);
  CharMetricsMap(CharMetricsMap&& other) noexcept;
  CharMetricsMap& operator=(const CharMetricsMap& other);
  CharMetricsMap& operator=(CharMetricsMap&& other) noexcept;
  ~CharMetricsMap() = default;

  std::optional<CharMetrics> find(uint32_t code_point) const;
  std::optional<float> advance_72(uint32_t code_point) const;
  bool contains(uint32_t code_point) const;
  // True when every key of `code_points` has an entry.
  bool contains_all(const CodePointValues& code_points) const;
  std::size_t size() const;
  bool empty() const;
  // The same entries (at once when the two maps share them).
  bool operator==(const CharMetricsMap& other) const;

  // Adds the entry unless the code point has one; true when added.
  bool insert(uint32_t code_point, CharMetrics metrics);
  void insert_or_assign(uint32_t code_point, CharMetrics metrics);
  // insert_or_assign of every entry of `added` under one lock.
  void insert_or_assign_all(Map added);
  void clear();

  // True when every key of `code_points` has an entry and `test(const CharMetrics&)` holds for
  // each; one lock for all of them, and no entry is copied.
  template <typename Test>
  bool all_entries_pass(const CodePointValues& code_points, Test&& test) const {
    std::shared_lock lock(mutex_);
    const Map& map = entries();
    for (const auto& [code_point, unused] : code_points) {
      const auto found = map.find(code_point);
      if (found == map.end() || !test(found->second)) return false;
    }
    return true;
  }

  // Calls `read(const CharMetrics&)` on the entry of `code_point` under the lock, copying
  // nothing; false when absent. `read` must not use this map.
  template <typename Read>
  bool read(uint32_t code_point, Read&& read) const {
    std::shared_lock lock(mutex_);
    const Map& map = entries();
    const auto found = map.find(code_point);
    if (found == map.end()) return false;
    read(found->second);
    return true;
  }

  // Calls `read(const CharMetrics&)` on the entry of each code point `key(element)` gives for the
  // elements of `elements` that has one, in order, all under one lock and copying nothing. `read`
  // must not use this map.
  template <typename Elements, typename Key, typename Read>
  void read_each(const Elements& elements, Key&& key, Read&& read) const {
    std::shared_lock lock(mutex_);
    const Map& map = entries();
    for (const auto& element : elements) {
      const auto found = map.find(key(element));
      if (found != map.end()) read(found->second);
    }
  }

  // Calls `change(CharMetrics&)` on the entry of `code_point` under the lock; false when absent.
  template <typename Change>
  bool update(uint32_t code_point, Change&& change) {
    std::unique_lock lock(mutex_);
    if (!entries_ || entries_->count(code_point) == 0) return false;
    change(own_entries().at(code_point));
    return true;
  }

  // A copy of the whole map.
  Map snapshot() const;

 private:
  // The entries for a change, copied first when another map shares them; under the unique lock.
  Map& own_entries();
  // The entries to read (an empty map when there are none); under a lock.
  const Map& entries() const;

  mutable std::shared_mutex mutex_;
  std::shared_ptr<Map> entries_;  // null when empty; shared entries are never changed
};

// Everything of a font record except the occurrence counts of its code points.
struct FontInfoAttributes {
  bool bold = false;
  bool italic = false;
  bool symbol = false;
  bool truetype = false;
  bool fixed_pitch = false;
  bool name_matched = false;  // the replacement face carries the source font's family name
  uint32_t first_code_point = 0;
  uint32_t last_code_point = 0;
  int32_t horizontal_scale = 100;
  float font_size = 72.0f;
  float ascent_72 = 0.0f;
  float descent_72 = 0.0f;
  float line_gap_72 = 0.0f;
  FontLanguage language = FontLanguage::kLatin;
  std::string source_font_identity;
  std::string source_font_name;

  // The source font's own attributes, kept from before substitution.
  bool source_bold = false;
  bool source_italic = false;
  bool source_symbolic = false;
  bool source_serif = false;
  bool source_script = false;
  bool source_nonsymbolic = false;
  bool source_fixed_pitch = false;
  uint16_t source_weight_class = 400;
  uint16_t source_width_class = 5;
  std::array<uint8_t, 10> source_panose{};
  std::array<uint32_t, 4> source_unicode_ranges{};
  std::array<uint32_t, 2> source_codepage_ranges{};
  // The structure class the embedded program declares or its glyphs show (0 unknown, else the
  // substitution's classes: 1 sans serif, 2 serif, 3 script, 5 monospaced).
  uint8_t source_program_class = 0;

  std::string family;
  std::string normalized_family;
  std::string postscript_name;
  std::string path;
  int32_t face_index = 0;
  uint16_t weight_class = 400;
  uint16_t width_class = 5;
  uint16_t units_per_em = 0;
  std::array<uint8_t, 10> panose{};
  std::array<uint32_t, 4> unicode_ranges{};
  std::array<uint32_t, 2> codepage_ranges{};
  CodePointValues sampled_advances;
  // Grows lazily through the metric loaders, also on faces shared read-only by every thread.
  mutable CharMetricsMap char_metrics;

  bool operator==(const FontInfoAttributes&) const = default;
};

// Selects the font record constructor that copies a record and leaves its counts empty.
struct WithoutCodePointCounts {};
inline constexpr WithoutCodePointCounts kWithoutCodePointCounts{};

// One font face: a catalogue face (an installed file's face) or a source font of the PDF.
struct FontInfo : FontInfoAttributes {
  CodePointValues code_point_counts;

  FontInfo() = default;
  // The source's record with no code-point counts.
  FontInfo(const FontInfo& source, WithoutCodePointCounts) : FontInfoAttributes(source) {}

  // Takes the face of `other` (names, file, flags, ranges, line metrics, char_metrics) and keeps
  // this record's own source data, language, size and scale.
  void attribute_copy(const FontInfo& other);

  bool operator==(const FontInfo&) const = default;
};

}  // namespace nimbel::common
