/*
 * Adds the spaces a line needs before it is written. In a body line the gap spaces come first, so
 * the join to the wrapped line is tested on text that already has them.
 */
#include "docx/maker/docx_written_line.h"

#include "analysis/paragraphs/line_break_tests.h"
#include "docx/maker/docx_span_gap_spaces.h"

namespace morvent::conversion::docx {

using nimbel::common::TextLine;

namespace {

const TextLine& join_to_next(const TextLine& line, const TextLine* wrapped_next, std::optional<TextLine>& edited) {
  const TextLine& current = edited ? *edited : line;
  if (wrapped_next == nullptr || !core::docx_line_end_needs_join(current, wrapped_next)) return current;
  // A line already copied is not copied again, which would drop its gap spaces.
  if (!edited) edited = line;
  core::append_docx_line_end_space(*edited, wrapped_next);
  return *edited;
}

}  // namespace

const TextLine& docx_body_line(const TextLine& line, const TextLine* wrapped_next, std::optional<TextLine>& edited) {
  // A line left in `edited` by an earlier call would otherwise be returned in place of this one.
  edited.reset();
  if (has_docx_span_gap_space(line)) {
    edited = line;
    add_docx_span_gap_spaces(*edited);
  }
  return join_to_next(line, wrapped_next, edited);
}

const TextLine& docx_band_line(const TextLine& line, const TextLine* wrapped_next, std::optional<TextLine>& edited) {
  edited.reset();
  return join_to_next(line, wrapped_next, edited);
}

}  // namespace morvent::conversion::docx
