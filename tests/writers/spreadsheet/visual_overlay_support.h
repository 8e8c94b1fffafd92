#pragma once

// Lays the words of a rendered sheet over the words of its source page and counts where the two
// disagree.

#include <string>
#include <vector>

#include "fixtures/pdf_word_boxes.h"

namespace morvent::testing {

// A straight map from source page points to rendered page points, one scale and shift per axis.
struct AxisMap {
  double scale = 1;
  double shift = 0;
  double operator()(double value) const { return scale * value + shift; }
};

// How often one kind of disagreement occurred, with the first few cases spelt out.
struct Findings {
  int count = 0;
  std::vector<std::string> examples;

  void add(const std::string& example);
  std::string text() const;
};

// How far a rendered word may sit from where the map puts its source word: vertically in source
// line heights, horizontally in source points (checked for the first word of each line only, as
// the words after it move with the width of the font that shows them).
struct OverlayTolerance {
  double rows = 0.5;
  double points_across = 24;
};

struct Overlay {
  AxisMap x;            // fitted on the first words of the lines
  AxisMap y;            // fitted on every matched word
  int matched = 0;      // compared source words paired with a rendered word of the same text
  int source_lines = 0;
  int whole_lines = 0;  // source lines whose matched words all share one rendered row
  Findings off_page;    // source words on lines that show partly outside the rendered page,
                        // which are not compared
  Findings missing;     // compared source words with no rendered word left
  Findings extra;       // rendered words with no source word (also those of uncompared lines)
  Findings misplaced;   // matched words farther from their mapped place than the tolerance
  Findings split_rows;  // neighbours on a source line shown on different rows
  Findings swapped;     // neighbours on a line shown right to left, or a line shown above one
                        // it lies below in the same stretch of the page
};

Overlay overlay_words(const fixtures::PageWords& source, const fixtures::PageWords& rendered,
                      const OverlayTolerance& tolerance);

}  // namespace morvent::testing
