/*
 * Evens out the word spacing of OCR margin lines that repeat across pages, rewriting their
 * characters in place. Each suitable object is first reduced to its text without spaces plus the
 * places where spaces stood, and objects with equal reduced text form a group. The group then
 * votes on the gap pattern, and members that differ from a clear winner are rebuilt with it.
 * Headers and footers go through the same steps in separate passes.
 */
#include "analysis/page_numbers/running_margin_spacing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "analysis/merging/flow_candidates.h"
#include "model/string_utils.h"

namespace morvent::conversion::common {
namespace {

using nimbel::common::Char;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// One OCR margin line: its visible characters without spaces, and the positions before which a
// space stood.
struct MarginSpacingProfile {
  // Not owned: it points into a page's header or footer list, which must not be resized or
  // reordered until the group has been re-spaced.
  PageObject* object = nullptr;
  std::wstring compact_text;
  // Counted in visible characters: "Annual Report 7" has the compact text "AnnualReport7" and gaps
  // 6 and 12.
  std::vector<std::size_t> gap_positions;
};

bool is_margin_space(std::uint32_t cp) { return cp == ' ' || cp == 0xA0 || cp == 0x3000; }

// One such character takes the whole line out of the repair, as profile_of then returns no
// profile.
bool ends_profile(std::uint32_t cp) { return cp == 0 || cp == '\t' || cp == '\n' || cp == '\r'; }

std::optional<MarginSpacingProfile> profile_of(PageObject& object) {
  const nimbel::common::TextObject* text = object.get_text();
  if (text == nullptr || text->lines.size() != 1 || !utils::line_has_ocr_provenance(text->lines.front())) {
    return std::nullopt;
  }
  MarginSpacingProfile profile{&object, {}, {}};
  bool pending = false;
  for (const TextSpan& span : text->lines.front().spans) {
    if (span.chars.empty()) return std::nullopt;
    for (const Char& c : span.chars) {
      if (ends_profile(c.code_point)) return std::nullopt;
      if (is_margin_space(c.code_point)) {
        // Spaces before the first visible character leave no gap, and trailing ones are never
        // recorded because no character follows. The flag outlives the span, so a space ending one
        // span counts before the next; a run of spaces counts once.
        pending = pending || !profile.compact_text.empty();
        continue;
      }
      if (pending) profile.gap_positions.push_back(profile.compact_text.size());
      profile.compact_text.push_back(static_cast<wchar_t>(c.code_point));
      pending = false;
    }
  }
  if (profile.compact_text.empty()) return std::nullopt;
  return profile;
}

std::string signature(const std::vector<std::size_t>& gaps) {
  std::string text;
  // The comma keeps lists apart that would otherwise join alike: {1, 12} gives "1,12," and {11, 2}
  // gives "11,2,". No gaps at all is a pattern too, with the empty key.
  for (const std::size_t gap : gaps) text += std::to_string(gap) + ",";
  return text;
}

// The gap positions most profiles of the group share, when one pattern leads alone with at
// least two members.
std::optional<std::vector<std::size_t>> dominant_gaps(const std::vector<MarginSpacingProfile>& group) {
  std::map<std::string, std::pair<int, const MarginSpacingProfile*>> counts;
  for (const MarginSpacingProfile& profile : group) {
    auto& [count, first] = counts[signature(profile.gap_positions)];
    // A new map entry starts at zero, so the first profile with a pattern stands for it.
    if (count++ == 0) first = &profile;
  }
  int best = 0;
  int ties = 0;
  const MarginSpacingProfile* leader = nullptr;
  for (const auto& [key, entry] : counts) {
    if (entry.first > best) {
      best = entry.first;
      // A higher count clears ties among lower ones: counts 2, 2, 3 end with best 3 and no tie.
      // The winner needs no majority; 2 of 5 suffices when the other three patterns differ.
      ties = 0;
      leader = entry.second;
    } else if (entry.first == best) {
      ++ties;
    }
  }
  if (best < 2 || ties > 0) return std::nullopt;
  return leader->gap_positions;
}

// A space of no source between the previous visible character's box (none for the first)
// and `next`.
Char inserted_space(const std::optional<Rect>& previous, const Char& next) {
  float x0 = next.box.left;
  float x1 = next.box.right;
  if (previous && previous->valid() && next.box.valid()) {
    if (previous->right > next.box.left) {
      // Overlapping boxes give a space of zero width at their midpoint: a right edge of 52 and a
      // left edge of 50 put it at 51. Without a valid previous box the space takes the extent of
      // the next character.
      x0 = x1 = (previous->right + next.box.left) * 0.5f;
    } else {
      x0 = previous->right;
      x1 = next.box.left;
    }
  }
  Char space;
  space.char_code = ' ';
  space.code_point = space.alt_code = ' ';
  space.keep = true;
  space.origin = {x0, next.origin.y};
  space.box = {x0, next.box.top, x1, next.box.bottom};
  space.char_value = NAN;
  return space;
}

Rect union_of_boxes(const std::vector<Char>& chars) {
  Rect box;
  for (const Char& c : chars) box.union_rect(c.box, false);
  return box;
}

void respace_line(PageObject& object, const std::vector<std::size_t>& gaps) {
  TextLine& line = object.get_text()->lines.front();
  // Runs on across spans, because gap positions count from the start of the line. The object must
  // have passed profile_of, which ensures a text with one line.
  std::size_t visible = 0;
  std::optional<Rect> previous;
  for (TextSpan& span : line.spans) {
    std::vector<Char> chars;
    for (const Char& c : span.chars) {
      if (is_margin_space(c.code_point)) continue;
      if (visible > 0 && std::find(gaps.begin(), gaps.end(), visible) != gaps.end()) {
        // The space joins the span of the character after it, even when the gap lies between two
        // spans.
        chars.push_back(inserted_space(previous, c));
      }
      chars.push_back(c);
      ++visible;
      previous = c.box;
    }
    span.chars = std::move(chars);
  }
  // Spans that held only spaces are now empty. They go before the boxes are rebuilt, and
  // profile_of would refuse a line that still had one.
  std::erase_if(line.spans, [](const TextSpan& span) { return span.chars.empty(); });
  Rect line_box;
  for (TextSpan& span : line.spans) {
    span.rect = union_of_boxes(span.chars);
    span.char_count = static_cast<std::int32_t>(span.chars.size());
    span.font_plan = {};
    std::wstring text;
    for (const Char& c : span.chars) text.push_back(static_cast<wchar_t>(c.code_point));
    span.text = utils::StringUtils::wide_to_utf8(text);
    line_box.union_rect(span.rect, false);
  }
  line.rect = line_box;
  // Line, text and object share one box, so all three shrink together when outer spaces are
  // dropped.
  object.get_text()->rect = line_box;
  object.rect = line_box;
}

void repair_repeated_margin_spacing(std::vector<nimbel::common::Page>& pages, bool header) {
  std::map<std::wstring, std::vector<MarginSpacingProfile>> groups;
  for (nimbel::common::Page& page : pages) {
    // Both lists are lvalues of one type, so the choice yields a reference and the profiles keep
    // addresses of the real objects, not of copies.
    for (PageObject& object : header ? page.header_objects : page.footer_objects) {
      if (std::optional<MarginSpacingProfile> profile = profile_of(object)) {
        groups[profile->compact_text].push_back(std::move(*profile));
      }
    }
  }
  for (const auto& [text, group] : groups) {
    const std::optional<std::vector<std::size_t>> gaps = dominant_gaps(group);
    if (!gaps) continue;
    for (const MarginSpacingProfile& profile : group) {
      // Members that already agree are left untouched, including any doubled or outer spaces,
      // which the profile does not record.
      if (profile.gap_positions != *gaps) respace_line(*profile.object, *gaps);
    }
  }
}

}  // namespace

void normalize_ocr_running_margin_text(std::vector<nimbel::common::Page>& pages) {
  repair_repeated_margin_spacing(pages, true);
  repair_repeated_margin_spacing(pages, false);
}

}  // namespace morvent::conversion::common
