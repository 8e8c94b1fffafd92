#pragma once

#include <vector>

#include "font/font_adjuster.h"
#include "model/page.h"

// DOCX: annotation symbols drawn over placeholder characters move into the text as inline
// image runs.
namespace morvent::core {

// A text that may take a symbol, and the image list its image runs point into (its own, or for
// a list the list's heading text's). Both point into the page.
struct DocxAnnotationTextTarget {
  nimbel::common::TextObject* text = nullptr;
  std::vector<nimbel::common::ImageObject>* images = nullptr;
};

// The texts of the objects in order: a text itself; a list's heading, markers, items and nested
// items; a contents object's heading and entries; a table's caption and cells row by row.
void collect_docx_annotation_text_targets(std::vector<nimbel::common::PageObject>& objects,
                                          std::vector<DocxAnnotationTextTarget>& targets);

// Each annotation image of the page (one of its images, or a figure the layout made of one) that
// covers exactly one placeholder character with text after it on its line (and whose ink, when
// it has an alpha channel, fits that character) replaces the character with an inline image run
// and leaves the page's images and objects. The text after
// it gets a size its letters carry, and a spacer run keeps a gap between symbol and text. An
// image with no match, two matches or a run that cannot be refitted stays where it is.
void inline_docx_annotation_symbol_controls(nimbel::common::Page& page, font::FontAdjuster& adjuster);

}  // namespace morvent::core
