#pragma once

#include <cstddef>
#include <vector>

#include "docx/line_fitting/docx_paragraph_fit.h"
#include "docx/line_fitting/docx_run_measures.h"
#include "model/text_model.h"

// After the word-gap split every space of a DOCX line is a run of its own. Each gets the
// spacing that makes its Word width equal the gap the source shows after it; in a justified
// paragraph the excess that all spaces of a line share is left to Word's own stretching.
namespace morvent::common {

class DocxSourceWordGaps {
 public:
  explicit DocxSourceWordGaps(DocxParagraphFit& fit) : fit_(fit) {}

  // The distance in the source from the character's origin to the next visible glyph's
  // origin; when no such glyph can be trusted, a collapsed seam space's own box width or the
  // character's natural advance (else its box width). NaN when there is none.
  float source_char_advance(const nimbel::common::TextLine& line, int run_index, int char_index) const;
  // The character's advance in the source font at the run's design size and scale; for a
  // paragraph of two or more lines with a left or right indent, else its Word width in the
  // run's face. NaN when neither is known.
  float natural_char_advance(const nimbel::common::TextSpan& run, const nimbel::common::Char& c) const;
  // The smallest excess of a source gap over its space's natural advance on the line, for a
  // justified paragraph of two or more lines that is not a list marker; NaN otherwise.
  float word_gap_inset(const nimbel::common::TextLine& line) const;

  // Every run made only of spaces becomes one run per space, spaced to its source gap.
  // `run_widths` (one per line) keeps the runs measured, the pieces with theirs.
  void space_word_gaps(DocxParagraphRunWidths& run_widths) const;

 private:
  // The line's spaced runs and the source gap after each of their characters, read off the
  // line before any of its runs changes: character k of runs[i] has gaps[first_gaps[i] + k].
  struct SpacedRuns {
    std::vector<std::size_t> runs;
    std::vector<std::size_t> first_gaps;
    std::vector<float> gaps;

    // Every spaced run holds one character: each is its own single piece.
    bool one_piece_each(const nimbel::common::TextLine& line) const;
  };

  // A run of spaces alone, with a measurable face, that is not the line's trailing placeholder.
  bool is_spaced_run(const nimbel::common::TextLine& line, std::size_t run_index) const;
  SpacedRuns spaced_runs(const nimbel::common::TextLine& line) const;
  // Spaces a piece of one space to its source gap less `inset`; its measurement.
  DocxRunWordWidth space_piece(nimbel::common::TextSpan& piece, float gap, float inset) const;
  // The line rebuilt with each spaced run cut into one piece per space.
  void rebuild_with_pieces(nimbel::common::TextLine& line, const SpacedRuns& spaced, float inset,
                           DocxLineRunWidths& run_widths) const;
  void space_line(nimbel::common::TextLine& line, DocxLineRunWidths& run_widths) const;

  DocxParagraphFit& fit_;
};

}  // namespace morvent::common
