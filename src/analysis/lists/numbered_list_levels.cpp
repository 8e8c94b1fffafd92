/*
 * Assigns lines to at most two numbering levels by walking the matches once in order. The first
 * line seeds level 0, and a differently styled, indented marker of value 1 may open level 1. Each
 * accepted line updates its level's last value and marker geometry, against which the following
 * lines are tested.
 */
#include "analysis/lists/numbered_list_levels.h"

#include <cmath>
#include <optional>

#include "analysis/lists/bullet_geometry.h"
#include "analysis/lists/list_marker_geometry.h"
#include "analysis/lists/marker_removal.h"
#include "analysis/lists/sequence_evidence.h"

namespace morvent::core {
namespace {

using nimbel::common::LevelNumFmt;
using nimbel::common::TextLine;
using utils::ListMarkerAlignment;
using utils::ListMarkerGeometry;
using utils::MatchResult;

// Used both for the plain comparison of left edges and for the full geometry comparison.
constexpr float kLevelTolerance = 6.0f;
constexpr float kNestedIndent = 10.0f;
constexpr std::size_t kKeptGeometries = 4;

struct OrderedLevelState {
  OrderedStyleSignature signature;
  float left = 0.0f;
  // 0 until a line is accepted, which lets the seeded level start at any value.
  int last_value = 0;
  ListMarkerAlignment alignment = ListMarkerAlignment::kUndecided;
  std::vector<ListMarkerGeometry> geometries;
};

// Marker left, marker right and body left of the line with its marker taken off a copy.
std::optional<ListMarkerGeometry> probe(const TextLine& line, const MatchResult& m) {
  // Marker removal edits its line, so it works on a copy and the caller's lines stay intact.
  TextLine copy = line;
  nimbel::common::TextObject marker;
  utils::removeListPrefixWithMatcher(copy, m, marker);
  float right = 0.0f;
  float left = 0.0f;
  bool trailing = false;
  if (!GetListMarkerGeometry(marker, right, left, trailing) || !copy.rect.valid()) return std::nullopt;
  return ListMarkerGeometry{left, right, copy.rect.left};
}

bool fits_geometry(const OrderedLevelState& level, const std::optional<ListMarkerGeometry>& g, float x) {
  if (level.geometries.empty()) return true;
  if (!g) return std::fabs(x - level.left) <= kLevelTolerance;
  ListMarkerAlignment a = level.alignment;
  if (a == ListMarkerAlignment::kUndecided) {
    // The alignment is inferred with the candidate included, but only locally; the level changes
    // in `record`, once the line is accepted.
    std::vector<ListMarkerGeometry> with = level.geometries;
    with.push_back(*g);
    a = utils::inferListMarkerAlignment(with);
  }
  return utils::isSameListLevelGeometry(*g, level.geometries.front(), a, kLevelTolerance, kLevelTolerance);
}

// Formats outside this set can still head level 0; they just cannot open level 1.
bool opens_nested(LevelNumFmt f) {
  const int code = static_cast<int>(f);
  return (code >= 1 && code <= 4) || f == LevelNumFmt::kDecimal || f == LevelNumFmt::kDecimalFullWidth ||
         f == LevelNumFmt::kDecimalZero || f == LevelNumFmt::kDecimalEnclosedFullstop ||
         f == LevelNumFmt::kDecimalEnclosedParen;
}

bool same_geometry(const ListMarkerGeometry& a, const ListMarkerGeometry& b) {
  return a.left == b.left && a.right == b.right && a.third == b.third;
}

void record(OrderedLevelState& level, const MatchResult& m, const std::optional<ListMarkerGeometry>& g) {
  level.last_value = m.value;
  // A repeat of the latest geometry is not stored, so that identical lines do not push differing
  // ones out of the few kept.
  if (!g || (!level.geometries.empty() && same_geometry(*g, level.geometries.back()))) return;
  level.geometries.push_back(*g);
  if (level.geometries.size() > kKeptGeometries) level.geometries.erase(level.geometries.begin());
  level.alignment = utils::inferListMarkerAlignment(level.geometries);
}

}  // namespace

bool is_numbered_match(const MatchResult& m) {
  return m.matched && m.format != LevelNumFmt::kBullet && m.format != LevelNumFmt::kNone && m.value > 0;
}

std::vector<int> assign_list_levels(const std::vector<TextLine>& lines, const std::vector<MatchResult>& matches) {
  std::vector<int> indices(lines.size(), -1);
  std::vector<OrderedLevelState> levels;
  // Without a valid numbered match on the first line no level ever exists, and every line stays at
  // -1.
  if (!matches.empty() && !lines.empty() && is_numbered_match(matches.front())) {
    const OrderedStyleSignature first = MakeOrderedStyleSignature(matches.front());
    if (first.valid) levels.push_back({first, lines.front().rect.left, 0, ListMarkerAlignment::kUndecided, {}});
  }
  const std::size_t count = std::min(lines.size(), matches.size());
  for (std::size_t i = 0; i < count; ++i) {
    const MatchResult& m = matches[i];
    const OrderedStyleSignature s = MakeOrderedStyleSignature(m);
    if (!is_numbered_match(m) || !s.valid) continue;
    const float x = lines[i].rect.left;
    const std::optional<ListMarkerGeometry> g = probe(lines[i], m);
    int found = -1;
    for (std::size_t l = 0; l < levels.size() && found < 0; ++l) {
      const OrderedLevelState& level = levels[l];
      // After 3, only 4 or a new 1 fits; a second 3 or a 5 does not.
      const bool sequence = level.last_value <= 0 || m.value == level.last_value + 1 || m.value == 1;
      if (IsSameOrderedStyle(s, level.signature) && fits_geometry(level, g, x) && sequence) found = static_cast<int>(l);
    }
    // Requiring exactly one level caps the depth at two.
    if (found < 0 && levels.size() == 1 && opens_nested(m.format) && !IsSameOrderedStyle(s, levels[0].signature) &&
        m.value == 1) {
      const OrderedLevelState& top = levels[0];
      // Body left edges are compared where both geometries are known, otherwise line left edges.
      // Bodies at 50 and 62 differ by 12, enough to nest.
      const float delta = g && !top.geometries.empty() ? g->third - top.geometries.front().third : x - top.left;
      if (delta >= kNestedIndent) {
        OrderedLevelState nested{s, x, m.value, ListMarkerAlignment::kUndecided, {}};
        if (g) nested.geometries.push_back(*g);
        levels.push_back(std::move(nested));
        found = 1;
      }
    }
    // A rejected line leaves the levels untouched, so in 1, 2, 7, 3 the 3 still continues after
    // the 2.
    if (found < 0) continue;
    indices[i] = found;
    record(levels[static_cast<std::size_t>(found)], m, g);
  }
  return indices;
}

}  // namespace morvent::core
