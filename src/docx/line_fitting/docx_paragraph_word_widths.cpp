/*
 * Turns what a bound run's width depends on into a byte key, and drops the kept widths once the
 * font catalogue's generation moves on. The memo's lookup checks the catalogue first, then fills
 * the shared `key_` buffer and searches with it, so `key_` describes only the latest run.
 */
#include "docx/line_fitting/docx_paragraph_word_widths.h"

#include <cstring>

#include "font/font_data_base.h"
#include "model/style_font_names.h"

namespace morvent::common {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

template <typename T>
char* write_bytes(char* out, const T& value) {
  std::memcpy(out, &value, sizeof(T));
  return out + sizeof(T);
}

// The text's length, then the text.
char* write_text(char* out, const std::string& text) {
  // The length keeps neighbouring texts apart: without it "ab" then "c" would give the same bytes
  // as "a" then "bc".
  out = write_bytes(out, text.size());
  return text.empty() ? out : static_cast<char*>(std::memcpy(out, text.data(), text.size())) + text.size();
}

uint8_t style_bits(const nimbel::common::Style& style) {
  return static_cast<uint8_t>((style.bold ? 1u : 0u) | (style.italic ? 2u : 0u) | (style.superscript ? 4u : 0u) |
                              (style.subscript ? 8u : 0u));
}

}  // namespace

void DocxParagraphWordWidths::follow_catalogue() {
  const uint64_t catalogue = nimbel::font::FontDataBase::generation();
  if (catalogue == catalogue_) return;
  kept_.clear();
  catalogue_ = catalogue;
}

// Every field as raw bytes, each text after its length, written in place: the key is sized once.
void DocxParagraphWordWidths::write_key(const TextSpan& run) {
  const std::string& id = run.font_plan.physical_id;
  const std::string& hint = nimbel::common::font_hint(run.style);
  const std::size_t per_char = sizeof(Char::code_point) + sizeof(Char::char_group);
  // The total has to match the writes below byte for byte, since `write_bytes` advances without
  // checking the buffer's end.
  key_.resize(3 * sizeof(std::size_t) + id.size() + hint.size() + run.text.size() + sizeof(run.style.font_size) +
              sizeof(run.style.horizontal_scale) + sizeof(uint8_t) + run.chars.size() * per_char);
  char* out = write_text(key_.data(), id);
  out = write_text(out, hint);
  out = write_text(out, run.text);
  out = write_bytes(out, run.style.font_size);
  out = write_bytes(out, run.style.horizontal_scale);
  out = write_bytes(out, style_bits(run.style));
  // No count is needed: the characters come last at a fixed size each, so the key's length settles
  // it.
  for (const Char& c : run.chars) {
    out = write_bytes(out, c.code_point);
    out = write_bytes(out, c.char_group);
  }
}

}  // namespace morvent::common
