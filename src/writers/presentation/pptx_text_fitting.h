#pragma once

#include <string>

#include "font/font_info.h"
#include "model/text_model.h"
#include "model/text_object.h"

namespace font {
class FontManager;
}  // namespace font

namespace velppt {

// The faces slide runs are set in and the sizes that keep a text inside its box as a slide
// program lays it out. A run takes the installed face the font substitution chose for its source
// font (else the installed face of its family, else the fallback face), and a text whose widest
// line is wider than its box in those faces has its sizes reduced in one proportion. DrawingML
// runs have no horizontal scale, and a line that does not fit wraps onto the next text.
class SlideTextFitting {
 public:
  // `fonts`: the document's source fonts with their replacement faces; may be null.
  explicit SlideTextFitting(const font::FontManager* fonts = nullptr) : fonts_(fonts) {}

  // The installed face the span is set in; null when the catalogue has no face at all.
  const nimbel::common::FontInfo* face_of(const nimbel::common::TextSpan& span) const;
  // The family written for the span: its face's family; empty for a span that names no font.
  std::string typeface(const nimbel::common::TextSpan& span) const;
  // The family written for a list marker that the source draws in `family` (a family key): the
  // installed face a run of that font gets; when no face answers for it, that of `item_span`, the
  // item's text beside the marker (null for none), else what a run of `family` is written in.
  std::string marker_typeface(const std::string& family, bool bold, bool italic,
                              const nimbel::common::TextSpan* item_span) const;
  // The width of the text's widest line set in its faces (word gaps as written); 0 when no line
  // can be measured.
  float widest_line(const nimbel::common::TextObject& text) const;
  // Reduces the span sizes of `text` in one proportion until its widest line fits `width`
  // points, never below kSmallestShare of them.
  void fit(nimbel::common::TextObject& text, float width) const;

  static constexpr float kSmallestShare = 0.4f;

 private:
  float line_width(const nimbel::common::TextLine& line) const;
  // face_of without the fallback face: null when neither the source font nor the family names
  // an installed face (a TeX-encoded one does not count).
  const nimbel::common::FontInfo* own_face(const nimbel::common::TextSpan& span) const;

  const font::FontManager* fonts_;
};

}  // namespace velppt
