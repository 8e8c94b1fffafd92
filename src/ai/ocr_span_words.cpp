// OCR spans built from a line's words or from the whole line, and their characters aligned
// with the recognised text.
#include <algorithm>
#include <cstring>

#include "ai/ocr_axis_geometry.h"
#include "ai/ocr_spans.h"
#include "model/string_utils.h"
#include "model/text_orientation.h"
#include "utils/text_chars.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Orientation;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// Builds the spans themselves, either from a range of words or from the whole line text. Word
// spans get their characters word by word from the word boxes, and whole-line spans spread them
// over the line box. Horizontal spans then pass through an alignment step that puts whitespace
// back, so that characters and text match one to one. The text and the character count are set
// last, after the character list has reached its final form.
constexpr float kQuarterTurn = 1.5707963f;
constexpr float kThreeQuarterTurn = 4.712389f;

// Covers tab, space and the ideographic space. Any other character, a no-break space included,
// counts as ink in the alignment.
bool is_ocr_whitespace(wchar_t c) { return c == L'\t' || c == L' ' || c == 0x3000; }

TextSpan new_ocr_span(const ox_ocr_rec& recognition, std::uint64_t key) {
  TextSpan span;
  span.is_ocr = true;
  // The key is stored as a pointer value and points to nothing, so it must not be dereferenced.
  span.source_font = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(key));
  span.source_line_id = key;
  span.font_name = StringUtils::wide_to_utf8(OcrSpans::line_text(recognition));
  span.style.font_size = recognition.font_size;
  span.style.color = {recognition.color[0], recognition.color[1], recognition.color[2], 255};
  return span;
}

// Must run after the last change to `chars`, because the count is taken from the list and not from
// the text.
void finish_text(TextSpan& span, const std::wstring& text) {
  span.text = StringUtils::wide_to_utf8(text);
  span.char_count = int32_t(span.chars.size());
}

// One entry per wchar_t. Where that type has 16 bits, a character outside the basic plane takes
// two entries.
Char ocr_char(wchar_t c, int word, const Rect& box, const Point& origin) {
  Char glyph;
  glyph.code_point = static_cast<uint32_t>(c);
  glyph.char_group = word;
  glyph.box = box;
  glyph.origin = origin;
  return glyph;
}

Orientation orientation_by_box(const Rect& box) {
  return TextOrientation::cal_text_line_orientation_by_rect(box, TextOrientation::kHorizontalRatio,
                                                            TextOrientation::kVerticalRatio);
}

// A word box reaching past the left edge of the next word of the span ends there, so that the
// characters' boxes follow the recognised order; a word box too narrow to hold its characters
// gets a width from its height, toward the next word of the span or, at the span's end,
// leftward from its right edge.
Rect widened_word_box(const ox_ocr_rec& recognition, int k, int first, int end, int n) {
  Rect box = OcrSpans::word_box(recognition.words[k]);
  if (k + 1 < end) {
    const float next_left = OcrSpans::word_box(recognition.words[k + 1]).left;
    // Trims only when the next word starts strictly inside this box: 10 to 60 with a next word at
    // 50 becomes 10 to 50. A next word at the same left edge would leave no width, so the box is
    // kept.
    if (next_left > box.left && next_left < box.right) box.right = next_left;
  }
  if (!(box.width() < 0.1f && box.height() > 0.0f)) return box;
  // Each character gets 0.24 of the height, held between 0.1 and 3 pixels. Height 10 with 3
  // characters needs 2.4 * 3 = 7.2; from height 12.5 upward the share stays at 3.
  const float needed = std::clamp(box.height() * 0.24f, 0.1f, 3.0f) * float(n);
  const bool next_right = k + 1 < end && OcrSpans::word_box(recognition.words[k + 1]).left > box.left;
  if (next_right) {
    box.right = std::min(box.left + needed, OcrSpans::word_box(recognition.words[k + 1]).left);
  } else {
    box.left = box.right - needed;
    // Growing leftward stops at the previous word of the same span, so the two do not overlap.
    if (k > first) box.left = std::max(box.left, OcrSpans::word_box(recognition.words[k - 1]).right);
  }
  // The limits from the neighbours can use up all the width. This floor keeps the character boxes
  // from collapsing to nothing.
  if (!(box.left < box.right)) box.right = box.left + 0.1f;
  return box;
}

void append_vertical_chars(const std::wstring& text, int k, const Rect& box, const Point* axis,
                           std::vector<Char>& chars) {
  // Without an axis the text is taken to run upward, since y grows downward in the image. This
  // matches the three-quarter turn given to such spans.
  const Point direction = axis != nullptr ? *axis : Point{0.0f, -1.0f};
  const int n = int(text.size());
  const std::vector<Rect> pieces = OcrAxisGeometry::split_ocr_rect_along_axis(box, n, direction);
  for (int j = 0; j < n; ++j) {
    // If the split does not return one piece per character, every character takes the whole word
    // box, so the list keeps its length.
    const Rect piece = int(pieces.size()) == n ? pieces[std::size_t(j)] : box;
    // The origin sits where reading enters the piece: its top when the text runs down, its bottom
    // when it runs up.
    const Point origin{piece.left, direction.y >= 0.0f ? piece.top : piece.bottom};
    chars.push_back(ocr_char(text[std::size_t(j)], k, piece, origin));
  }
}

void append_horizontal_chars(const std::wstring& text, int k, const Rect& box, std::vector<Char>& chars) {
  const int n = int(text.size());
  // Callers skip empty words, so n is at least 1. A box from 10 to 40 with three characters starts
  // them at 10, 20 and 30.
  const float w = box.width() / float(n);
  for (int j = 0; j < n; ++j) {
    const float left = box.left + float(j) * w;
    chars.push_back(ocr_char(text[std::size_t(j)], k, {left, box.top, left + w, box.bottom}, {left, box.top}));
  }
}

// The whitespace the line text holds before each word (none for the first word and for a word
// the text does not hold in order): the library's words carry no separators.
std::vector<std::wstring> word_separators(const ox_ocr_rec& recognition) {
  const std::wstring line = OcrSpans::line_text(recognition);
  const int count = OcrSpans::word_count(recognition);
  std::vector<std::wstring> separators(static_cast<std::size_t>(count));
  std::size_t cursor = 0;
  for (int k = 0; k < count; ++k) {
    const std::wstring word = OcrSpans::word_text(recognition.words[k]);
    const std::size_t found = word.empty() ? std::wstring::npos : line.find(word, cursor);
    // The cursor stays put for a word that is not found, so later words can still be matched.
    if (found == std::wstring::npos) continue;
    const std::wstring between = line.substr(cursor, found - cursor);
    // In "ab  cd" the cursor stands at 2 and "cd" is found at 4, which gives two spaces. If a word
    // in between was not matched, its letters are in this stretch, and the whitespace check keeps
    // them out of the separators.
    if (k > 0 && !between.empty() && std::all_of(between.begin(), between.end(), is_ocr_whitespace)) {
      separators[std::size_t(k)] = between;
    }
    cursor = found + word.size();
  }
  return separators;
}

// The span's word box: from the first word's top-left to the last word's bottom-right, or for
// a vertical span with an axis map the union of its valid word boxes when that is valid.
Rect span_word_box(const ox_ocr_rec& recognition, int first, int end, bool vertical_on_axis) {
  const Rect a = OcrSpans::word_box(recognition.words[first]);
  const Rect b = OcrSpans::word_box(recognition.words[end - 1]);
  const Rect box{a.left, a.top, b.right, b.bottom};
  if (!vertical_on_axis) return box;
  // On a line read upward the last word lies above the first, so the two corners alone would make
  // an inverted box.
  Rect united;
  for (int k = first; k < end; ++k) united.union_rect(OcrSpans::word_box(recognition.words[k]), false);
  return united.valid() ? united : box;
}

}  // namespace

int OcrSpans::word_count(const ox_ocr_rec& recognition) {
  // A negative count is treated as no words.
  return recognition.words != nullptr ? std::max(0, recognition.word_count) : 0;
}

std::wstring OcrSpans::word_text(const ox_ocr_word& word) {
  // The length is bounded by the array, so a text that fills it without a closing zero is read no
  // further than its end.
  return StringUtils::utf8_to_wide(std::string(word.text, strnlen(word.text, sizeof word.text)));
}

Rect OcrSpans::word_box(const ox_ocr_word& word) {
  return {float(word.box[0]), float(word.box[1]), float(word.box[2]), float(word.box[3])};
}

std::wstring OcrSpans::line_text(const ox_ocr_rec& recognition) {
  return StringUtils::utf8_to_wide(
      std::string(recognition.text, strnlen(recognition.text, sizeof recognition.text)));
}

TextSpan OcrSpans::build_ocr_span_from_words(const ox_ocr_rec& recognition, const Rect& line_box,
                                            int first, int end, std::uint64_t key,
                                            Orientation orientation, bool has_axis_map,
                                            const Point* axis) {
  TextSpan span = new_ocr_span(recognition, key);
  const std::vector<std::wstring> separators = word_separators(recognition);
  std::wstring text;
  for (int k = first; k < end; ++k) {
    // The separator before the span's first word is left out, so whitespace at a cut belongs to
    // neither span.
    if (k > first) text += separators[std::size_t(k)];
    text += word_text(recognition.words[k]);
  }
  // A line that was not cut keeps the detected line box, while a piece of a cut line uses its own
  // word box as its line box.
  const bool whole_line = first == 0 && end == word_count(recognition) && line_box.valid();
  const bool single_word = whole_line && end == 1;
  Rect box = span_word_box(recognition, first, end, has_axis_map && orientation == Orientation::kVertical);
  // Without an axis map the caller's orientation is replaced by one from this span's own shape,
  // since a piece of a line can be shaped differently from the whole.
  if (!has_axis_map) {
    orientation = text.size() < 2 ? Orientation::kHorizontal
                                  : orientation_by_box(single_word ? line_box : box);
  }
  const bool vertical = orientation == Orientation::kVertical;
  span.orientation = orientation;
  span.line_rect = whole_line ? line_box : box;
  span.rect = single_word ? line_box : box;
  for (int k = first; k < end; ++k) {
    const std::wstring word = word_text(recognition.words[k]);
    if (word.empty()) continue;
    if (vertical && has_axis_map) {
      append_vertical_chars(word, k, word_box(recognition.words[k]), axis, span.chars);
    } else {
      // The adjusted word box serves only to place the characters; the span's own box keeps the
      // recognised edges.
      append_horizontal_chars(word, k, widened_word_box(recognition, k, first, end, int(word.size())),
                              span.chars);
    }
  }
  if (vertical) {
    // Uses the same sign test as append_vertical_chars, and the two must stay in step or the
    // rotation would contradict the character origins. An axis of (0, 1), reading down, gives a
    // quarter turn.
    span.rotation = axis != nullptr && axis->y >= 0.0f ? kQuarterTurn : kThreeQuarterTurn;
  } else {
    // The word characters hold no separators between words, so this step inserts them. Vertical
    // spans keep the characters as laid out.
    align_ocr_chars_to_line_text(text, span.rect, span.chars);
  }
  finish_text(span, text);
  return span;
}

TextSpan OcrSpans::build_ocr_line_span(const ox_ocr_rec& recognition, const Rect& line_box,
                                      std::uint64_t key, Orientation orientation) {
  TextSpan span = new_ocr_span(recognition, key);
  const std::wstring text = line_text(recognition);
  span.rect = line_box;
  span.line_rect = line_box;
  span.orientation = orientation;
  TextChars::wstring2chars(text, line_box, span.chars);
  if (orientation == Orientation::kVertical) {
    span.rotation = kThreeQuarterTurn;
  } else {
    align_ocr_chars_to_line_text(text, line_box, span.chars);
  }
  finish_text(span, text);
  return span;
}

void OcrSpans::align_ocr_chars_to_line_text(const std::wstring& text, const Rect& box,
                                            std::vector<Char>& chars) {
  if (text.empty()) return;
  std::vector<Char> ink;
  for (const Char& c : chars) {
    if (!is_ocr_whitespace(wchar_t(c.code_point))) ink.push_back(c);
  }
  const auto text_ink = std::count_if(text.begin(), text.end(), [](wchar_t c) { return !is_ocr_whitespace(c); });
  // Without equal counts the characters cannot be paired in order. Their word indices and boxes
  // are given up for an even spread. Past this point, `ink[next++]` cannot run out.
  if (std::size_t(text_ink) != ink.size()) {
    chars.clear();
    TextChars::wstring2chars(text, box, chars);
    return;
  }
  std::vector<Char> aligned;
  aligned.reserve(text.size());
  std::size_t next = 0;
  for (const wchar_t c : text) {
    if (!is_ocr_whitespace(c)) {
      aligned.push_back(ink[next++]);
      // Only the code point comes from the text; box, origin and word index stay those of the ink
      // character.
      aligned.back().code_point = static_cast<uint32_t>(c);
      continue;
    }
    constexpr float kWhitespaceWidth = 0.001f;
    Rect space;
    // Whitespace hangs on the right edge of the last placed character, so several in a row share
    // one box. With "a b", the blank starts where the box of "a" ends.
    if (next > 0) {
      const Rect& last = ink[next - 1].box;
      space = {last.right, last.top, last.right + kWhitespaceWidth, last.bottom};
    } else {
      // Leading whitespace goes just left of the first ink character, or of the box's left edge
      // when the text is whitespace only.
      const Rect& after = next < ink.size() ? ink[next].box : Rect{box.left, box.top, box.left, box.bottom};
      space = {after.left - kWhitespaceWidth, after.top, after.left, after.bottom};
    }
    Char blank = ocr_char(c == L'\t' ? L' ' : c, -1, space, {space.left, space.top});
    blank.char_mark = c == L'\t';
    aligned.push_back(blank);
  }
  chars = std::move(aligned);
}

}  // namespace morvent::utils
