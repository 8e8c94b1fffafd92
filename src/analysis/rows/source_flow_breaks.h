#pragma once

#include <cstdint>
#include <vector>

#include "analysis/rows/source_flow_context.h"
#include "model/path_records.h"
#include "model/text_model.h"

namespace morvent::utils {

// The sorted, distinct paint orders of the non-blank characters with a source identity.
std::vector<uint32_t> collect_text_paint_orders(const std::vector<nimbel::common::TextSpan>& spans);

// No text paint order lies strictly between the two.
bool paint_orders_are_source_continuous(uint32_t a, uint32_t b,
                                        const std::vector<uint32_t>& paint_orders);

// (source object id << 32) | paint order, both as unsigned 32 bits.
uint64_t source_flow_char_key(const nimbel::common::Char& c);

// Some path of the list is a vertical rule between `a` and `b` that the context does not
// exempt for exactly these two characters.
bool vertical_path_separates(const nimbel::common::Char& a, const nimbel::common::Char& b,
                             const std::vector<nimbel::common::PathObject>* paths,
                             const SourceFlowPathContext* context);

// `b` does not continue `a` in the source flow: a separating rule stands between them, or
// they come from different source text objects with other text painted between the two.
bool source_sequence_is_discontinuous(const nimbel::common::Char* a, const nimbel::common::Char* b,
                                      const std::vector<uint32_t>& paint_orders,
                                      const std::vector<nimbel::common::PathObject>* paths,
                                      const SourceFlowPathContext* context);

// Cuts every span where the source flow breaks between two non-blank characters; every span
// is rebuilt, and spans left without characters or a valid box leave the list.
void split_spans_by_discontinuous_source_flow(std::vector<nimbel::common::TextSpan>& spans,
                                              const std::vector<uint32_t>& paint_orders,
                                              const std::vector<nimbel::common::PathObject>* paths,
                                              const SourceFlowPathContext* context);

}  // namespace morvent::utils
