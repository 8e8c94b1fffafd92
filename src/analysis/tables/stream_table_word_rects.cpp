/*
 * Builds alternative lists of cell-sized boxes from the text spans over a table region. The spans
 * become three kinds of material: whole span boxes, glyph words and typed tokens. Currency signs
 * are matched to amounts once, on the tokens, and the attachment modes then turn those same
 * matches into lists of their own, from tokens (semantic) or from glyph words (visual). Order
 * matters: the list that ends up at the front supplies the returned boxes, and a list whose boxes
 * are already present does not get a second entry.
 */
#include "analysis/tables/stream_table_word_rects.h"

#include <algorithm>
#include <string>

#include "analysis/tables/stream_tokens.h"
#include "analysis/utils/tolerant_sort.h"

namespace morvent::utils {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextSpan;
using veltable::StreamTableRectCandidate;
using veltable::detail::CurrencyMatch;
using veltable::detail::kCurrencyToken;
using veltable::detail::SignMatches;
using veltable::detail::StreamToken;

// How signs are tied to amounts in one candidate: not at all, to the amount after the sign, to the
// amount before it, or side by side judged sign by sign.
enum AttachmentMode { kIndependent = 0, kPrefix = 1, kSuffix = 2, kMixed = 3 };

// Tokens closer than this on one line form one cell box.
constexpr float kCellJoinGap = 7.0f;
// Visual words are glyph words closer than this.
constexpr float kVisualWordGap = 1.5f;

// Spans over the region in three forms. SignMatches refer to `tokens` by index, so its order must
// not change once the signs are matched.
struct SpanMaterial {
  std::vector<Rect> span_boxes;
  std::vector<Rect> glyph_words;
  std::vector<StreamToken> tokens;
};

// The comparisons are strict, so a span that merely touches the region's edge is left out. A span
// that overlaps it partly is taken whole, not clipped.
bool overlaps_region(const Rect& box, const Rect& region) {
  return box.left < region.right && region.left < box.right && box.top < region.bottom && region.top < box.bottom;
}

SpanMaterial material_of(const Rect& rect, const std::vector<TextSpan>& spans) {
  SpanMaterial m;
  for (const TextSpan& span : spans) {
    if (!overlaps_region(span.rect, rect)) continue;
    m.span_boxes.push_back(span.rect);
    veltable::detail::append_glyph_words(span, m.glyph_words);
    veltable::detail::append_span_tokens(span, m.tokens);
  }
  return m;
}

// Closeness plus a bonus for amounts aligned on the right edge, capped at four. Gap 4 of limit 20
// with support 3 gives 0.24 + 0.8 = 1.04. The floor of 1 on the limit keeps the division defined
// when the limit is 0.
float rating(const CurrencyMatch& m) {
  return static_cast<float>(std::min(m.support, 4)) * 0.08f + (1.0f - m.gap / std::max(1.0f, m.limit));
}

// The match a sign uses in a mode; null for none.
const CurrencyMatch* chosen_match(const SignMatches& s, AttachmentMode mode) {
  // A side must lead by more than this to win in mixed mode. Ratings of 1.04 and 0.58 pick the
  // first side, while 0.80 and 0.75 pick neither and the sign stays on its own.
  constexpr float kClearLead = 0.12f;
  const bool has_prefix = s.prefix.number_index >= 0;
  const bool has_suffix = s.suffix.number_index >= 0;
  switch (mode) {
    case kPrefix:
      // The returned pointer refers into `s`, so the matches must outlive its use.
      return has_prefix ? &s.prefix : nullptr;
    case kSuffix:
      return has_suffix ? &s.suffix : nullptr;
    case kMixed:
      if (has_prefix && has_suffix) {
        const float p = rating(s.prefix);
        const float q = rating(s.suffix);
        if (q > p + kClearLead) return &s.suffix;
        return p > q + kClearLead ? &s.prefix : nullptr;
      }
      return has_prefix ? &s.prefix : (has_suffix ? &s.suffix : nullptr);
    case kIndependent:
      break;
  }
  return nullptr;
}

// Exact comparison, box by box and in order; lists with the same boxes in another order count as
// different.
bool same_boxes(const std::vector<Rect>& a, const std::vector<Rect>& b) { return a == b; }

// Two tokens that both carry a currency stay apart however close they are, so neighbouring amounts
// such as "$5 $7" do not fuse. The gap is tested on both sides: with a right edge at 100, a token
// starting at 106 joins and one starting at 107 does not. Overlapping tokens on one line join too.
bool joins_cell(const StreamToken& last, const StreamToken& t) {
  return last.kind != kCurrencyToken && t.kind != kCurrencyToken && !(last.has_currency && t.has_currency) &&
         veltable::detail::on_one_stream_line(last.rect, t.rect) && !(t.rect.right <= last.rect.left - kCellJoinGap) &&
         !(t.rect.left >= last.rect.right + kCellJoinGap);
}

// Takes the tokens by value because it filters and sorts them. After sorting, each token is
// compared with the last merged box alone, so reading order is a precondition of the merge. A sign
// that was not attached remains a box of its own.
std::vector<Rect> cell_boxes(std::vector<StreamToken> tokens) {
  std::erase_if(tokens, [](const StreamToken& t) { return !t.rect.valid(); });
  tolerant_sort(tokens.begin(), tokens.end(), [](const StreamToken& a, const StreamToken& b) {
    return veltable::detail::stream_reading_less(a.rect, b.rect);
  });
  std::vector<StreamToken> merged;
  for (const StreamToken& t : tokens) {
    if (!merged.empty() && joins_cell(merged.back(), t)) {
      merged.back().rect.union_rect(t.rect, false);
      // The flag must carry over, or a merged cell could take in a second amount with a currency.
      merged.back().has_currency = merged.back().has_currency || t.has_currency;
    } else {
      merged.push_back(t);
    }
  }
  std::vector<Rect> boxes;
  for (const StreamToken& t : merged) boxes.push_back(t.rect);
  return boxes;
}

// Keeps one entry per box list. A duplicate with a higher weight passes on its label and weight,
// but the entry keeps its place. For example, when signs exist but no prefix attaches, the prefix
// entry has weight 0 and the independent list has the same boxes, so the first entry becomes
// "semantic-independent" with weight 1.
void add_candidate(std::vector<StreamTableRectCandidate>& list, StreamTableRectCandidate candidate) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const StreamTableRectCandidate& c) {
    return same_boxes(c.rects, candidate.rects);
  });
  if (it == list.end()) {
    list.push_back(std::move(candidate));
  } else if (candidate.weight > it->weight) {
    it->label = std::move(candidate.label);
    it->weight = candidate.weight;
  }
}

void add_semantic(std::vector<StreamTableRectCandidate>& list, const SpanMaterial& m,
                  const std::vector<SignMatches>& signs, AttachmentMode mode, const char* label) {
  // A copy, since attaching widens amounts and each mode must start from the untouched tokens.
  std::vector<StreamToken> tokens = m.tokens;
  std::vector<bool> removed(tokens.size(), false);
  int attached = 0;
  if (mode != kIndependent) {
    for (const SignMatches& s : signs) {
      const CurrencyMatch* match = chosen_match(s, mode);
      if (match == nullptr) continue;
      // The index is not negative here, because chosen_match returns a side only when it has an
      // amount.
      StreamToken& amount = tokens[static_cast<std::size_t>(match->number_index)];
      amount.rect.union_rect(tokens[s.sign].rect, false);
      amount.has_currency = true;
      // Signs are flagged rather than erased, so the token indexes in the remaining matches stay
      // valid during the loop.
      removed[s.sign] = true;
      ++attached;
    }
  }
  std::vector<StreamToken> kept;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!removed[i]) kept.push_back(tokens[i]);
  }
  std::vector<Rect> boxes = cell_boxes(std::move(kept));
  // A single box cannot describe a table, so the mode then adds nothing.
  if (boxes.size() < 2) return;
  // With 3 of 4 signs attached the weight is 0.75. Independent mode attaches nothing by design and
  // counts as 1, as does a region without signs, which also avoids dividing by zero.
  const float weight = mode == kIndependent || signs.empty()
                           ? 1.0f
                           : static_cast<float>(attached) / static_cast<float>(signs.size());
  add_candidate(list, {label, std::move(boxes), weight});
}

// The word not yet absorbed holding the point, the smallest by area; -1 for none.
int smallest_word_at(const std::vector<Rect>& words, const std::vector<bool>& absorbed, const Rect& token) {
  const float x = (token.left + token.right) * 0.5f;
  const float y = (token.top + token.bottom) * 0.5f;
  int best = -1;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Rect& w = words[i];
    // Edges count as inside. Absorbed words are skipped, since their area already belongs to
    // another word.
    if (absorbed[i] || !(w.left <= x && x <= w.right && w.top <= y && y <= w.bottom)) continue;
    if (best < 0 || w.width() * w.height() < words[static_cast<std::size_t>(best)].width() *
                                                 words[static_cast<std::size_t>(best)].height()) {
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Applies the token matches to the visual words: the words under the centres of sign and amount
// are looked up and united. It works on a copy of the words, so the modes do not affect each
// other.
void add_visual_currency(std::vector<StreamTableRectCandidate>& list, const SpanMaterial& m,
                         const std::vector<SignMatches>& signs, const std::vector<Rect>& visual_words,
                         AttachmentMode mode, const char* label) {
  std::vector<Rect> words = visual_words;
  std::vector<bool> absorbed(words.size(), false);
  int attached = 0;
  for (const SignMatches& s : signs) {
    const CurrencyMatch* match = chosen_match(s, mode);
    if (match == nullptr) continue;
    const int sign_word = smallest_word_at(words, absorbed, m.tokens[s.sign].rect);
    const int amount_word =
        smallest_word_at(words, absorbed, m.tokens[static_cast<std::size_t>(match->number_index)].rect);
    // When sign and amount already lie in one visual word there is nothing to unite, and the sign
    // does not count as attached.
    if (sign_word < 0 || amount_word < 0 || sign_word == amount_word) continue;
    words[static_cast<std::size_t>(amount_word)].union_rect(words[static_cast<std::size_t>(sign_word)], false);
    absorbed[static_cast<std::size_t>(sign_word)] = true;
    ++attached;
  }
  std::vector<Rect> kept;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!absorbed[i] && words[i].valid()) kept.push_back(words[i]);
  }
  std::vector<Rect> boxes = veltable::detail::line_merged(std::move(kept), kVisualWordGap);
  const bool known = std::any_of(list.begin(), list.end(),
                                 [&](const StreamTableRectCandidate& c) { return same_boxes(c.rects, boxes); });
  // One attachment is too little evidence for a separate list. A list already present is skipped
  // here without raising its weight, unlike in add_candidate.
  if (attached <= 1 || boxes.size() <= 1 || known) return;
  // The division needs at least one sign; candidates_of calls this function only when there is
  // one.
  list.push_back({label, std::move(boxes), static_cast<float>(attached) / static_cast<float>(signs.size())});
}

// The order of the calls sets the order of the list, so the prefix reading comes first whenever it
// yields two boxes or more.
std::vector<StreamTableRectCandidate> candidates_of(const SpanMaterial& m, float width) {
  const std::vector<SignMatches> signs = veltable::detail::match_currency_signs(m.tokens, width);
  std::vector<StreamTableRectCandidate> list;
  add_semantic(list, m, signs, kPrefix, "semantic-prefix");
  add_semantic(list, m, signs, kIndependent, "semantic-independent");
  add_semantic(list, m, signs, kSuffix, "semantic-suffix");
  add_semantic(list, m, signs, kMixed, "semantic-mixed");
  const std::vector<Rect> visual_words = veltable::detail::line_merged(m.glyph_words, kVisualWordGap);
  if (visual_words.size() <= 1) return list;
  // With signs, the visual lists differ by attachment mode. Without them there is one visual list,
  // added only if no semantic list has the same boxes.
  if (!signs.empty()) {
    add_visual_currency(list, m, signs, visual_words, kPrefix, "visual-currency-prefix");
    add_visual_currency(list, m, signs, visual_words, kSuffix, "visual-currency-suffix");
    add_visual_currency(list, m, signs, visual_words, kMixed, "visual-currency-mixed");
  } else if (std::none_of(list.begin(), list.end(), [&](const StreamTableRectCandidate& c) {
               return same_boxes(c.rects, visual_words);
             })) {
    list.push_back({"visual-gap", visual_words, 1.0f});
  }
  return list;
}

}  // namespace

std::vector<Rect> StreamTableWordRects::get_stream_table_word_rects(const Rect& rect, const std::vector<TextSpan>& spans,
                                                                    std::vector<Rect>* word_rects,
                                                                    std::vector<StreamTableRectCandidate>* candidates) {
  const SpanMaterial material = material_of(rect, spans);
  if (material.span_boxes.empty()) return {};
  std::vector<StreamTableRectCandidate> list = candidates_of(material, rect.width());
  if (list.empty()) return {};
  // Copied before the list is moved into `candidates`; the other way round would read a moved-from
  // list.
  std::vector<Rect> first = list.front().rects;
  if (word_rects != nullptr) *word_rects = veltable::detail::line_merged(material.span_boxes, kCellJoinGap);
  if (candidates != nullptr) *candidates = std::move(list);
  return first;
}

}  // namespace morvent::utils
