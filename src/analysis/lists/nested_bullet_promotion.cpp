/*
 * Splits list items whose later body lines begin with bullets of their own into separate items.
 * For each item it gathers possible bullet starts, narrows them to one column and cuts the body at
 * those lines: the part before the first start stays with the original item, and each start
 * becomes a new item. The result is built beside the list in parallel vectors and moved in at the
 * end if some item was split. An item that cannot be split completely is copied over whole.
 */
#include "analysis/lists/nested_bullet_promotion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/lists/bullet_geometry.h"
#include "analysis/lists/bullet_removal.h"
#include "analysis/lists/list_fonts.h"
#include "analysis/lists/marker_removal.h"
#include "analysis/lists/marker_run_style.h"
#include "analysis/lists/numbering_options.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListItemInfo;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// One bullet found inside an item body. Both line indices are equal unless split is set; then the
// marker stands alone on marker_line and its text begins on the next line.
struct EmbeddedBulletStart {
  std::size_t marker_line = 0;
  std::size_t body_line = 0;
  bool split = false;
  bool at_item_marker_column = false;
  BulletBodyGeom geometry;
};

// The list under reconstruction.
struct Rebuilt {
  std::vector<TextObject> bodies;
  std::vector<TextObject> markers;
  std::vector<ListItemInfo> items;
  std::vector<float> gaps;

  std::size_t size() const { return bodies.size(); }
  void truncate(std::size_t n, std::size_t gap_count) {
    bodies.resize(n);
    markers.resize(n);
    items.resize(n);
    gaps.resize(gap_count);
  }
};

// Positions are compared in twentieths after rounding, so tiny float differences mostly vanish:
// 10.01 and 10.02 both become 200.
std::int64_t twips(float x) { return std::llround(static_cast<double>(x) * 20.0); }

bool vertically_overlap(const Rect& a, const Rect& b) { return std::max(a.top, b.top) <= std::min(a.bottom, b.bottom); }

// The first visible character of the line and its span.
const TextSpan* first_visible(const TextLine& line, const Char** out) {
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (is_list_blank(c.code_point) || is_list_control(c.code_point)) continue;
      *out = &c;
      return &span;
    }
  }
  return nullptr;
}

Rect lines_box(const std::vector<TextLine>& lines) {
  Rect box{0, 0, 0, 0};
  for (const TextLine& line : lines) {
    if (!box.valid()) {
      box = line.rect;
    } else if (line.rect.valid()) {
      box.union_rect(line.rect, false);
    }
  }
  return box;
}

// A character other than a blank before any code point 0 of the line.
bool line_has_text(const TextLine& line) {
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (c.code_point == 0) return false;
      if (!is_list_blank(c.code_point)) return true;
    }
  }
  return false;
}

bool has_text(const TextObject& text) { return std::any_of(text.lines.begin(), text.lines.end(), line_has_text); }

float tolerance(const BulletBodyGeom& g) { return bullet_alignment_tolerance(g.marker); }

bool same_start(const EmbeddedBulletStart& a, const EmbeddedBulletStart& b) {
  // The more generous of the two tolerances applies, so the order of a and b does not affect the
  // distance tests.
  const float t = std::max(tolerance(a.geometry), tolerance(b.geometry));
  return a.geometry.marker.code_point == b.geometry.marker.code_point && SameBulletIdentity(a.geometry, b.geometry) &&
         std::fabs(a.geometry.marker_x - b.geometry.marker_x) <= t &&
         std::fabs(a.geometry.body_x - b.geometry.body_x) <= t;
}

bool is_unpaired_ascii_punct(std::uint32_t cp) {
  // The ASCII test comes first because ispunct is undefined for values beyond the unsigned char
  // range.
  return cp < 0x80 && std::ispunct(static_cast<int>(cp)) != 0 && !utils::IsPairedDelimiterCodepoint(cp);
}

std::vector<EmbeddedBulletStart> collect_starts(const TextObject& body, bool marker_found, float marker_left,
                                                float first_left) {
  std::vector<EmbeddedBulletStart> starts;
  for (std::size_t k = 1; k < body.lines.size(); ++k) {
    EmbeddedBulletStart s;
    if (!ExtractBulletBodyGeom(body.lines[k], s.geometry)) continue;
    s.marker_line = s.body_line = k;
    if (!s.geometry.has_body) {
      // A marker without text counts when the next line overlaps it vertically, meaning both sit
      // on the same visual row.
      if (k + 1 >= body.lines.size() || !vertically_overlap(body.lines[k].rect, body.lines[k + 1].rect)) continue;
      const Char* v = nullptr;
      const TextSpan* span = first_visible(body.lines[k + 1], &v);
      // That line has to begin to the right of the marker, or it cannot be the marker's text.
      if (span == nullptr || twips(v->origin.x) <= twips(s.geometry.marker_x)) continue;
      s.split = true;
      s.body_line = k + 1;
      s.geometry.has_body = s.geometry.gap_after_marker = true;
      s.geometry.body_x = v->origin.x;
      s.geometry.body_font = span->style.font_family;
      s.geometry.body_font_key = span->source_font_identity;
    }
    s.at_item_marker_column = marker_found && twips(s.geometry.marker_x) == twips(marker_left);
    // A start counts at or right of the item's own marker, or with its text farther right than the
    // item's first line; the second test also works when no item marker was found.
    if ((marker_found && twips(s.geometry.marker_x) >= twips(marker_left)) ||
        twips(s.geometry.body_x) > twips(first_left)) {
      starts.push_back(std::move(s));
    }
  }
  return starts;
}

std::vector<EmbeddedBulletStart> select_starts(const std::vector<EmbeddedBulletStart>& starts) {
  const utils::NumberingOptions options = utils::MakeListNumberingOptions();
  std::vector<EmbeddedBulletStart> kept;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    bool peer = false;
    for (std::size_t j = 0; j < starts.size() && !peer; ++j) peer = j != i && same_start(starts[i], starts[j]);
    // A start that fails the first test still passes if it is unpaired ASCII punctuation with a
    // matching start elsewhere in the body: two "-" lines in the same columns support each other.
    if (IsSafeMultiLineBulletCandidate(starts[i].geometry, &options) ||
        (peer && is_unpaired_ascii_punct(starts[i].geometry.marker.code_point))) {
      kept.push_back(starts[i]);
    }
  }
  if (kept.empty()) return {};
  // The leftmost kept marker sets the column; on a tie the first one stays.
  std::size_t anchor = 0;
  for (std::size_t i = 1; i < kept.size(); ++i) {
    if (twips(kept[i].geometry.marker_x) < twips(kept[anchor].geometry.marker_x)) anchor = i;
  }
  std::vector<EmbeddedBulletStart> selected;
  for (const EmbeddedBulletStart& s : kept) {
    const float t = std::max(tolerance(s.geometry), tolerance(kept[anchor].geometry));
    // Starts in deeper columns are dropped here, and their lines stay as text of the item before
    // them. Line order is preserved, which split_item needs to find where each part ends.
    if (std::fabs(s.geometry.marker_x - kept[anchor].geometry.marker_x) <= t) selected.push_back(s);
  }
  return selected;
}

TextObject body_part(const TextObject& body, std::size_t from, std::size_t to) {
  TextObject part = body;
  part.lines.assign(body.lines.begin() + static_cast<std::ptrdiff_t>(from),
                    body.lines.begin() + static_cast<std::ptrdiff_t>(to));
  part.rect = lines_box(part.lines);
  return part;
}

void style_nested_level(ListObject& list, int level, const TextObject& marker) {
  // The level must exist before it is indexed below; missing ones are added even when the marker
  // turns out empty.
  if (static_cast<int>(list.numbering.levels.size()) <= level) {
    list.numbering.levels.resize(static_cast<std::size_t>(level) + 1);
  }
  if (marker.lines.empty() || marker.lines.front().spans.empty() || marker.lines.front().spans.front().chars.empty()) {
    return;
  }
  const TextSpan& span = marker.lines.front().spans.front();
  ListLevelStyle& style = list.numbering.levels[static_cast<std::size_t>(level)];
  style.num_fmt = LevelNumFmt::kBullet;
  style.level_text = utils::unicode_to_utf8(span.chars.front().code_point);
  set_level_marker_run(style, span.style);
}

// One new item for start s (lines up to `end`); false when it yields no marker or no text.
bool append_nested_item(ListObject& list, const TextObject& body, const EmbeddedBulletStart& s, std::size_t end,
                        int base_level, Rebuilt& out) {
  // When the next start lies on the line that should hold this marker's text, nothing is left for
  // this item.
  if (s.body_line >= end) return false;
  TextObject item = body_part(body, s.body_line, end);
  TextObject marker;
  float gap = 0.0f;
  std::vector<float> gaps;
  if (!s.split) {
    RemoveBulletAndWhitespace(item, s.geometry.marker.code_point, gaps, marker);
    gap = gaps.front();
  } else {
    // The marker comes from its own line, while item already holds the text lines after it.
    TextObject marker_line = body_part(body, s.marker_line, s.marker_line + 1);
    RemoveBulletAndWhitespace(marker_line, s.geometry.marker.code_point, gaps, marker);
    if (marker.lines.empty()) return false;
    gap = item.lines.front().rect.left - s.geometry.marker_right;
  }
  item.rect = lines_box(item.lines);
  if (!has_text(item)) return false;
  // A bullet in the item's own marker column is a sibling and keeps the level; others go one
  // deeper.
  const int level = s.at_item_marker_column ? base_level : base_level + 1;
  style_nested_level(list, level, marker);
  out.bodies.push_back(std::move(item));
  out.markers.push_back(std::move(marker));
  out.items.push_back(ListItemInfo{level, 0, 0, LevelNumFmt::kBullet, {}});
  out.gaps.push_back(gap);
  return true;
}

void copy_item(const ListObject& list, std::size_t i, Rebuilt& out) {
  out.bodies.push_back(list.item_objects[i]);
  out.markers.push_back(list.marker_objects[i]);
  out.items.push_back(list.items[i]);
  // A list with fewer stored gaps than items gets 0 for the rest, which keeps the vectors equally
  // long.
  out.gaps.push_back(i < list.marker_positions.size() ? list.marker_positions[i] : 0.0f);
}

// Splits item i into `out`; false (nothing appended) when it is not split.
bool split_item(ListObject& list, std::size_t i, Rebuilt& out) {
  const TextObject& body = list.item_objects[i];
  if (body.lines.size() < 2) return false;
  float marker_right = 0.0f;
  float marker_left = 0.0f;
  bool trailing = false;
  const bool found = GetListMarkerGeometry(list.marker_objects[i], marker_right, marker_left, trailing);
  const std::vector<EmbeddedBulletStart> selected =
      select_starts(collect_starts(body, found, marker_left, body.lines.front().rect.left));
  if (selected.empty()) return false;
  TextObject head = body_part(body, 0, selected.front().marker_line);
  // Without text before the first bullet the original item would be left empty, so it stays
  // unsplit.
  if (!has_text(head)) return false;
  // These sizes let a failed split take back the entries it appended to out.
  const std::size_t mark = out.size();
  const std::size_t gap_mark = out.gaps.size();
  copy_item(list, i, out);
  out.bodies.back() = std::move(head);
  const ListItemInfo& record = list.items[i];
  // A negative level falls back to the depth of the number path: a path of three entries gives 2,
  // an empty one 0.
  const int base = record.level >= 0 ? record.level : std::max(static_cast<int>(record.number_path.size()) - 1, 0);
  for (std::size_t k = 0; k < selected.size(); ++k) {
    const std::size_t end = k + 1 < selected.size() ? selected[k + 1].marker_line : body.lines.size();
    if (!append_nested_item(list, body, selected[k], end, base, out)) {
      out.truncate(mark, gap_mark);
      return false;
    }
  }
  return true;
}

}  // namespace

bool PromoteEmbeddedNestedBulletItems(ListObject& list) {
  const std::size_t n = list.item_objects.size();
  // Items, bodies and markers are matched by index, so unequal counts end the work before an entry
  // is read; marker_positions may be shorter.
  if (n == 0 || list.items.size() != n || list.marker_objects.size() != n) return false;
  Rebuilt out;
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (split_item(list, i, out)) {
      any = true;
    } else {
      copy_item(list, i, out);
    }
  }
  if (!any) return false;
  list.item_objects = std::move(out.bodies);
  list.marker_objects = std::move(out.markers);
  list.items = std::move(out.items);
  list.marker_positions = std::move(out.gaps);
  return true;
}

}  // namespace morvent::core
