#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "docx/line_fitting/docx_paragraph_word_widths.h"
#include "docx/line_fitting/line_fitting_core.h"
#include "font/renderer_profiles.h"
#include "model/text_model.h"

// Widths of runs and lines as the post-fit passes measure them: in Word with the run's sampling
// face, and in the source from glyph boxes and origins. Points.
namespace morvent::common {

// A run's Word width before spacing, and what its spacing adds.
struct DocxRunWordWidth {
  float width = 0.0f;     // 0 when the run cannot be measured
  float spacing = 0.0f;   // points after each slot, as the run's style sets it
  int64_t slots = 0;      // visible characters of the measuring span

  // The width with the spacing after every slot; with whole_twips the spacing as the writer
  // floors it. 0 when the run cannot be measured.
  float with_spacing(bool whole_twips) const;
};

class DocxRunMeasures {
 public:
  explicit DocxRunMeasures(LineFittingCore& core) : core_(core) {}

  // The run measured from its text in its sampling face under its renderer profile, times its
  // own scale; 0 when the face has no per-code-point metrics or the width is not positive
  // finite. Spacing is not counted.
  float scaled_word_width(const nimbel::common::TextSpan& run, font::GlyphWidthCharFilter filter) const;
  // The run's width in Word with its spacing after every character but NUL, TAB, LF and CR;
  // with whole_twips the spacing as the writer floors it. 0 for a rotated run and for one that
  // cannot be measured.
  float predicted_run_width(const nimbel::common::TextSpan& run, bool whole_twips) const;
  // What predicted_run_width adds up, so that both of its widths come from one measurement. A
  // bound run alike one measured before in the paragraph takes that measurement.
  DocxRunWordWidth word_width_of(const nimbel::common::TextSpan& run) const;
  // The sum of predicted_run_width over the line's unrotated runs that are not boundary
  // placeholders.
  float predicted_line_width(const nimbel::common::TextLine& line, bool whole_twips) const;

  // From the leftmost to the rightmost valid glyph box of the line's visible characters,
  // boundary placeholders left out; 0 when there is none.
  static float docx_source_line_layout_width(const nimbel::common::TextLine& line);
  // From the first glyph origin to the last visible non-space glyph's origin plus its nominal
  // advance in the source font; the layout width when that cannot be measured.
  float source_line_extent(const nimbel::common::TextLine& line) const;
  // Twips of the punctuation that may hang past the line's end: the Word width of its last
  // visible mark when the converter lets punctuation hang and the mark may; else 0.
  int32_t hanging_punctuation_twips(const nimbel::common::TextLine& line) const;

 private:
  // word_width_of's width and slots of an unrotated run; none when its face has no metrics.
  std::optional<DocxMeasuredWordWidth> measure_unrotated(const nimbel::common::TextSpan& run) const;

  LineFittingCore& core_;
};

// One line's run measurements by run index. A run's width and slots do not depend on its
// spacing, so a measurement stands while the run only changes its spacing, and across a rebuild
// of the line for the runs moved over unchanged.
class DocxLineRunWidths {
 public:
  // word_width_of the line's run, measured the first time; later the kept width and slots with
  // the spacing the run's style sets now.
  DocxRunWordWidth of(const DocxRunMeasures& measures, const nimbel::common::TextLine& line, std::size_t run);
  // scaled_word_width of the line's run without spaces. For an unrotated run without blank, NUL,
  // LF or CR both filters leave the same characters: the width is the one `of` measures and keeps.
  float non_space_width(const DocxRunMeasures& measures, const nimbel::common::TextLine& line, std::size_t run);
  // The line's run is `measured`, as word_width_of would measure it.
  void keep(const nimbel::common::TextLine& line, std::size_t run, DocxRunWordWidth measured);
  // The line was rebuilt: its run k keeps the measurement of the former run origins[k].
  void follow(const DocxRunOrigins& origins);

 private:
  // Forgets every measurement when the line holds another number of runs.
  void fit_to(const nimbel::common::TextLine& line);

  // A kept measurement and what it was taken of: a run rebuilt in place with other text, glyph
  // count, size, scale, face names, weight or slant is measured again.
  struct KeptRun {
    DocxRunWordWidth measured;
    std::size_t chars = 0;
    std::size_t text_bytes = 0;
    float font_size = 0.0f;
    int32_t horizontal_scale = 0;
    std::size_t content_hash = 0;

    static KeptRun of(const nimbel::common::TextSpan& run, DocxRunWordWidth measured);
    bool measures(const nimbel::common::TextSpan& run) const;
  };

  std::vector<std::optional<KeptRun>> runs_;
};

// The run measurements of each line of a paragraph.
using DocxParagraphRunWidths = std::vector<DocxLineRunWidths>;

}  // namespace morvent::common
