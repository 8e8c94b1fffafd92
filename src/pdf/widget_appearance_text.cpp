/*
 * Extracts the text that an appearance content stream shows and converts between document encoding
 * bytes and Unicode. ContentReader walks the stream token by token, gathers operands and hands
 * them to apply_operator at each operator, which follows the current font through Tf, q and Q and
 * adds shown bytes to an AppearanceText. That text stays in raw bytes; the functions at the end
 * decode it or test whether it is plain Western text. Both directions of the encoding rest on
 * doc_char, so a change there reaches decoder and encoder alike.
 */
#include "pdf/widget_appearance_text.h"

#include <array>
#include <cctype>
#include <vector>

namespace morvent::base {
namespace {

// Bytes 0x18..0x1F and 0x7F..0xA0 of the document encoding; the rest is Latin-1. 0 marks a
// byte the encoding leaves undefined (0x7F, 0x9F, and 0xAD further up).
constexpr std::array<char32_t, 8> kDocLow = {0x02D8, 0x02C7, 0x02C6, 0x02D9,
                                             0x02DD, 0x02DB, 0x02DA, 0x02DC};
constexpr std::array<char32_t, 34> kDocHigh = {
    0x0000, 0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044,
    0x2039, 0x203A, 0x2212, 0x2030, 0x201E, 0x201C, 0x201D, 0x2018, 0x2019,
    0x201A, 0x2122, 0xFB01, 0xFB02, 0x0141, 0x0152, 0x0160, 0x0178, 0x017D,
    0x0131, 0x0142, 0x0153, 0x0161, 0x017E, 0x0000, 0x20AC};

// Byte 0x80 takes kDocHigh[1] and gives 0x2022; byte 0x41 is in neither table and stands for
// itself. A result of 0 means undefined, or the byte 0 itself, and callers treat both alike.
char32_t doc_char(unsigned char byte) {
  if (byte >= 0x18 && byte <= 0x1F) return kDocLow[byte - 0x18];
  if (byte >= 0x7F && byte <= 0xA0) return kDocHigh[byte - 0x7F];
  if (byte == 0xAD) return 0;
  return byte;
}

// Narrower than what the document encoding can yield: byte 0x92 decodes to 0x2122, which lies
// outside these ranges, so a text with it is not Western here.
bool is_western_char(char32_t c) {
  return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0x7E) ||
         (c >= 0xA0 && c <= 0x24F) || (c >= 0x2000 && c <= 0x206F) ||
         (c >= 0x20A0 && c <= 0x20CF);
}

bool is_ascii_alnum(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// substr cuts at the end of `bytes`, so input shorter than the prefix simply compares unequal.
bool starts_with(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// ---- Content stream tokens -------------------------------------------------------------

constexpr int kMaxNesting = 32;  // arrays and dictionaries inside one operand

bool is_white(char c) {
  return c == 0 || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}
bool is_delimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
         c == '}' || c == '/' || c == '%';
}
bool is_regular(char c) { return !is_white(c) && !is_delimiter(c); }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One operand: kinds as the operand list keeps them.
struct Operand {
  // Strings, arrays, dictionaries, true, false and null all share kObject; the two flags below
  // tell the ones that can carry text.
  enum Kind { kName, kObject, kNumber } kind = kObject;
  std::string name;           // decoded name (kName)
  bool is_string = false;     // kObject holding a string
  bool is_array = false;      // kObject holding an array
  std::string bytes;          // the string, or the concatenated strings of an array
};

class ContentReader {
 public:
  explicit ContentReader(std::string_view data) : data_(data) {}

  // Walks the whole content; false when it ends inside a token or nests too deep.
  bool walk(AppearanceText& out) {
    std::vector<std::string> saved_fonts;
    std::string current_font;
    std::vector<Operand> operands;
    while (true) {
      skip_white();
      if (pos_ >= data_.size()) return true;
      const char c = data_[pos_];
      // A regular character that does not begin a number starts a keyword: either a constant,
      // which is an operand, or an operator, which uses up the operands gathered so far.
      if (is_regular(c) && !is_number_start()) {
        const std::string keyword = read_regular();
        if (keyword == "true" || keyword == "false" || keyword == "null") {
          operands.push_back(Operand{});
          continue;
        }
        // Image data must be skipped, or its bytes would be read as tokens. The position ends up
        // behind "EI", so that word is not seen as an operator.
        if (keyword == "ID" && !skip_inline_image()) return false;
        apply_operator(keyword, operands, current_font, saved_fonts, out);
        operands.clear();
        continue;
      }
      if (c == ']' || c == '}' || c == '{' || c == ')' || c == '>') {
        ++pos_;  // stray closers and PostScript braces carry nothing
        continue;
      }
      Operand operand;
      if (!read_object(operand, 0)) return false;
      operands.push_back(std::move(operand));
    }
  }

 private:
  void skip_white() {
    while (pos_ < data_.size()) {
      if (data_[pos_] == '%') {
        while (pos_ < data_.size() && data_[pos_] != '\n' && data_[pos_] != '\r') ++pos_;
      } else if (is_white(data_[pos_])) {
        ++pos_;
      } else {
        return;
      }
    }
  }

  // "-.5" starts a number, while a sign or dot followed by anything but a digit or dot is left to
  // be read as a keyword.
  bool is_number_start() const {
    const char c = data_[pos_];
    if (std::isdigit(static_cast<unsigned char>(c)) != 0) return true;
    if (c != '+' && c != '-' && c != '.') return false;
    return pos_ + 1 < data_.size() &&
           (std::isdigit(static_cast<unsigned char>(data_[pos_ + 1])) != 0 ||
            data_[pos_ + 1] == '.');
  }

  std::string read_regular() {
    const std::size_t start = pos_;
    while (pos_ < data_.size() && is_regular(data_[pos_])) ++pos_;
    return std::string(data_.substr(start, pos_ - start));
  }

  bool read_object(Operand& out, int depth) {
    // An operand starts at depth 0 and each enclosing array or dictionary adds one, so an object
    // inside 33 of them ends the walk. This bounds the recursion.
    if (depth > kMaxNesting) return false;
    const char c = data_[pos_];
    if (c == '/') return read_name(out), true;
    if (c == '(') {
      out.is_string = true;
      return read_literal_string(out.bytes);
    }
    if (c == '<') {
      if (pos_ + 1 < data_.size() && data_[pos_ + 1] == '<') return read_dictionary(depth);
      out.is_string = true;
      return read_hex_string(out.bytes);
    }
    if (c == '[') return read_array(out, depth);
    if (is_number_start()) {
      // The value is dropped, but the operand must still be recorded: the Tf case finds the font
      // name by its place before the size.
      read_regular();
      out.kind = Operand::kNumber;
      return true;
    }
    read_regular();  // true, false, null or an unknown word inside an array or dictionary
    return true;
  }

  void read_name(Operand& out) {
    const std::size_t start = pos_++;
    std::string name;
    while (pos_ < data_.size() && is_regular(data_[pos_])) {
      const char c = data_[pos_++];
      // "#41" becomes 4 * 16 + 1 = 65, the letter A. A "#" without two hex digits after it is kept
      // as it is.
      if (c == '#' && pos_ + 1 < data_.size() && hex_value(data_[pos_]) >= 0 &&
          hex_value(data_[pos_ + 1]) >= 0) {
        name += static_cast<char>(hex_value(data_[pos_]) * 16 + hex_value(data_[pos_ + 1]));
        pos_ += 2;
      } else {
        name += c;
      }
    }
    const std::size_t token_length = pos_ - start;  // slash included
    out.kind = Operand::kName;
    // The length is that of the raw token, so "/A#42" counts as 5. A lone slash or an overlong
    // token leaves the name empty, and text shown with an empty font name is marked ambiguous.
    if (token_length >= 2 && token_length <= 256) out.name = std::move(name);
  }

  bool read_literal_string(std::string& bytes) {
    ++pos_;
    int depth = 1;
    while (pos_ < data_.size()) {
      const char c = data_[pos_++];
      if (c == '\\') {
        if (pos_ >= data_.size()) return false;
        read_escape(bytes);
      } else if (c == '(') {
        // Balanced inner parentheses belong to the string: "(a(b)c)" gives "a(b)c".
        ++depth;
        bytes += c;
      } else if (c == ')') {
        if (--depth == 0) return true;
        bytes += c;
      } else {
        bytes += c;
      }
    }
    return false;
  }

  void read_escape(std::string& bytes) {
    const char c = data_[pos_++];
    switch (c) {
      case 'n': bytes += '\n'; return;
      case 'r': bytes += '\r'; return;
      case 't': bytes += '\t'; return;
      case 'b': bytes += '\b'; return;
      case 'f': bytes += '\f'; return;
      // A backslash before a line end joins the lines and adds no byte; CR LF counts as one line
      // end.
      case '\r':
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
        return;
      case '\n': return;
      default: break;
    }
    // An escaped character without a special meaning stands for itself, which covers the
    // parentheses and the backslash.
    if (c < '0' || c > '7') {
      bytes += c;
      return;
    }
    int value = c - '0';
    // Takes at most two more octal digits: \101 gives 65, the letter A. \777 is 511, and the mask
    // below keeps the low 8 bits, 255.
    for (int i = 0; i < 2 && pos_ < data_.size() && data_[pos_] >= '0' && data_[pos_] <= '7'; ++i) {
      value = value * 8 + (data_[pos_++] - '0');
    }
    bytes += static_cast<char>(value & 0xFF);
  }

  bool read_hex_string(std::string& bytes) {
    ++pos_;
    int pending = -1;
    while (pos_ < data_.size()) {
      const char c = data_[pos_++];
      if (c == '>') {
        // A missing last digit counts as 0, so <414> gives the bytes 0x41 and 0x40.
        if (pending >= 0) bytes += static_cast<char>(pending * 16);
        return true;
      }
      const int digit = hex_value(c);
      if (digit < 0) continue;  // white space and stray characters are skipped
      if (pending < 0) {
        pending = digit;
      } else {
        bytes += static_cast<char>(pending * 16 + digit);
        pending = -1;
      }
    }
    return false;
  }

  bool read_array(Operand& out, int depth) {
    ++pos_;
    out.is_array = true;
    while (true) {
      skip_white();
      if (pos_ >= data_.size()) return false;
      if (data_[pos_] == ']') {
        ++pos_;
        return true;
      }
      // These have to be stepped over here. read_object would fall through to read_regular, which
      // takes no byte from a delimiter, and the loop would not end.
      if (data_[pos_] == ')' || data_[pos_] == '>' || data_[pos_] == '{' || data_[pos_] == '}') {
        ++pos_;
        continue;
      }
      Operand element;
      if (!read_object(element, depth + 1)) return false;
      // Joins the pieces of a TJ array and ignores the spacing numbers: [(Ab) -120 (c)] gives
      // "Abc". Strings in a nested array are not taken, as that element is not itself a string.
      if (element.is_string) out.bytes += element.bytes;
    }
  }

  bool read_dictionary(int depth) {
    pos_ += 2;
    while (true) {
      skip_white();
      if (pos_ >= data_.size()) return false;
      // Must be tested before the stray closers below, which would eat the two characters one at a
      // time and miss the end.
      if (data_.substr(pos_, 2) == ">>") {
        pos_ += 2;
        return true;
      }
      if (data_[pos_] == ')' || data_[pos_] == '>' || data_[pos_] == ']' || data_[pos_] == '{' ||
          data_[pos_] == '}') {
        ++pos_;
        continue;
      }
      Operand element;
      // Entries are read only to find the closing ">>"; the dictionary stays an operand without
      // text.
      if (!read_object(element, depth + 1)) return false;
    }
  }

  // Inline image data runs from after "ID" to an "EI" between white space.
  bool skip_inline_image() {
    // Starting one past the position makes the byte right after "ID" the earliest that can serve
    // as the white space before "EI".
    for (std::size_t i = pos_ + 1; i + 1 < data_.size(); ++i) {
      if (data_[i] == 'E' && data_[i + 1] == 'I' && is_white(data_[i - 1]) &&
          (i + 2 == data_.size() || is_white(data_[i + 2]))) {
        pos_ = i + 2;
        return true;
      }
    }
    return false;
  }

  static void apply_operator(const std::string& op, const std::vector<Operand>& operands,
                             std::string& current_font, std::vector<std::string>& saved_fonts,
                             AppearanceText& out) {
    if (op == "Tf") {
      // In "/F1 12 Tf" the name is the last operand but one. If it is not a name, the font is
      // unknown: the old one stays current and the result is marked ambiguous.
      if (operands.size() >= 2 && operands[operands.size() - 2].kind == Operand::kName) {
        current_font = operands[operands.size() - 2].name;
      } else {
        out.ambiguous = true;
      }
    } else if (op == "q") {
      saved_fonts.push_back(current_font);
    } else if (op == "Q") {
      // A Q without a matching q leaves no font to go back to.
      if (saved_fonts.empty()) {
        out.ambiguous = true;
      } else {
        current_font = std::move(saved_fonts.back());
        saved_fonts.pop_back();
      }
    } else if (op == "Tj" || op == "TJ" || op == "'" || op == "\"") {
      show_text(operands, current_font, out);
    }
  }

  static void show_text(const std::vector<Operand>& operands, const std::string& current_font,
                        AppearanceText& out) {
    // For all four text operators the string or array comes last, also for the double quote
    // operator, which takes two numbers before it.
    if (operands.empty() || operands.back().kind != Operand::kObject) return;
    const Operand& shown = operands.back();
    if (!shown.is_string && !shown.is_array) return;
    // An empty string draws nothing, so it neither sets the font nor makes the result ambiguous.
    // The first font that shows bytes becomes `font`; a different one later marks the text
    // ambiguous.
    if (!shown.bytes.empty()) {
      out.has_text = true;
      if (current_font.empty()) {
        out.ambiguous = true;
      } else if (out.font.empty()) {
        out.font = current_font;
      } else if (out.font != current_font) {
        out.ambiguous = true;
      }
    }
    out.text += shown.bytes;
  }

  std::string_view data_;
  std::size_t pos_ = 0;
};

}  // namespace

AppearanceText parse_appearance_text(std::string_view content) {
  AppearanceText out;
  // When the walk stops early, `out` keeps what was read up to there, so callers have to look at
  // `complete` before they rely on the text.
  out.complete = ContentReader(content).walk(out);
  return out;
}

std::u32string decode_pdf_doc_bytes(std::string_view bytes) {
  std::u32string text;
  text.reserve(bytes.size());
  // One character per byte, so lengths stay equal; undefined bytes become 0 instead of being left
  // out.
  for (char byte : bytes) text += doc_char(static_cast<unsigned char>(byte));
  return text;
}

std::optional<std::string> encode_pdf_doc_text(std::u16string_view text) {
  // Built once, on the first call, by running doc_char backwards. The size is exact: 8 low entries
  // plus the 32 nonzero ones among the 34 high entries. Another special byte in this range needs a
  // larger array.
  static const std::array<std::pair<char16_t, char>, 40> kSpecial = [] {
    std::array<std::pair<char16_t, char>, 40> table{};
    std::size_t n = 0;
    for (int byte = 0x18; byte <= 0xA0; ++byte) {
      const char32_t c = doc_char(static_cast<unsigned char>(byte));
      if (c != static_cast<char32_t>(byte) && c != 0) {
        table[n++] = {static_cast<char16_t>(c), static_cast<char>(byte)};
      }
    }
    return table;
  }();
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t c : text) {
    // Only characters that decode to themselves take this path. U+00A0 does not, because byte 0xA0
    // means 0x20AC, and as no other byte yields U+00A0 the whole text is refused.
    if (c != 0 && c <= 0xFF && doc_char(static_cast<unsigned char>(c)) == c) {
      bytes += static_cast<char>(c);
      continue;
    }
    bool found = false;
    for (const auto& [unit, byte] : kSpecial) {
      if (unit != 0 && unit == c) {
        bytes += byte;
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
  }
  return bytes;
}

bool is_western_text(std::u32string_view text) {
  if (text.empty()) return false;
  bool has_alnum = false;
  for (char32_t c : text) {
    if (!is_western_char(c)) return false;
    has_alnum = has_alnum || is_ascii_alnum(c);
  }
  // At least one ASCII letter or digit is required, so "---" does not count as text.
  return has_alnum;
}

bool is_single_byte_western_value(std::string_view bytes) {
  if (bytes.empty()) return false;
  // A leading byte order mark means the bytes are UTF-16 or UTF-8 and not one character each.
  if (starts_with(bytes, "\xFE\xFF") || starts_with(bytes, "\xFF\xFE") ||
      starts_with(bytes, "\xEF\xBB\xBF")) {
    return false;
  }
  const std::u32string text = decode_pdf_doc_bytes(bytes);
  for (char32_t c : text) {
    if (c == 0) return false;  // a byte 0 or a byte the encoding leaves undefined
  }
  return is_western_text(text);
}

std::u32string utf16_code_points(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without its partner
    // is copied unchanged, and is_western_text then rejects it.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      out += static_cast<char32_t>(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace morvent::base
