/*
 * Cuts a span into runs that each have one script group and, for OCR text, one state of coverage
 * by the primary face. Neutral characters first take the group of a neighbour where the face
 * allows it; then the span is cut wherever group or coverage changes, and each piece gets its own
 * text, box and language. One SpanFaceCoverage serves both steps, so the span's style and font
 * plan must not change until the cuts are known. The slot resolvers use none of this and answer
 * with the given family for each slot.
 */
#include "font/script_slot_resolver.h"

#include <algorithm>
#include <span>

#include "font/primary_face_coverage.h"
#include "model/code_point_classes.h"
#include "model/utf8.h"

namespace font {
namespace {

using nimbel::common::Char;
using nimbel::common::FontLanguage;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// 0 neutral, 1 + the script class for classes 0 to 8 (1 Latin, 2 Han, ... 9 Indic).
using ScriptGroup = int;
constexpr ScriptGroup kNeutral = 0;
constexpr ScriptGroup kLatinGroup = 1;
constexpr ScriptGroup kKanaGroup = 4;
constexpr ScriptGroup kHangulGroup = 5;
constexpr ScriptGroup kThaiGroup = 6;
// Script classes from this number on count as neutral, so the order of utils::Script decides the
// grouping.
constexpr int kFirstNeutralClass = 9;

// The shift by one leaves 0 free for neutral: class 0 becomes group 1, class 8 group 9, and class
// 9 or above gives 0.
ScriptGroup script_group(uint32_t cp) {
  const int script = static_cast<int>(utils::classify_codepoint(cp));
  return script < kFirstNeutralClass ? script + 1 : kNeutral;
}

bool is_east_asian_group(ScriptGroup group) { return group >= 2 && group <= 5; }

// Whether a neutral character may join the neighbouring group.
bool may_take_group(SpanFaceCoverage& coverage_of, uint32_t cp, ScriptGroup neighbour) {
  if (neighbour == kNeutral) return false;
  // Neutral ASCII does not join East Asian text. It may still take the group of a Latin neighbour
  // on the other side.
  if (is_east_asian_group(neighbour) && cp < 0x80) return false;
  const PrimaryFaceCoverage coverage = coverage_of.of(cp);
  // Only a definite miss refuses the join; an undetermined answer lets it happen.
  return !(coverage.determined && !coverage.covered);
}

// One pass over the characters of `span`, forwards or backwards: a neutral character takes the
// last script group seen.
void spread_groups(const TextSpan& span, SpanFaceCoverage& coverage_of, bool backwards,
                   std::vector<ScriptGroup>& groups) {
  // A refused character does not reset this, so a later neutral can still take the same group.
  ScriptGroup last = kNeutral;
  const std::size_t n = groups.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = backwards ? n - 1 - k : k;
    if (groups[i] != kNeutral) {
      last = groups[i];
    } else if (may_take_group(coverage_of, span.chars[i].code_point, last)) {
      groups[i] = last;
    }
  }
}

std::vector<ScriptGroup> resolved_groups(const TextSpan& span, SpanFaceCoverage& coverage_of) {
  std::vector<ScriptGroup> groups;
  groups.reserve(span.chars.size());
  for (const Char& c : span.chars) groups.push_back(script_group(c.code_point));
  // The forward pass runs first, so a neutral between two scripts goes with the text before it.
  // The backward pass fills what is left: groups 0 1 0 4 become 0 1 1 4, then 1 1 1 4, if no join
  // is refused.
  spread_groups(span, coverage_of, false, groups);
  spread_groups(span, coverage_of, true, groups);
  return groups;
}

// Per character: covered by the primary face (OCR spans only; an undetermined answer counts as
// covered). Characters before the first that needs a glyph take that character's state.
std::vector<bool> coverage_states(const TextSpan& span, SpanFaceCoverage& coverage_of) {
  std::vector<bool> states(span.chars.size(), true);
  if (!span.is_ocr) return states;
  bool state = true;
  std::size_t first_glyph = states.size();
  for (std::size_t i = 0; i < states.size(); ++i) {
    const uint32_t cp = span.chars[i].code_point;
    if (utils::requires_independent_font_glyph(cp)) {
      const PrimaryFaceCoverage coverage = coverage_of.of(cp);
      state = coverage.covered || !coverage.determined;
      first_glyph = std::min(first_glyph, i);
    }
    // A character that needs no glyph repeats the state of the one before it, so a space does not
    // start a new piece.
    states[i] = state;
  }
  // If no character needs a glyph, first_glyph still equals the size and all states stay true.
  for (std::size_t i = 0; i < first_glyph && first_glyph < states.size(); ++i) states[i] = states[first_glyph];
  return states;
}

bool is_placeholder_glyph(const TextSpan& span) {
  if (span.image_index < 0 || !span.text.empty() || span.chars.size() != 1) return false;
  const Char& c = span.chars.front();
  return c.keep && c.char_code == 0 && c.code_point == 0 && c.alt_code == 0;
}

// The characters must not be empty: when no box is valid, the last character's box is returned.
Rect piece_rect(const std::vector<Char>& chars) {
  Rect rect;
  bool found = false;
  for (const Char& c : chars) {
    if (!c.box.valid(-1.0f)) continue;
    if (found) {
      rect.union_rect(c.box, false);
    } else {
      rect = c.box;
      found = true;
    }
  }
  return found ? rect : chars.back().box;
}

// Han, neutral and the remaining groups keep the language the span already had.
void set_piece_language(ScriptGroup group, TextSpan& piece) {
  switch (group) {
    case kLatinGroup:
      piece.style.language = FontLanguage::kLatin;
      break;
    case kKanaGroup:
      piece.style.language = FontLanguage::kJapanese;
      break;
    case kHangulGroup:
      piece.style.language = FontLanguage::kKorean;
      break;
    case kThaiGroup:
      piece.style.language = FontLanguage::kThai;
      break;
    default:
      break;
  }
}

// The piece's count, text, box and language from its characters; a piece after the first
// loses the span's split and leading-tab marks. A text piece stands for no inline image: its
// characters' indexes are positions in the source text, not image indexes.
void describe_piece(TextSpan& piece, ScriptGroup group, bool first) {
  piece.char_count = static_cast<int32_t>(piece.chars.size());
  piece.text.clear();  // its buffer kept
  for (const Char& c : piece.chars) morvent::utils::utf8::append(piece.text, c.code_point);
  piece.rect = piece_rect(piece.chars);
  set_piece_language(group, piece);
  if (!first) {
    piece.is_split_piece = false;
    piece.split_piece = 0;
    piece.clear_leading_tab();
  }
}

TextSpan make_piece(const TextSpan& span, std::size_t begin, std::size_t end, ScriptGroup group,
                    bool first) {
  TextSpan piece(span, nimbel::common::kWithoutContent);
  piece.chars.assign(span.chars.begin() + static_cast<std::ptrdiff_t>(begin),
                     span.chars.begin() + static_cast<std::ptrdiff_t>(end));
  describe_piece(piece, group, first);
  return piece;
}

// Widens boxes sideways so the pieces leave no holes in the span. Pieces 10 to 20 and 23 to 30 in
// a span from 8 to 32 become 8 to 23 and 23 to 32. Overlapping boxes are not trimmed, and the list
// must hold at least one piece.
void close_gaps(const Rect& span_rect, std::span<TextSpan> pieces) {
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    Rect& rect = pieces[i].rect;
    const Rect& next = pieces[i + 1].rect;
    if (rect.valid() && next.valid() && next.left > rect.right) rect.right = next.left;
  }
  if (!span_rect.valid()) return;
  Rect& first = pieces.front().rect;
  if (first.valid() && first.left > span_rect.left) first.left = span_rect.left;
  Rect& last = pieces.back().rect;
  if (last.valid() && last.right < span_rect.right) last.right = span_rect.right;
}

// Where each piece ends: a piece is a maximal run of one group and one coverage state.
std::vector<std::size_t> piece_ends(const std::vector<ScriptGroup>& groups, const std::vector<bool>& covered) {
  std::vector<std::size_t> ends;
  std::size_t begin = 0;
  // The index runs one past the last character so that the final run is closed too: groups 1 1 4
  // with equal coverage give the ends 2 and 3.
  for (std::size_t i = 1; i <= groups.size(); ++i) {
    if (i < groups.size() && groups[i] == groups[begin] && covered[i] == covered[begin]) continue;
    ends.push_back(i);
    begin = i;
  }
  return ends;
}

}  // namespace

// True when all characters are neutral and the primary face definitely lacks a glyph for at least
// one of them. A single character with a script of its own decides against it before any coverage
// is asked.
bool ScriptSlotResolver::should_inherit_line_east_asia_font(const TextSpan& span, const std::string&) {
  if (span.chars.empty()) return false;
  for (const Char& c : span.chars) {
    if (static_cast<int>(utils::classify_codepoint(c.code_point)) < kFirstNeutralClass) return false;
  }
  SpanFaceCoverage coverage_of(span);
  for (const Char& c : span.chars) {
    if (!utils::requires_independent_font_glyph(c.code_point)) continue;
    const PrimaryFaceCoverage coverage = coverage_of.of(c.code_point);
    if (coverage.determined && !coverage.covered) return true;
  }
  return false;
}

// An empty result means there is nothing to replace: the span had no characters, is an image
// placeholder, or was a single run and has been updated in place.
std::vector<TextSpan> ScriptSlotResolver::cut_metric_runs(TextSpan& span) {
  std::vector<TextSpan> pieces;
  if (span.chars.empty() || is_placeholder_glyph(span)) return pieces;
  SpanFaceCoverage coverage_of(span);
  const std::vector<ScriptGroup> groups = resolved_groups(span, coverage_of);
  const std::vector<std::size_t> ends = piece_ends(groups, coverage_states(span, coverage_of));
  // Copied because describe_piece overwrites the span's own box in the single-run case.
  const Rect span_rect = span.rect;
  if (ends.size() == 1) {
    // The one piece is the span itself, its characters and overlays kept.
    describe_piece(span, groups.front(), true);
    close_gaps(span_rect, std::span<TextSpan>(&span, 1));
    return pieces;
  }
  std::size_t begin = 0;
  for (const std::size_t end : ends) {
    // pieces is still empty when the first piece is made, which is how that piece keeps the split
    // and leading-tab marks.
    pieces.push_back(make_piece(span, begin, end, groups[begin], pieces.empty()));
    begin = end;
  }
  // Overlays go to the first piece alone, so they are not repeated on the others.
  pieces.front().overlays = std::move(span.overlays);
  close_gaps(span_rect, pieces);
  return pieces;
}

ScriptSlots ScriptSlotResolver::resolve(const TextSpan&, const std::string& family, FontLanguage) {
  return {family, family, family};
}

ScriptSlots ScriptSlotResolver::resolve_codepoints(const std::vector<uint32_t>&, const std::string& family,
                                                   FontLanguage) {
  return {family, family, family};
}

}  // namespace font
