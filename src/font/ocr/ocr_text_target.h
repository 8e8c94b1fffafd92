#pragma once

namespace font {

// What the output makes of OCR text, as the caller decides it from its format.
struct OcrTextTarget {
  // The invisible text laid over a page image: a fixed family per OCR language, sizes fitted to
  // the line box, the rest of the width as spacing.
  bool invisible_text_layer = false;
  // A word-processor document: block sizes in half points, a line height on every span, every
  // gap of a fitted line spaced, Latin-only spans keeping the face already planned for them.
  bool word_processor = false;
};

}  // namespace font
