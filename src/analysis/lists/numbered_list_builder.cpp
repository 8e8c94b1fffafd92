/*
 * Turns a block of lines and their marker matches into a numbered list. Levels are assigned once
 * for the whole block, lines are then grouped into item bodies, and each body either loses its
 * marker and gets a level and number or stays whole as an unnumbered item. Both outcomes append to
 * `items`, `marker_positions` and `marker_objects`, which run parallel to `item_objects`. Bodies
 * are built in order, since numbers, jump checks and level styles depend on the items before them.
 */
#include "analysis/lists/numbered_list_builder.h"

#include <algorithm>
#include <cstddef>

#include "analysis/geometry/glyph_box_union.h"
#include "analysis/lists/marker_removal.h"
#include "analysis/lists/marker_run_style.h"
#include "analysis/lists/numbered_list_levels.h"
#include "analysis/lists/sequence_evidence.h"

namespace morvent::core {
namespace {

using nimbel::common::LevelNumFmt;
using nimbel::common::ListItemInfo;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;
using utils::MatchResult;

constexpr int kMaxNumberJump = 50;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The largest N of the "%N" parts of a level text; 1 without any.
int level_text_depth(const std::string& text) {
  int depth = 0;
  for (std::size_t p = 0; p < text.size(); ++p) {
    if (text[p] != '%' || p + 1 >= text.size() || !is_digit(text[p + 1])) continue;
    // The cap of 1000 keeps a long digit run from overflowing; "%1.%2.%3" gives 3.
    int n = 0;
    while (p + 1 < text.size() && is_digit(text[p + 1])) n = std::min(n * 10 + (text[++p] - '0'), 1000);
    depth = std::max(depth, n);
  }
  return depth == 0 ? 1 : depth;
}

// Byte ranges of the "%N" parts of a level text.
std::vector<std::pair<std::size_t, std::size_t>> number_parts(const std::string& text) {
  std::vector<std::pair<std::size_t, std::size_t>> parts;
  for (std::size_t p = 0; p < text.size(); ++p) {
    if (text[p] != '%' || p + 1 >= text.size() || !is_digit(text[p + 1])) continue;
    std::size_t end = p + 1;
    while (end < text.size() && is_digit(text[end])) ++end;
    parts.emplace_back(p, end);
    // The loop's own increment then resumes at `end`; "%1.%2)" yields the ranges 0-2 and 3-5.
    p = end - 1;
  }
  return parts;
}

// The text after the last "%N" part.
std::string level_suffix(const std::string& text) {
  const auto parts = number_parts(text);
  return parts.empty() ? std::string() : text.substr(parts.back().second);
}

// A single-number level text for level index a: "%1." stays at 0, becomes "%2." at 1.
std::string renumbered_level_text(std::string text, int a) {
  if (number_parts(text).size() > 1) text = "%1" + level_suffix(text);
  if (text.empty()) text = "%1.";
  if (a <= 0) return text;
  const std::string own = '%' + std::to_string(a + 1);
  const auto parts = number_parts(text);
  if (parts.empty()) return own + ".";
  std::string out;
  std::size_t from = 0;
  for (const auto& [begin, end] : parts) {
    out += text.substr(from, begin - from) + own;
    from = end;
  }
  return out + text.substr(from);
}

bool has_full_width_digit(const std::string& token) {
  for (std::size_t p = 0; p + 2 < token.size(); ++p) {
    // In UTF-8 the full-width digits U+FF10 to U+FF19 are the bytes EF BC 90 to EF BC 99.
    if (static_cast<unsigned char>(token[p]) == 0xEF && static_cast<unsigned char>(token[p + 1]) == 0xBC) {
      const auto b = static_cast<unsigned char>(token[p + 2]);
      if (b >= 0x90 && b <= 0x99) return true;
    }
  }
  return false;
}

// Folds the two enclosed formats into plain decimals for the level style only; the item itself
// still stores the format of its match.
LevelNumFmt level_format(const MatchResult& m) {
  if (m.format != LevelNumFmt::kDecimalEnclosedFullstop && m.format != LevelNumFmt::kDecimalEnclosedParen) {
    return m.format;
  }
  return has_full_width_digit(m.token) ? LevelNumFmt::kDecimalFullWidth : LevelNumFmt::kDecimal;
}

std::size_t span_chars(const TextSpan& span) {
  if (!span.chars.empty()) return span.chars.size();
  std::size_t n = 0;
  // Counts the bytes that are not UTF-8 continuation bytes, so a multi-byte character counts once.
  for (const char c : span.text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

std::string span_utf8(const TextSpan& span) {
  if (!span.text.empty()) return span.text;
  std::string text;
  for (const auto& c : span.chars) text += utils::unicode_to_utf8(c.code_point);
  return text;
}

// The span holding the marker's first character supplies the marker run.
void style_marker_run(ListLevelStyle& level, const TextLine& line, const MatchResult& m) {
  std::string text;
  for (const TextSpan& span : line.spans) text += span_utf8(span);
  // `markerStart` is a byte offset into the joined text, while spans are measured in characters,
  // so it is clamped and converted first.
  const std::size_t limit = std::min(static_cast<std::size_t>(std::max(m.markerStart, 0)), text.size());
  std::size_t before = 0;
  for (std::size_t p = 0; p < limit; ++p) before += (static_cast<unsigned char>(text[p]) & 0xC0) != 0x80 ? 1 : 0;
  std::size_t running = 0;
  for (const TextSpan& span : line.spans) {
    const std::size_t n = span_chars(span);
    running += n;
    // With spans of 3 and 5 characters and 3 characters before the marker, the first span ends at
    // 3 and is passed over, and the second is taken. A marker start at the end of the text selects
    // no span.
    if (n == 0 || running <= before) continue;
    set_level_marker_run(level, span.style);
    return;
  }
}

// Keeps references to its arguments, so they must outlive it. `first_lines_` is indexed like
// `item_objects`, so the list must arrive without item objects.
class NumberedListBuilder {
 public:
  NumberedListBuilder(ListObject& list, const std::vector<TextLine>& lines, const std::vector<MatchResult>& matches,
                      const std::vector<std::string>& texts)
      : list_(list), lines_(lines), matches_(matches), texts_(texts), levels_(assign_list_levels(lines, matches)) {}

  void build() {
    group_items();
    for (std::size_t b = 0; b < list_.item_objects.size(); ++b) build_item(b);
  }

 private:
  // One body per item: a numbered line starts it, other lines join it.
  void group_items() {
    std::vector<TextLine> pending;
    std::size_t first = 0;
    bool in_item = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (levels_[i] >= 0) {
        flush(pending, first);
        first = i;
        in_item = true;
      }
      pending.push_back(lines_[i]);
      // Lines ahead of the first numbered one become bodies of their own. Levels -1, 0, -1, 0 give
      // the bodies {0}, {1, 2} and {3}.
      if (!in_item) flush(pending, i);
    }
    flush(pending, first);
  }

  void flush(std::vector<TextLine>& pending, std::size_t first) {
    if (pending.empty()) return;
    TextObject body;
    body.num = -1;
    body.type = nimbel::common::ObjectType::kParagraph;
    // The rectangle has to be taken before the lines are moved out of `pending`.
    body.rect = utils::get_max_rect(pending, &TextLine::rect);
    body.lines = std::move(pending);
    pending.clear();
    list_.item_objects.push_back(std::move(body));
    first_lines_.push_back(first);
  }

  // Adds one entry to each parallel list, so that later items keep matching their bodies by index.
  void unnumbered() {
    list_.items.push_back(ListItemInfo{-1, 0, 0, LevelNumFmt::kNone, {}});
    list_.marker_positions.push_back(0.0f);
    list_.marker_objects.emplace_back();
  }

  // Compares with the nearest earlier item of the level that has a positive first marker value; a
  // difference of 50 passes, 51 does not. Without such an item nothing counts as a jump.
  bool number_jumps(int level, int value) const {
    for (auto it = list_.items.rbegin(); it != list_.items.rend(); ++it) {
      if (it->level == level && it->first_marker_value > 0) return value - it->first_marker_value > kMaxNumberJump;
    }
    return false;
  }

  void build_item(std::size_t b) {
    TextObject& body = list_.item_objects[b];
    const std::size_t s = first_lines_[b];
    if (body.lines.empty()) return;
    if (s >= matches_.size() || levels_[s] < 0) return unnumbered();
    const MatchResult& m = matches_[s];
    if (number_jumps(levels_[s], m.value)) return unnumbered();
    const char lead = FirstNonSpaceByte(m.bodyText);
    // A slash right after the number suggests a fraction or a path rather than a list marker.
    if (lead == '/' || lead == '\\') return unnumbered();
    // A body that itself starts with a digit may be running text, so the neighbouring matches must
    // support the sequence.
    if (is_digit(lead) && !HasConservativeDecimalSequenceEvidence(matches_, texts_, s)) return unnumbered();
    // Marker removal edits the front line in place. The copy of the line serves the marker run,
    // whose offset refers to the unedited text, and the copy of the body allows a rollback.
    const TextLine kept_line = body.lines.front();
    const TextObject kept = body;
    TextObject marker;
    const float right = utils::removeListPrefixWithMatcher(body.lines.front(), m, marker);
    // A marker with no visible text after it is put back. This must come before the marker is
    // stored, or `marker_objects` would gain two entries for one item.
    if (!HasVisibleText(body.lines.front())) {
      body = kept;
      return unnumbered();
    }
    list_.marker_objects.push_back(std::move(marker));
    const int depth = level_text_depth(m.levelText);
    // A multi-part level text fixes the level by itself: "%1.%2" has depth 2 and goes to level 1,
    // whatever level the geometry gave.
    const int level = depth >= 2 ? depth - 1 : levels_[s];
    std::vector<int> path = ParseDottedSegments(m.token);
    if (path.size() > static_cast<std::size_t>(depth)) path.resize(static_cast<std::size_t>(depth));
    // A path too short to be indexed by `level` is dropped, so a non-empty path can be read at
    // `level` without a further check.
    if (level >= static_cast<int>(path.size())) path.clear();
    if (static_cast<int>(list_.numbering.levels.size()) <= level) {
      list_.numbering.levels.resize(static_cast<std::size_t>(level) + 1);
    }
    // A format of kNone marks a level not styled yet; the first item to reach it sets the style
    // and later ones leave it alone.
    if (list_.numbering.levels[static_cast<std::size_t>(level)].num_fmt == LevelNumFmt::kNone) {
      style_level(level, depth, path, m, kept_line, s);
    }
    number_item(level, depth, path, m, s);
    body.lines.front().cleanup(false);
    // The body has shrunk with its marker, so its rectangle is computed again before the gap is
    // measured from it.
    body.rect = utils::get_max_rect(body.lines, &TextLine::rect);
    const float left = body.lines.front().rect.left;
    // The gap between marker and body, never negative: a right edge of 40 and a body left of 52
    // store 12.
    list_.marker_positions.push_back(right > left ? 0.0f : left - right);
  }

  void style_level(int level, int depth, const std::vector<int>& path, const MatchResult& m, const TextLine& line,
                   std::size_t s) {
    // This reference stays valid through `style_parents`, which fills existing levels and does not
    // resize the vector.
    ListLevelStyle& style = list_.numbering.levels[static_cast<std::size_t>(level)];
    style.num_fmt = level_format(m);
    style.level_text = depth >= 2 ? m.levelText : renumbered_level_text(m.levelText, levels_[s]);
    // The level starts at the number of its first item, so a path of {2, 3} at level 1 starts at
    // 3.
    style.level = depth >= 2 && !path.empty() ? path[static_cast<std::size_t>(level)] : std::max(m.value, 1);
    if (depth >= 2) style_parents(level, path, m);
    style_marker_run(style, line, m);
  }

  // Gives still unstyled ancestors a decimal style with the same suffix. For "%1.%2.%3." they
  // become "%1." and "%1.%2.", starting at the matching path segments, or at 1 without a path.
  void style_parents(int level, const std::vector<int>& path, const MatchResult& m) {
    const std::string suffix = level_suffix(m.levelText);
    for (int p = 0; p < level; ++p) {
      ListLevelStyle& parent = list_.numbering.levels[static_cast<std::size_t>(p)];
      if (parent.num_fmt != LevelNumFmt::kNone) continue;
      parent.num_fmt = LevelNumFmt::kDecimal;
      parent.level_text = "%1";
      for (int k = 2; k <= p + 1; ++k) parent.level_text += ".%" + std::to_string(k);
      parent.level_text += suffix;
      parent.level = static_cast<std::size_t>(p) < path.size() ? path[static_cast<std::size_t>(p)] : 1;
    }
  }

  void number_item(int level, int depth, const std::vector<int>& path, const MatchResult& m, std::size_t s) {
    // Multi-part numbers are taken as they stand and leave the counters untouched.
    if (depth >= 2) {
      const int number = path.empty() ? std::max(m.value, 1) : path[static_cast<std::size_t>(level)];
      list_.items.push_back(ListItemInfo{level, number, number, m.format, path});
      return;
    }
    const auto l = static_cast<std::size_t>(level);
    if (counters_.size() <= l) {
      counters_.resize(l + 1, 0);
      starts_.resize(l + 1, 0);
    }
    const int prev = counters_[l];
    const int candidate = m.value > 0 ? m.value : (prev > 0 ? prev + 1 : 1);
    const bool restart = levels_[s] != 0 && m.value == 1;
    // Numbers rise within a run: after 3, a marker 7 stays 7 and a second 3 becomes 4. A marker 1
    // restarts the count at level 1, while at level 0 it continues as 4.
    const int number = prev <= 0 || restart || candidate > prev ? candidate : prev + 1;
    counters_[l] = number;
    if (restart || starts_[l] == 0) starts_[l] = number;
    list_.items.push_back(ListItemInfo{level, number, starts_[l] < 2 ? 1 : starts_[l], m.format, {}});
  }

  ListObject& list_;
  const std::vector<TextLine>& lines_;
  const std::vector<MatchResult>& matches_;
  const std::vector<std::string>& texts_;
  const std::vector<int> levels_;
  std::vector<std::size_t> first_lines_;
  // Last number given out per level, 0 before the first.
  std::vector<int> counters_;
  // Number at which the current run of each level began, 0 before the first.
  std::vector<int> starts_;
};

}  // namespace

void build_numbered_list(ListObject& list, const std::vector<TextLine>& lines, const std::vector<MatchResult>& matches,
                         const std::vector<std::string>& texts) {
  NumberedListBuilder(list, lines, matches, texts).build();
}

}  // namespace morvent::core
