/*
 * Finds bullet glyphs in a line and appends them as bullet candidates, bare or wrapped in a
 * bracket pair. The working bullets are first narrowed to those the line contains, and the
 * survivors are then searched for alone and, if allowed, inside each usable pair. An occurrence
 * counts only when whitespace or the end of the line follows it and its start passes the strict or
 * the loose test. Nothing here ranks or merges overlapping finds; the priority stored in each
 * candidate is left for later use.
 */
#include "analysis/lists/bullet_tokens.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/lists/marker_bytes.h"

namespace morvent::utils {
namespace {

constexpr std::int32_t kAlonePriority = 75;
constexpr std::int32_t kBracketedPriority = 76;

struct BrPair {
  std::string_view open;
  std::string_view close;
};

constexpr std::array<BrPair, 6> kPairs = {{{"(", ")"},
                                           {"\uFF08", "\uFF09"},
                                           {"[", "]"},
                                           {"\u3010", "\u3011"},
                                           {"{", "}"},
                                           {"<", ">"}}};

// The default bullets, the bullets of `extra` and the half-width forms of listed arrows, bars
// and shapes, in that order; the texts point into constants and into `extra`.
std::vector<std::string_view> buildWorkingBullets(std::string_view extra) {
  static constexpr std::array<std::string_view, 7> kDefaults = {"\u2022", "\u25CF", "\u25E6", "\u25AA",
                                                                "\u00B7", "*",      "-"};
  std::vector<std::string_view> list(kDefaults.begin(), kDefaults.end());
  for (std::size_t i = 0; i < extra.size();) {
    list.push_back(utf8CharAt(extra, i));
    i += list.back().size();
  }
  static constexpr std::array<std::string_view, 7> kCounterparts = {
      "\u2502", "\u2190", "\u2191", "\u2192", "\u2193", "\u25A0", "\u25CB"};
  static constexpr std::array<std::string_view, 7> kHalfWidths = {
      "\uFFE8", "\uFFE9", "\uFFEA", "\uFFEB", "\uFFEC", "\uFFED", "\uFFEE"};
  // The two tables run in parallel, so index i pairs a full form with its half-width form. With
  // U+2192 in the list and U+FFEB not yet there, U+FFEB is added; without U+2192 it is not.
  for (std::size_t i = 0; i < kCounterparts.size(); ++i) {
    const bool has_counterpart = std::find(list.begin(), list.end(), kCounterparts[i]) != list.end();
    if (has_counterpart && std::find(list.begin(), list.end(), kHalfWidths[i]) == list.end()) {
      list.push_back(kHalfWidths[i]);
    }
  }
  return list;
}

// The working bullets of the options. The lists of no options and of the default bullets are
// built once; other options build theirs into `own`.
const std::vector<std::string_view>& workingBullets(const NumberingOptions* options,
                                                    std::vector<std::string_view>& own) {
  static const std::vector<std::string_view> kWithoutOptions = buildWorkingBullets({});
  // The views in kDefaultList point into this string, so it has to be static as well and be built
  // first.
  static const std::string kDefaultText = MakeListNumberingOptions().bullets;
  static const std::vector<std::string_view> kDefaultList = buildWorkingBullets(kDefaultText);
  if (options == nullptr) return kWithoutOptions;
  if (options->bullets == kDefaultText) return kDefaultList;
  // These views point into the options' own text, and the returned reference is to `own`, so both
  // must outlive the use of the list.
  own = buildWorkingBullets(options->bullets);
  return own;
}

// The bytes of a line: a token with a byte the line lacks cannot occur in it.
class LineBytes {
 public:
  explicit LineBytes(std::string_view line) {
    for (const char c : line) present_.set(static_cast<unsigned char>(c));
  }

  bool may_hold(std::string_view token) const {
    return std::all_of(token.begin(), token.end(),
                       [this](char c) { return present_.test(static_cast<unsigned char>(c)); });
  }

 private:
  std::bitset<256> present_;
};

// Walks back over blanks to a newline or the start of the text, so the bullet in "  • a" passes
// and the one in "a • b" fails.
bool strictLineStart(std::string_view line, std::size_t p) {
  while (p > 0) {
    const auto c = static_cast<unsigned char>(line[p - 1]);
    if (c == '\n') return true;
    if (!isAsciiSpaceByte(c)) return false;
    --p;
  }
  return true;
}

// One blank before the token is enough here, so the bullet in "a • b" passes.
bool looseLineStart(std::string_view line, std::size_t p) {
  return p == 0 || isAsciiSpaceByte(static_cast<unsigned char>(line[p - 1]));
}

// Keeps the "-" of "-5" from being read as a bullet, since a digit follows it directly.
bool endsFree(std::string_view line, std::size_t q) {
  return q >= line.size() || isAsciiSpaceByte(static_cast<unsigned char>(line[q]));
}

void appendOccurrences(std::string_view line, std::string_view token, bool strict,
                       std::int32_t priority, std::vector<Candidate>& candidates) {
  if (token.empty()) return;
  // The search resumes behind each find whether or not it was accepted, so finds of one token do
  // not overlap.
  for (std::size_t p = line.find(token); p != std::string_view::npos;
       p = line.find(token, p + token.size())) {
    const bool starts = strict ? strictLineStart(line, p) : looseLineStart(line, p);
    if (starts && endsFree(line, p + token.size())) {
      // The text is handed over as a new string because `token` may view a buffer that the caller
      // reuses for the next pair.
      candidates.push_back({LevelNumFmt::kBullet, p, p + token.size(), priority,
                            std::string(token), false, -1});
    }
  }
}

}  // namespace

void collectBulletTokens(std::string_view line, std::vector<Candidate>& candidates,
                         const NumberingOptions* options) {
  // Only bullets the line holds can stand alone or in brackets.
  const LineBytes bytes(line);
  const auto in_line = [&](std::string_view token) {
    return bytes.may_hold(token) && line.find(token) != std::string_view::npos;
  };
  std::vector<std::string_view> own;
  std::vector<std::string_view> bullets;
  for (const std::string_view bullet : workingBullets(options, own)) {
    if (in_line(bullet)) bullets.push_back(bullet);
  }
  // Without options the two rules differ: bare bullets may follow any blank, but bracketed ones
  // must open the line.
  const bool strict_alone = options != nullptr && options->bulletLineStartOnly;
  for (const std::string_view bullet : bullets) {
    appendOccurrences(line, bullet, strict_alone, kAlonePriority, candidates);
  }
  if (options != nullptr && !options->allowBracketedBullets) return;
  const bool strict_bracketed = options == nullptr || options->bulletLineStartOnly;
  std::array<bool, kPairs.size()> pairs{};
  for (std::size_t i = 0; i < kPairs.size(); ++i) {
    // no occurrence can start without its opening bracket or end without its closing one
    pairs[i] = in_line(kPairs[i].open) && bytes.may_hold(kPairs[i].close);
  }
  std::string token;
  for (const std::string_view bullet : bullets) {
    for (std::size_t i = 0; i < kPairs.size(); ++i) {
      if (!pairs[i]) continue;
      // The token holds no blanks. "(•)" matches from 0 to 5 with priority 76, and its bare bullet
      // fails because "(" precedes it. "( • )" fails here, though its bullet can still pass the
      // loose test alone.
      token.assign(kPairs[i].open).append(bullet).append(kPairs[i].close);
      appendOccurrences(line, token, strict_bracketed, kBracketedPriority, candidates);
    }
  }
}

}  // namespace morvent::utils
