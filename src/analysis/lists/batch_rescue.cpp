// The rescue passes of batch marker review: dominant-kind and dotted-run recovery.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>
#include <string_view>

#include "analysis/lists/batch_review.h"
#include "analysis/lists/finalize_match.h"
#include "analysis/lists/line_start_markers.h"
#include "analysis/lists/marker_bytes.h"

namespace morvent::utils {
namespace {

// The kinds double as indexes into the tally arrays and are compared with the result of
// classifyRescueKind, so the numbers must stay in step with it.
constexpr std::int32_t kFullStopDecimal = 1;
constexpr std::int32_t kParenDecimal = 2;
constexpr std::int32_t kBullet = 3;
constexpr std::int32_t kIndentTolerance = 2;
constexpr std::int32_t kMaxGap = 50;
constexpr std::int32_t kBulletPriority = 75;
constexpr std::int32_t kDotted = 85;

// The end is exclusive. Rescued lines pass through finalizeMatch with this candidate instead of
// having their record filled in by hand.
Candidate synthetic(LevelNumFmt format, std::size_t start, std::size_t end, std::int32_t priority,
                    std::string_view text) {
  Candidate c;
  c.format = format;
  c.start = start;
  c.end = end;
  c.priority = priority;
  c.text = std::string(text);
  return c;
}

// Both arrays are indexed by kind, 1 to 3; slot 0 stays zero.
struct KindTally {
  std::array<std::int64_t, 4> count{};
  std::array<std::int64_t, 4> startSum{};
  std::string bulletToken;

  // Integer division drops the fraction: starts 0, 2 and 3 give 5 / 3 = 1. The zero check avoids
  // dividing by an empty count.
  std::int64_t averageStart(std::int32_t kind) const {
    return count[kind] == 0 ? 0 : startSum[kind] / count[kind];
  }
};

KindTally tallyKinds(const std::vector<MatchResult>& results) {
  KindTally tally;
  for (const MatchResult& r : results) {
    if (!r.matched) continue;
    const std::int32_t kind = classifyRescueKind(r);
    if (kind < kFullStopDecimal || kind > kBullet) continue;
    ++tally.count[kind];
    tally.startSum[kind] += r.markerStart;
    // The first bullet with a non-empty token sets the token for the whole block; later, different
    // bullets add to the count only.
    if (kind == kBullet && tally.bulletToken.empty()) tally.bulletToken = r.token;
  }
  return tally;
}

// Bullets must outnumber each decimal kind, not their sum: 3 bullets beat 2 and 2. On a tie the
// decimals win, and the full stop wins over the parenthesis. The result is 0 only when none of the
// three kinds was found.
std::int32_t dominantKind(const KindTally& t) {
  if (t.count[kBullet] > std::max(t.count[kFullStopDecimal], t.count[kParenDecimal])) return kBullet;
  if (t.count[kParenDecimal] > t.count[kFullStopDecimal]) return kParenDecimal;
  return t.count[kFullStopDecimal] >= 1 ? kFullStopDecimal : 0;
}

// The offset is made signed first, since the difference may be negative.
bool nearAverage(std::size_t s, std::int64_t average) {
  return std::llabs(static_cast<std::int64_t>(s) - average) <= kIndentTolerance;
}

// Fills unmatched lines whose first non-space bytes equal the block's bullet token, at most two
// bytes from the average bullet start. The token must not be empty, or the comparison would
// succeed on every line that passes the indent test; the caller checks this.
void recoverBullets(const BatchLines& lines, const NumberingOptions& options, const KindTally& tally,
                    std::vector<MatchResult>& results) {
  const std::string& token = tally.bulletToken;
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i].matched) continue;
    const std::string& line = lines[i];
    const std::size_t s = skipSpaces(line, 0);
    if (s >= line.size() || !nearAverage(s, tally.averageStart(kBullet)) || line.compare(s, token.size(), token) != 0) {
      continue;
    }
    results[i] = finalizeMatch(line, synthetic(LevelNumFmt::kBullet, s, s + token.size(), kBulletPriority, token), &options);
  }
}

// A run of ASCII and full-width digits at p: its value and end; nothing when empty or too big.
struct DigitRun {
  std::int64_t value = 0;
  std::size_t end = 0;
};

std::optional<DigitRun> readDigits(std::string_view line, std::size_t p) {
  DigitRun run{0, p};
  int digit = 0;
  while (run.end < line.size()) {
    if (isAsciiDigitByte(static_cast<unsigned char>(line[run.end]))) {
      digit = line[run.end] - '0';
      run.end += 1;
    } else if (isFullWidthDigitAt(line, run.end, &digit)) {
      // A full-width digit takes three bytes in UTF-8.
      run.end += 3;
    } else {
      break;
    }
    run.value = run.value * 10 + digit;
    // Testing after every digit keeps the 64-bit value from overflowing and makes the later cast
    // to 32 bits lossless. 2147483648 is already rejected.
    if (run.value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  if (run.end == p) return std::nullopt;
  return run;
}

// 1 for a full stop not opening a fraction, 2 for a closing parenthesis, 0 otherwise.
std::int32_t separatorKind(std::string_view line, std::size_t p) {
  const auto digitAt = [&](std::size_t q) {
    return (q < line.size() && isAsciiDigitByte(static_cast<unsigned char>(line[q]))) || isFullWidthDigitAt(line, q);
  };
  // In "1.5" the digit after the stop gives 0, while "1. Text" gives the full-stop kind.
  if (p < line.size() && line[p] == '.') return digitAt(p + 1) ? 0 : kFullStopDecimal;
  if (isFullWidthDotAt(line, p)) return digitAt(p + 3) ? 0 : kFullStopDecimal;
  if ((p < line.size() && line[p] == ')') || startsWithUtf8(line, p, "\uFF09")) return kParenDecimal;
  return 0;
}

// Looks between two matched lines for the numbers they skip. With 2 at line a and 5 at line b the
// missing values are 3 and 4, and an unmatched line opening with one of them, the right separator
// and a start near the average gets a record. The values need not appear in ascending order.
void recoverGap(const BatchLines& lines, const NumberingOptions& options, std::int32_t kind, std::int64_t average,
                std::size_t a, std::size_t b, std::vector<MatchResult>& results) {
  std::set<std::int32_t> missing;
  for (std::int32_t v = results[a].value + 1; v < results[b].value; ++v) missing.insert(v);
  for (std::size_t i = a + 1; i < b && !missing.empty(); ++i) {
    if (results[i].matched) continue;
    const std::string& line = lines[i];
    const std::size_t s = skipSpaces(line, 0);
    if (s >= line.size()) continue;
    const std::optional<DigitRun> run = readDigits(line, s);
    // Spaces may stand between the number and its separator, so "3 )" is accepted as well as "3)".
    if (!run || separatorKind(line, skipSpaces(line, run->end)) != kind || !nearAverage(s, average)) continue;
    const auto value = static_cast<std::int32_t>(run->value);
    // Erasing the value lets each number be used once: the first fitting line takes it, and a
    // repeat or a number outside the gap is passed over.
    if (missing.erase(value) == 0) continue;
    const bool fullStop = kind == kFullStopDecimal;
    // The candidate covers the digits only; the separator lies beyond its end.
    const Candidate c = synthetic(fullStop ? LevelNumFmt::kDecimal : LevelNumFmt::kDecimalEnclosedParen, s, run->end,
                                  fullStop ? 90 : 82, std::string_view(line).substr(s, run->end - s));
    results[i] = finalizeMatch(line, c, &options);
  }
}

void recoverGaps(const BatchLines& lines, const NumberingOptions& options, std::int32_t kind, std::int64_t average,
                 std::vector<MatchResult>& results) {
  if (kind != kFullStopDecimal && kind != kParenDecimal) return;
  std::vector<std::size_t> members;
  // Members are collected before anything is filled in. A rescue only touches lines strictly
  // between two members, so the later pairs stay valid.
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i].matched && classifyRescueKind(results[i]) == kind) members.push_back(i);
  }
  for (std::size_t m = 1; m < members.size(); ++m) {
    const std::int32_t va = results[members[m - 1]].value;
    const std::int32_t vb = results[members[m]].value;
    // Neighbouring values and restarts leave nothing to fill. From 1 to 51 is still searched, from
    // 1 to 52 is not, so a gap holds at most 49 missing values. The subtraction is done in 64 bits
    // so that it cannot overflow.
    if (vb > va + 1 && static_cast<std::int64_t>(vb) - va <= kMaxGap) {
      recoverGap(lines, options, kind, average, members[m - 1], members[m], results);
    }
  }
}

// A line opening with a dotted number followed by text.
struct DottedRow {
  // Index into the lines; start and end below are byte offsets in that line, end exclusive.
  std::size_t line = 0;
  std::size_t start = 0;
  std::size_t end = 0;
  std::vector<int> segments;
  bool matchedSame = false;
};

// For "2.1. Scope" the loop reads 2 and 1 and stops at the second stop, as no digit follows it.
// The number then ends at byte 3, and the text is found at byte 5.
std::optional<DottedRow> dottedRow(const std::string& line, std::size_t index, const MatchResult& record) {
  const std::size_t s = skipSpaces(line, 0);
  std::optional<DigitRun> run = readDigits(line, s);
  if (!run) return std::nullopt;
  std::size_t e = run->end;
  int separators = 0;
  for (;;) {
    const std::size_t dot = e < line.size() && line[e] == '.' ? 1 : (isFullWidthDotAt(line, e) ? 3 : 0);
    if (dot == 0) break;
    const std::optional<DigitRun> next = readDigits(line, e + dot);
    if (!next) break;
    // The end moves only once digits follow the dot, which keeps a trailing stop out of the
    // number.
    e = next->end;
    ++separators;
  }
  if (separators == 0) return std::nullopt;
  std::size_t p = e;
  while (p < line.size()) {
    if (isAsciiSpaceByte(static_cast<unsigned char>(line[p])) || line[p] == '.') {
      ++p;
    } else if (isIdeographicSpaceAt(line, p) || isFullWidthDotAt(line, p)) {
      p += 3;
    } else {
      break;
    }
  }
  // A number with nothing but stops and spaces behind it is no list row.
  if (p >= line.size()) return std::nullopt;
  DottedRow row{index, s, e, {}, false};
  if (!parseDottedDecimalSegments(std::string_view(line).substr(s, e - s), row.segments) || row.segments.size() < 2) {
    return std::nullopt;
  }
  std::vector<int> token_segments;
  // Parsed segments are compared, not the text, so a token spelled differently still counts when
  // it parses to the same numbers.
  row.matchedSame = record.matched && parseDottedDecimalSegments(record.token, token_segments) &&
                    token_segments == row.segments;
  return row;
}

// After 2.1 only 2.2 continues the run; 2.3, 3.1 and 2.1.1 end it. The start is compared with the
// first row, so the indent cannot drift along the run. Rows have at least two segments, which
// keeps the step back from the end valid.
bool continuesRow(const DottedRow& first, const DottedRow& previous, const DottedRow& next) {
  return next.start == first.start && next.segments.size() == previous.segments.size() &&
         std::equal(previous.segments.begin(), previous.segments.end() - 1, next.segments.begin()) &&
         next.segments.back() == previous.segments.back() + 1;
}

}  // namespace

void rescueByDominantKind(const BatchLines& lines, const NumberingOptions& options, std::vector<MatchResult>& results) {
  const KindTally tally = tallyKinds(results);
  const std::int32_t kind = dominantKind(tally);
  if (kind == 0) return;
  if (kind == kBullet && !tally.bulletToken.empty()) recoverBullets(lines, options, tally, results);
  // For bullets this returns at once. The average comes from the tally taken before any rescue, so
  // recovered lines do not shift it.
  recoverGaps(lines, options, kind, tally.averageStart(kind), results);
}

void rescueDottedListItemsAcrossContinuationLines(const BatchLines& lines, const NumberingOptions& options,
                                                  std::vector<MatchResult>& results) {
  std::vector<DottedRow> rows;
  // Lines without a dotted number yield no row, so wrapped text between two items does not break a
  // run.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (std::optional<DottedRow> row = dottedRow(lines[i], i, results[i])) rows.push_back(std::move(*row));
  }
  for (std::size_t begin = 0; begin < rows.size();) {
    std::size_t end = begin + 1;
    while (end < rows.size() && continuesRow(rows[begin], rows[end - 1], rows[end])) ++end;
    const auto found = std::count_if(rows.begin() + static_cast<std::ptrdiff_t>(begin),
                                     rows.begin() + static_cast<std::ptrdiff_t>(end),
                                     [](const DottedRow& row) { return row.matchedSame; });
    // A run is trusted only when at least two of its rows were already matched with the same
    // number. With 1.1 and 1.3 matched, an unmatched 1.2 between them is filled in.
    for (std::size_t k = begin; found >= 2 && k < end; ++k) {
      const DottedRow& row = rows[k];
      // A line that already carries some other match keeps it.
      if (row.matchedSame || results[row.line].matched) continue;
      const std::string& line = lines[row.line];
      const Candidate c = synthetic(LevelNumFmt::kDecimal, row.start, row.end, kDotted,
                                    std::string_view(line).substr(row.start, row.end - row.start));
      results[row.line] = finalizeMatch(line, c, &options);
    }
    begin = end;
  }
}

}  // namespace morvent::utils
