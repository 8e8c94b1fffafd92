/*
 * Splits a block into one paragraph per hanging-indent entry, or declines it as a whole. Entry
 * starts are first worked out from line edges, measured against the largest font size, without
 * touching the lines. Once every entry fits the pattern, the lines are moved out entry by entry
 * and parsed as paragraphs.
 */
#include "analysis/object_union/hanging_indent_entries.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "analysis/paragraphs/text_parser.h"

namespace morvent::core {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Shares of the largest font size.
constexpr float kFlushShare = 0.8f;      // a line this close to the left edge is flush
constexpr float kMinIndentShare = 0.8f;  // median indent range
constexpr float kMaxIndentShare = 2.6f;
constexpr float kShortEndShare = 0.8f;  // an entry's last line ends at least this far from the right
constexpr float kMinIndentedShare = 0.4f;

bool recognised(const TextSpan& span) {
  return span.is_ocr || span.source_font != nullptr || span.source_line_id != 0;
}

// The empty check is needed because all_of accepts an empty list. One line failing this test makes
// the whole block ineligible.
bool usable(const TextLine& line) {
  return !line.spans.empty() && line.rect.valid() && std::all_of(line.spans.begin(), line.spans.end(), recognised);
}

float largest_font_size(const std::vector<TextLine>& lines) {
  float size = 0.0f;
  for (const TextLine& line : lines) {
    for (const TextSpan& span : line.spans) size = std::max(size, span.style.font_size);
  }
  return size;
}

// The entry-start flags, or empty when the lines are no hanging-indent entries.
std::vector<bool> entry_starts(const std::vector<TextLine>& lines) {
  if (lines.size() < 3 || !std::all_of(lines.begin(), lines.end(), usable)) return {};
  const float size = largest_font_size(lines);
  // Every threshold below is a share of this size and would shrink to zero without one.
  if (!(size > 0.0f)) return {};
  float left = lines.front().rect.left;
  float right = lines.front().rect.right;
  for (const TextLine& line : lines) {
    left = std::min(left, line.rect.left);
    right = std::max(right, line.rect.right);
  }
  std::vector<bool> flush;
  std::vector<float> indents;
  for (const TextLine& line : lines) {
    const float indent = line.rect.left - left;
    // At size 10 a line less than 8 from the leftmost edge is flush; one at 8 or more counts as
    // indented.
    flush.push_back(indent < kFlushShare * size);
    if (!flush.back()) indents.push_back(indent);
  }
  // At least two flush lines are needed for two entries, and 40% of the lines must be indented: a
  // block of 6 needs 3, since 2 < 2.4.
  const std::size_t flush_count = lines.size() - indents.size();
  if (flush_count < 2 || indents.empty() ||
      static_cast<float>(indents.size()) < kMinIndentedShare * static_cast<float>(lines.size())) {
    return {};
  }
  std::sort(indents.begin(), indents.end());
  // With an even count this is the upper of the middle two. At size 10 it may be at most 26, so
  // deeper layouts such as a second column are declined.
  const float median = indents[indents.size() / 2];
  if (median < kMinIndentShare * size || median > kMaxIndentShare * size) return {};
  std::vector<bool> starts(lines.size(), false);
  bool any = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // A flush line opens an entry when the line above ends short: at size 10 and right edge 500,
    // at or before 492.
    starts[i] = flush[i] && lines[i - 1].rect.right <= right - kShortEndShare * size;
    any = any || starts[i];
  }
  if (!any) return {};
  // Every entry: a flush first line, then at least one indented line and nothing else.
  for (std::size_t begin = 0; begin < lines.size();) {
    std::size_t end = begin + 1;
    while (end < lines.size() && !starts[end]) ++end;
    if (!flush[begin] || end - begin < 2) return {};
    // A flush line after a full-width line is no start, so it lands inside an entry and rejects
    // the block, as ordinary running text would.
    for (std::size_t k = begin + 1; k < end; ++k) {
      if (flush[k]) return {};
    }
    begin = end;
  }
  return starts;
}

}  // namespace

bool try_split_ocr_hanging_indent_entries(const nimbel::common::Object& object, nimbel::common::Page& page,
                                          std::vector<TextLine>& lines) {
  const std::vector<bool> starts = entry_starts(lines);
  // An empty result means no split; an accepted block has a flag for each of its three or more
  // lines.
  if (starts.empty()) return false;
  std::vector<TextLine> entry;
  const auto flush = [&] {
    Rect box;
    for (const TextLine& line : entry) box.union_rect(line.rect, false);
    const nimbel::common::Object paragraph(nimbel::common::ObjectType::kParagraph, box, object.confidence,
                                           object.num);
    TextParser::parse(paragraph, page, entry);
    entry.clear();
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (starts[i]) flush();
    entry.push_back(std::move(lines[i]));
  }
  flush();
  lines.clear();
  return true;
}

}  // namespace morvent::core
