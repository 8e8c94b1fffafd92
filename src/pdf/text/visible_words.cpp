#include "pdf/text/visible_words.h"

#include "pdf/engine/pdfium_library.h"
#include "pdf/page_char_records.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace morvent::base {
namespace {

// One text object's text as far as it was put together: only what decides whether a word
// starts in it is kept.
struct ObjectText {
  int last_char = -1;    // its last char so far, -1 before its first
  double baseline = 0.0;  // the baseline its last line break was taken at
  bool empty = true;
  bool word_start = true;  // the next character would start a word
  bool has_word = false;   // a word started in it
};

void append(ObjectText& text, char32_t c, bool& found) {
  text.empty = false;
  if (c == U' ') {
    text.word_start = true;
    return;
  }
  if (text.word_start && c != U'\n' && c != U'\r') found = true;
  text.word_start = false;
}

}  // namespace

std::unordered_set<engine::FPDF_PAGEOBJECT> objects_with_visible_words(engine::FPDF_TEXTPAGE text_page) {
  if (const std::vector<EngineCharInfo>* loaded = loaded_chars(text_page)) return objects_with_visible_words(*loaded);
  const int count = text_page ? engine::pdfium_api()->FPDFText_CountChars(text_page) : 0;
  std::vector<EngineCharInfo> chars;
  chars.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) chars.push_back(char_record(text_page, i));
  return objects_with_visible_words(chars);
}

std::unordered_set<engine::FPDF_PAGEOBJECT> objects_with_visible_words(const std::vector<EngineCharInfo>& chars) {
  std::unordered_set<engine::FPDF_PAGEOBJECT> found_in;
  const int count = static_cast<int>(chars.size());
  // other_than_space[k]: chars before k whose value is not a space.
  std::vector<int> other_than_space(1, 0);
  for (const EngineCharInfo& c : chars) other_than_space.push_back(other_than_space.back() + (c.unicode != U' ' ? 1 : 0));
  std::unordered_map<engine::FPDF_PAGEOBJECT, ObjectText> texts;
  engine::FPDF_PAGEOBJECT previous = nullptr;  // a run of chars shares one object: looked up once
  ObjectText* previous_text = nullptr;
  for (int i = 0; i < count; ++i) {
    const EngineCharInfo& c = chars[static_cast<std::size_t>(i)];
    if (c.text_object == nullptr) continue;
    if (c.text_object != previous) {
      previous = c.text_object;
      previous_text = &texts[c.text_object];  // the map's elements stay put as it grows
    }
    ObjectText& text = *previous_text;
    bool found = false;
    // The chars of other objects since this object's last char: a space right after it is
    // appended; any other char there asks for a line break if the baseline changed.
    const int gap_start = text.last_char + 1;
    const bool joined = text.last_char >= 0 && gap_start == i;
    if (text.last_char >= 0 && gap_start < i && chars[static_cast<std::size_t>(gap_start)].unicode == U' ') {
      append(text, U' ', found);
    }
    const bool other_text_between = other_than_space[static_cast<std::size_t>(i)] -
                                        other_than_space[static_cast<std::size_t>(gap_start)] > 0;
    if (!joined && other_text_between && std::fabs(text.baseline - c.origin_y) > 0) {
      text.baseline = c.origin_y;
      if (!text.empty) {
        append(text, U'\r', found);
        append(text, U'\n', found);
      }
    }
    if (c.unicode != 0) append(text, static_cast<char32_t>(c.unicode), found);
    text.last_char = i;
    if (found && !text.has_word) {
      text.has_word = true;
      found_in.insert(c.text_object);
    }
  }
  return found_in;
}

}  // namespace morvent::base
