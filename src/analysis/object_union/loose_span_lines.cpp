/*
 * Separates loose spans into those that come from a detection and the rest, then makes lines from
 * each set. Detection spans are grouped by key and skip the line builder, so the distance between
 * them never splits a group.
 */
#include "analysis/object_union/loose_span_lines.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "analysis/lines/span_lines.h"

namespace morvent::core {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// The OCR detection a span comes from; 0 for text that no detection built.
uint64_t detection_key(const TextSpan& span) {
  // Key 0 means the line builder, so a span with neither the OCR flag nor a source font ignores
  // its line id.
  if (!span.is_ocr && span.source_font == nullptr) return 0;
  if (span.source_line_id != 0) return span.source_line_id;
  // An OCR span with neither id nor font also gets 0 and joins the loose spans.
  return static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(span.source_font));
}

}  // namespace

std::vector<TextLine> build_unmatched_text_lines(std::vector<TextSpan>& spans,
                                                 const std::vector<nimbel::common::PathObject>& line_segments,
                                                 const std::vector<TextSpan>* snapshot) {
  std::vector<TextSpan> loose;
  std::vector<std::vector<TextSpan>> groups;
  std::unordered_map<uint64_t, std::size_t> group_of;
  for (TextSpan& span : spans) {
    const uint64_t key = detection_key(span);
    if (key == 0) {
      loose.push_back(std::move(span));
      continue;
    }
    // Groups are numbered by first appearance, which fixes the order of the detection lines.
    const auto [it, added] = group_of.try_emplace(key, groups.size());
    if (added) groups.emplace_back();
    groups[it->second].push_back(std::move(span));
  }
  spans.clear();
  std::vector<TextLine> lines;
  if (!loose.empty()) {
    lines = utils::SpanLines::merge_pdf_spans_to_text_lines(loose, true, &line_segments, snapshot);
  }
  for (std::vector<TextSpan>& group : groups) {
    TextLine line;
    line.spans = std::move(group);
    line.cleanup(false);
    if (!line.spans.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace morvent::core
