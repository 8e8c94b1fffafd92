/*
 * Runs marker detection on each line separately, then makes the level texts of parenthesised
 * decimals in the block agree on one style. The record at index i belongs to the line at index i,
 * and the style pass relies on this pairing when it looks up parentheses in the source line. That
 * pass first scans the whole block to pick a style and only then rewrites, so a late line can
 * change the level text of an earlier one.
 */
#include "analysis/lists/batch_detection.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "analysis/lists/list_numbering.h"
#include "analysis/lists/marker_bytes.h"

namespace morvent::utils {
namespace {

constexpr std::string_view kWideOpen = "\uFF08";

struct ParenthesisCount {
  bool ascii = false;
  bool wide = false;
};

// The marker may start at the parenthesis or at the digit after it, so both places are tested: for
// "(3) x", start 0 finds it at once and start 1 finds it one byte back. The full-width form takes
// three bytes, hence the step of 3.
void countParenthesis(std::string_view line, std::int32_t marker_start, ParenthesisCount& count) {
  const std::size_t p = static_cast<std::size_t>(std::max(marker_start, 0));
  if (p < line.size() && line[p] == '(') {
    count.ascii = true;
  } else if (startsWithUtf8(line, p, kWideOpen) && p + 2 < line.size()) {
    count.wide = true;
  } else if (marker_start > 0 && p - 1 < line.size() && line[p - 1] == '(') {
    count.ascii = true;
  } else if (marker_start >= 3 && startsWithUtf8(line, p - 3, kWideOpen)) {
    count.wide = true;
  }
}

// The search resumes behind the inserted text, so a replacement is not scanned again. The searched
// text must not be empty.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size())) {
    text.replace(p, from.size(), to);
  }
}

}  // namespace

void unifyParenthesisStyle(const std::vector<std::string>& lines, std::vector<MatchResult>& results) {
  const auto enclosed = [](const MatchResult& r) {
    return r.matched && r.format == LevelNumFmt::kDecimalEnclosedParen;
  };
  ParenthesisCount count;
  for (std::size_t i = 0; i < results.size() && i < lines.size(); ++i) {
    if (enclosed(results[i])) countParenthesis(lines[i], results[i].markerStart, count);
  }
  // With no opening parenthesis seen in the lines, the level texts keep their form.
  if (!count.ascii && !count.wide) return;
  const std::string_view target = count.ascii ? "(%1)" : "\uFF08%1\uFF09";
  // Mixed pairs are listed too, so a full-width opening with an ASCII closing also ends up in the
  // target style.
  const std::array<std::string_view, 3> sources =
      count.ascii ? std::array<std::string_view, 3>{"\uFF08%1\uFF09", "(%1\uFF09", "\uFF08%1)"}
                  : std::array<std::string_view, 3>{"(%1)", "(%1\uFF09", "\uFF08%1)"};
  for (MatchResult& result : results) {
    if (!enclosed(result)) continue;
    for (const std::string_view source : sources) replaceAll(result.levelText, source, target);
  }
}

std::vector<MatchResult> detectBatch(const std::vector<std::string>& lines,
                                     const NumberingOptions* options) {
  std::vector<MatchResult> results;
  results.reserve(lines.size());
  for (const std::string& line : lines) results.push_back(detectListNumberingPerLine(line, options));
  unifyParenthesisStyle(lines, results);
  return results;
}

}  // namespace morvent::utils
