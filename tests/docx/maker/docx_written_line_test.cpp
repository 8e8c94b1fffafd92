/*
 * Checks that a line is copied only when writing it would change its text, and that the copy then
 * holds the right text. Every case goes through docx_body_line and docx_band_line, which return
 * either the input line itself or the edited copy held in the caller's optional. The expected text
 * comes from edited_copy, which copies every time and applies the edits directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/paragraphs/line_break_tests.h"
#include "docx/maker/docx_span_gap_spaces.h"
#include "docx/maker/docx_written_line.h"
#include "model/text_fixtures.h"

namespace morvent::conversion::docx::docx_written_line {
namespace {

using nimbel::common::TextLine;
using nimbel::common::test::line_of;
using nimbel::common::test::span_of;

// 12 pt spans on one row, each word `width` wide per letter starting at `lefts`.
TextLine row(const std::vector<std::string>& words, const std::vector<float>& lefts, float top = 0) {
  std::vector<nimbel::common::TextSpan> spans;
  // The two lists run in parallel, so lefts needs an entry for each word. Widths count bytes at 6
  // pt each: "Go" at 12 ends at 24.
  for (std::size_t i = 0; i < words.size(); ++i) {
    const float left = lefts[i];
    spans.push_back(span_of(words[i], {left, top, left + 6.0f * static_cast<float>(words[i].size()), top + 12}));
  }
  return line_of(spans);
}

std::vector<std::string> texts(const TextLine& line) {
  std::vector<std::string> out;
  for (const auto& span : line.spans) out.push_back(span.text);
  return out;
}

// What the writer did before lines were copied on demand: edit a copy of every line.
TextLine edited_copy(const TextLine& line, const TextLine* wrapped_next, bool body) {
  TextLine copy = line;
  // Gap spaces are for body lines alone, which is why a gap between spans changes the body result
  // but not the band result.
  if (body) add_docx_span_gap_spaces(copy);
  if (wrapped_next != nullptr) core::append_docx_line_end_space(copy, wrapped_next);
  return copy;
}

TEST(DocxWrittenLineTest, LinesAreCopiedOnlyWhenTheyChange) {
  // The cases keep pointers to these two lines, so both must outlive the table.
  const TextLine next = row({"next"}, {0}, 14);
  const TextLine capital_next = row({"Next"}, {0}, 14);
  // In the gap cases "2" ends at 6 and "Go" starts at 12, leaving 6 pt for a space; "Go" ends
  // exactly where "ing " starts, so nothing is added.
  const struct Case {
    const char* name;
    TextLine line;
    const TextLine* wrapped_next;
    bool body_changes;
    bool band_changes;
  } cases[] = {
      {"a hard break", row({"word"}, {0}), nullptr, false, false},
      {"ends in a space", row({"word "}, {0}), &next, false, false},
      {"words meet at the wrap", row({"word"}, {0}), &next, true, true},
      {"a split word", row({"inter-"}, {0}), &next, true, true},
      {"a hyphen before a capital", row({"COVID-"}, {0}), &capital_next, false, false},
      {"a word gap between spans", row({"2", "Go"}, {0, 12}), nullptr, true, false},
      {"a gap and a wrap", row({"2", "Go"}, {0, 12}), &next, true, true},
      {"spans that touch", row({"Go", "ing "}, {0, 12}), &next, false, false},
  };
  for (const Case& c : cases) {
    for (const bool body : {true, false}) {
      // Declared before the call and renewed on each pass, because the returned reference may
      // point into it and a value left from an earlier pass would upset the has_value check.
      std::optional<TextLine> edited;
      const TextLine& written = body ? docx_body_line(c.line, c.wrapped_next, edited)
                                     : docx_band_line(c.line, c.wrapped_next, edited);
      const bool changes = body ? c.body_changes : c.band_changes;
      // Comparing addresses proves that no copy was made; equal texts alone could not show it.
      EXPECT_EQ(&written == &c.line, !changes) << c.name << (body ? " (body)" : " (band)");
      EXPECT_EQ(edited.has_value(), changes) << c.name << (body ? " (body)" : " (band)");
      EXPECT_EQ(texts(written), texts(edited_copy(c.line, c.wrapped_next, body)))
          << c.name << (body ? " (body)" : " (band)");
    }
  }
}

}  // namespace
}  // namespace morvent::conversion::docx::docx_written_line
