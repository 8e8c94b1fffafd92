#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvent::base {

// What an appearance content stream shows.
struct AppearanceText {
  bool complete = false;   // the content was read to its end
  bool has_text = false;   // a text-showing operator showed a non-empty string
  bool ambiguous = false;  // the text cannot be tied to one font (see parse_appearance_text)
  std::string font;        // font resource name of the first non-empty text shown
  std::string text;        // all shown string bytes, in content order
};

// Walks a content stream's operators. Text is ambiguous when a "Tf" has no name operand, a "Q"
// has no matching "q", text is shown while no font is set, or in a font other than the first.
AppearanceText parse_appearance_text(std::string_view content);

// The text of PDF text-string bytes in the document encoding, one character per byte; bytes the
// encoding leaves undefined decode to U+0000.
std::u32string decode_pdf_doc_bytes(std::string_view bytes);

// The bytes whose document-encoding text is `text`; nullopt when a character has no byte.
std::optional<std::string> encode_pdf_doc_text(std::u16string_view text);

// Not empty, every character Western (tab, line ends, printable ASCII, Latin-1 and the Latin
// Extended blocks, general punctuation, currency symbols) and at least one ASCII letter or digit.
bool is_western_text(std::u32string_view text);

// A plain single-byte value: no byte-order mark, no byte 0, every byte a defined character in
// the document encoding, and Western text.
bool is_single_byte_western_value(std::string_view bytes);

// UTF-16 text as code points (unpaired surrogates are kept as they are).
std::u32string utf16_code_points(std::u16string_view text);

}  // namespace morvent::base
