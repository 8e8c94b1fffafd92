#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/enums.h"
#include "model/geometry.h"
#include "model/text_model.h"
#include "morvent/ordaxis_records.h"

namespace morvent::utils {

// Recognised OCR lines as text spans in image pixels. Every span carries its line key (the
// recognition's index + 1) in `source_font` and `source_line_id`, the line text as its font
// name, the line's font size and colour. Characters hold the index of their word in the line
// in `char_group` (-1 for whole-line spans and inserted whitespace) and mark whitespace that
// was a tab with `char_mark`.
class OcrSpans {
 public:
  using AxisMap = std::unordered_map<std::uint64_t, nimbel::common::Point>;

  // Appends the spans of every line of an OCR result scored 0.1 or more; line i has key i + 1.
  static void append_ocr_result_spans(const ox_ocr_det* detections, const ox_ocr_rec* recognitions,
                                      int count, std::vector<nimbel::common::TextSpan>& spans,
                                      AxisMap* axis_points);
  // Appends the spans of one recognised line: its reading axis (stored in `axis_points` when
  // given), orientation and split at wide word gaps. No axis map means a searchable-PDF page.
  static void append_ocr_line_spans(const ox_ocr_det& detection, const ox_ocr_rec& recognition,
                                    std::uint64_t key, std::vector<nimbel::common::TextSpan>& spans,
                                    AxisMap* axis_points);

  // One span from words [first, end) of the line; `axis` may be null.
  static nimbel::common::TextSpan build_ocr_span_from_words(
      const ox_ocr_rec& recognition, const nimbel::common::Rect& line_box, int first, int end,
      std::uint64_t key, nimbel::common::Orientation orientation, bool has_axis_map,
      const nimbel::common::Point* axis);
  // The whole line as one span over its box, characters spread evenly.
  static nimbel::common::TextSpan build_ocr_line_span(const ox_ocr_rec& recognition,
                                                      const nimbel::common::Rect& line_box,
                                                      std::uint64_t key,
                                                      nimbel::common::Orientation orientation);
  // Gives the text's code points to the ink characters in order and puts its whitespace in
  // 0.001-wide boxes beside them; when the ink counts differ, the characters are spread over
  // `box` instead. An empty text changes nothing.
  static void align_ocr_chars_to_line_text(const std::wstring& text, const nimbel::common::Rect& box,
                                           std::vector<nimbel::common::Char>& chars);

  // Gives every OCR span of a page (OCR flag or a source font) its source-line id,
  // (page_number << 32) | n with n from 1 in span order: spans of one line key share an id, a
  // span without a key gets one of its own. The axes are re-keyed by id (keys without a span
  // are dropped).
  static void assign_ocr_source_line_ids(std::vector<nimbel::common::TextSpan>& spans,
                                         std::uint64_t page_number, AxisMap& axis_points);
  // Image pixels to page points: boxes, valid line boxes, font sizes, character origins and
  // boxes times `scale`.
  static void scale_ocr_spans(std::vector<nimbel::common::TextSpan>& spans, float scale);

  // Words the record really holds: none when `words` is null.
  static int word_count(const ox_ocr_rec& recognition);
  static std::wstring word_text(const ox_ocr_word& word);
  static nimbel::common::Rect word_box(const ox_ocr_word& word);
  static std::wstring line_text(const ox_ocr_rec& recognition);
};

}  // namespace morvent::utils
