#pragma once

#include <cstdint>
#include <vector>

#include "analysis/rows/source_flow_context.h"
#include "model/path_records.h"
#include "model/text_model.h"

namespace morvent::utils {

// A run of adjacent characters of one row of source text, with the vertical rules that cross
// its gaps and those that touch its glyphs.
struct SourceFlowPathRow {
  nimbel::common::Rect bounds;
  const nimbel::common::Char* first = nullptr;  // lowest paint order, then leftmost
  const nimbel::common::Char* last = nullptr;   // highest paint order, then rightmost
  std::vector<SourceFlowPathCrossing> crossings;
  std::vector<const nimbel::common::PathObject*> glyph_paths;
};

void include_source_flow_row_char(SourceFlowPathRow& row, const nimbel::common::Char& c);
// A vertical rule whose band overlaps the valid glyph box at the glyph's centre height.
bool vertical_path_overlaps_glyph_box(const nimbel::common::Char& c,
                                      const nimbel::common::PathObject& path);
bool source_flow_path_intersects_row(const nimbel::common::PathObject& path,
                                     const SourceFlowPathRow& row);
// Closes a run into a row (nothing for an empty run, one without valid bounds or without
// source characters).
void append_source_flow_path_row(const std::vector<const nimbel::common::Char*>& chars,
                                 const std::vector<nimbel::common::PathObject>& paths,
                                 std::vector<SourceFlowPathRow>& rows);
std::vector<SourceFlowPathRow> build_source_flow_path_rows(
    const std::vector<nimbel::common::TextSpan>& spans,
    const std::vector<nimbel::common::PathObject>& paths,
    const std::vector<uint32_t>& paint_orders);
// `lower` is the next line of text after `upper`, in place and in paint order.
bool source_flow_path_rows_are_consecutive(const SourceFlowPathRow& upper,
                                           const SourceFlowPathRow& lower,
                                           const std::vector<uint32_t>& paint_orders);
// The crossings of `path` in hits[first, end) enter the context when the rule passes the
// gaps of two or more rows of the chain, or of one while touching glyphs of another.
void append_path_crossing_chain(const std::vector<const SourceFlowPathRow*>& hits,
                                std::size_t first, std::size_t end,
                                const nimbel::common::PathObject& path,
                                SourceFlowPathContext& context);
// The crossings of rules running through consecutive rows of continuous source text; empty
// without paths. Pointers refer into `spans` and `paths`.
SourceFlowPathContext build_source_flow_path_context(
    const std::vector<nimbel::common::TextSpan>& spans,
    const std::vector<nimbel::common::PathObject>* paths,
    const std::vector<uint32_t>& paint_orders);

}  // namespace morvent::utils
