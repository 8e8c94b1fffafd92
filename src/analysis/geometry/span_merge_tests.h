#pragma once

#include "model/text_model.h"

namespace morvent::utils {

class SpanMergeTests {
 public:
  // Two horizontal-flow spans that continue each other: one visual row (or an inline script
  // pair), the same rotation, sizes within the font-size rule (no exemption for scripts) and
  // a gap under the larger character pitch (at least kMinMergeGap). Rotated spans are tested
  // along their own axis.
  static bool should_merge_spans(const nimbel::common::TextSpan& a,
                                 const nimbel::common::TextSpan& b);
  static bool has_inline_script_relationship(const nimbel::common::TextSpan& a,
                                             const nimbel::common::TextSpan& b);

  static constexpr float kMinMergeGap = 5.0f;
};

// The merge test along one axis: horizontal as should_merge_spans but with inline scripts
// exempt from the font-size rule; vertical for spans in one column, gaps measured top to
// bottom.
bool should_merge_spans_on_axis(const nimbel::common::TextSpan& a,
                                const nimbel::common::TextSpan& b, bool horizontal);
// The union test of text objects: the spans' own orientations (else their boxes', else that
// of their union) choose the axis of should_merge_spans_on_axis; conflicting ones never merge.
bool should_merge_spans_by_object_flow(const nimbel::common::TextSpan& a,
                                       const nimbel::common::TextSpan& b);

}  // namespace morvent::utils
