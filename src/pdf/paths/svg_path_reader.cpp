/*
 * Reads an SVG text into a size and a list of shapes, using two cursors that work on views of the
 * input. read_svg_document pulls start tags from TagScanner, takes the size from the root and
 * turns each path tag into a shape through the kPathAttributes table; path data goes through
 * read_svg_path_data and its own PathDataScanner. Errors weigh differently by level: a malformed
 * tag or an unusable root size rejects the whole document, while bad path data ends that shape's
 * segments early and keeps those already read.
 */
#include "pdf/paths/svg_path_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace morvent::base {
namespace {

using Attribute = std::pair<std::string_view, std::string_view>;

// The name and attributes are views of the scanned text, so a tag is valid only as long as that
// text.
struct Tag {
  std::string_view name;
  std::vector<Attribute> attributes;
};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// ASCII only: a letter beyond it ends the name, and reading the start tag then fails.
bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == ':' || c == '.';
}

// Cursor over the document text; every read either advances or reports failure.
class TagScanner {
 public:
  explicit TagScanner(std::string_view text) : text_(text) {}

  // The next start tag, skipping declarations, comments, end tags and text. Empty at the end;
  // `malformed` is set when a tag cannot be read.
  std::optional<Tag> next_start_tag() {
    while (true) {
      const std::size_t open = text_.find('<', pos_);
      if (open == std::string_view::npos) return std::nullopt;
      pos_ = open + 1;
      // The comment test has to come before the plain "!" one, or a ">" inside a comment would end
      // it early and the rest would be scanned for tags.
      if (starts_with("!--")) {
        if (!skip_past("-->")) return fail();
      } else if (starts_with("?")) {
        if (!skip_past("?>")) return fail();
      } else if (starts_with("!") || starts_with("/")) {
        if (!skip_past(">")) return fail();
      } else {
        return read_start_tag();
      }
    }
  }

  bool malformed() const { return malformed_; }

 private:
  // pos_ stays within the text or at its end, so substr cannot throw; near the end it gives a
  // shorter view that does not match.
  bool starts_with(std::string_view prefix) const {
    return text_.substr(pos_, prefix.size()) == prefix;
  }

  bool skip_past(std::string_view end) {
    const std::size_t at = text_.find(end, pos_);
    if (at == std::string_view::npos) return false;
    pos_ = at + end.size();
    return true;
  }

  // Gives the same nullopt as the end of the text, so callers have to ask malformed() to tell the
  // two apart.
  std::optional<Tag> fail() {
    malformed_ = true;
    return std::nullopt;
  }

  void skip_spaces() {
    while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
  }

  std::string_view read_name() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && is_name_char(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  // Each round takes a whole attribute or fails. Running out of text fails too, since no name can
  // be read there.
  std::optional<Tag> read_start_tag() {
    Tag tag;
    tag.name = read_name();
    if (tag.name.empty()) return fail();
    while (true) {
      skip_spaces();
      if (starts_with("/>")) {
        pos_ += 2;
        return tag;
      }
      if (starts_with(">")) {
        pos_ += 1;
        return tag;
      }
      std::optional<Attribute> attribute = read_attribute();
      if (!attribute) return fail();
      tag.attributes.push_back(*attribute);
    }
  }

  // Needs a name, an equals sign and a quoted value, with spaces allowed around the sign; an
  // attribute without a value makes the tag malformed. The value is kept raw, with entities left
  // undecoded.
  std::optional<Attribute> read_attribute() {
    const std::string_view name = read_name();
    if (name.empty()) return std::nullopt;
    skip_spaces();
    if (!starts_with("=")) return std::nullopt;
    ++pos_;
    skip_spaces();
    if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\'')) return std::nullopt;
    const char quote = text_[pos_++];
    // Searching for the same quote lets the value hold the other kind, as well as ">" and line
    // breaks.
    const std::size_t end = text_.find(quote, pos_);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view value = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    return Attribute{name, value};
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool malformed_ = false;
};

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

// A finite number that spans the whole (trimmed) text.
std::optional<float> whole_number(std::string_view text) {
  text = trimmed(text);
  // from_chars takes no leading plus sign, so it is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the whole text to be used refuses units: 12px stops at the p. from_chars also
  // accepts inf and nan, which isfinite turns away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::int32_t> whole_integer(std::string_view text) {
  text = trimmed(text);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A fraction is refused, not cut off: 100.5 stops at the point and gives nullopt.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rgb"; anything else (including "none") paints nothing.
std::optional<SvgPaint> read_paint(std::string_view text) {
  text = trimmed(text);
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  std::array<int, 6> digits{};
  // The length has to be settled before the loop, as digits holds six entries.
  if (text.size() != 6 && text.size() != 3) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    digits[i] = hex_digit(text[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  SvgPaint paint;
  // Two digits make a byte, 1a being 1 * 16 + 10 = 26. In the short form a digit stands for itself
  // doubled, which is what 17 does: 8 gives 136, the same as 88, and f gives 255.
  if (text.size() == 6) {
    paint.r = static_cast<std::uint8_t>(digits[0] * 16 + digits[1]);
    paint.g = static_cast<std::uint8_t>(digits[2] * 16 + digits[3]);
    paint.b = static_cast<std::uint8_t>(digits[4] * 16 + digits[5]);
  } else {
    paint.r = static_cast<std::uint8_t>(digits[0] * 17);
    paint.g = static_cast<std::uint8_t>(digits[1] * 17);
    paint.b = static_cast<std::uint8_t>(digits[2] * 17);
  }
  return paint;
}

// Values out of range are pulled in, 1.5 becoming 1, while text such as 50% gives nullopt and
// assign_if then leaves the opacity as it was.
std::optional<float> read_opacity(std::string_view text) {
  const std::optional<float> value = whole_number(text);
  if (!value) return std::nullopt;
  return std::clamp(*value, 0.0f, 1.0f);
}

// Numbers separated by spaces or commas; empty when any item is not a number.
std::vector<float> read_number_list(std::string_view text) {
  std::vector<float> numbers;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find_first_of(", \t\r\n", pos);
    const std::string_view item =
        text.substr(pos, end == std::string_view::npos ? text.npos : end - pos);
    // A comma followed by a space leaves an empty item between them, which is skipped, so "4, 2"
    // gives 4 and 2.
    if (!item.empty()) {
      const std::optional<float> value = whole_number(item);
      // One bad item drops the whole list, so the word none also reads as an empty one.
      if (!value) return {};
      numbers.push_back(*value);
    }
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return numbers;
}

// Matches exact lower-case words, so the text has to be trimmed first; unknown words count as
// butt.
SvgLineCap read_line_cap(std::string_view text) {
  if (text == "round") return SvgLineCap::kRound;
  if (text == "square") return SvgLineCap::kSquare;
  return SvgLineCap::kButt;
}

SvgLineJoin read_line_join(std::string_view text) {
  if (text == "round") return SvgLineJoin::kRound;
  if (text == "bevel") return SvgLineJoin::kBevel;
  return SvgLineJoin::kMiter;
}

// Leaves the target alone when a value could not be read, so the default or an earlier value
// stays.
template <typename T>
void assign_if(T& target, const std::optional<T>& value) {
  if (value) target = *value;
}

// A path element being read: the shape, and the opacities that apply once all are known.
struct ShapeReading {
  SvgShape shape;
  // Held apart from the paints because an opacity may be listed before the fill or stroke it
  // belongs to, when there is no paint yet to carry it.
  float fill_opacity = 1.0f;
  float stroke_opacity = 1.0f;
  float opacity = 1.0f;
};

using AttributeReader = void (*)(ShapeReading&, std::string_view);

// Maps exact attribute names to readers; the lambdas capture nothing, so they convert to plain
// function pointers. Names not listed, such as style or transform, have no effect. An unreadable
// colour clears the paint, while entries using assign_if keep the value they had.
constexpr std::pair<std::string_view, AttributeReader> kPathAttributes[] = {
    {"d", [](ShapeReading& r, std::string_view v) { r.shape.segments = read_svg_path_data(v); }},
    {"fill", [](ShapeReading& r, std::string_view v) { r.shape.fill = read_paint(v); }},
    {"stroke", [](ShapeReading& r, std::string_view v) { r.shape.stroke = read_paint(v); }},
    {"fill-opacity",
     [](ShapeReading& r, std::string_view v) { assign_if(r.fill_opacity, read_opacity(v)); }},
    {"stroke-opacity",
     [](ShapeReading& r, std::string_view v) { assign_if(r.stroke_opacity, read_opacity(v)); }},
    {"opacity", [](ShapeReading& r, std::string_view v) { assign_if(r.opacity, read_opacity(v)); }},
    {"stroke-width",
     [](ShapeReading& r, std::string_view v) {
       assign_if(r.shape.stroke_style.width, whole_number(v));
     }},
    {"stroke-linecap",
     [](ShapeReading& r, std::string_view v) {
       r.shape.stroke_style.cap = read_line_cap(trimmed(v));
     }},
    {"stroke-linejoin",
     [](ShapeReading& r, std::string_view v) {
       r.shape.stroke_style.join = read_line_join(trimmed(v));
     }},
    {"stroke-miterlimit",
     [](ShapeReading& r, std::string_view v) {
       assign_if(r.shape.stroke_style.miter_limit, whole_number(v));
     }},
    {"stroke-dasharray",
     [](ShapeReading& r, std::string_view v) {
       r.shape.stroke_style.dashes = read_number_list(v);
     }},
    {"stroke-dashoffset",
     [](ShapeReading& r, std::string_view v) {
       assign_if(r.shape.stroke_style.dash_offset, whole_number(v));
     }},
    {"fill-rule",
     [](ShapeReading& r, std::string_view v) { r.shape.even_odd = trimmed(v) == "evenodd"; }},
};

SvgShape read_path_element(const Tag& tag) {
  ShapeReading reading;
  // Attributes apply in document order, so the later of two with the same name wins when both can
  // be read.
  for (const auto& [name, value] : tag.attributes) {
    for (const auto& [known, read] : kPathAttributes) {
      if (name == known) read(reading, value);
    }
  }
  SvgShape& shape = reading.shape;
  // Both opacities multiply into the paint: fill-opacity 0.5 under opacity 0.5 gives 0.25.
  if (shape.fill) shape.fill->opacity = reading.fill_opacity * reading.opacity;
  if (shape.stroke) shape.stroke->opacity = reading.stroke_opacity * reading.opacity;
  // shape refers to a member of the local reading, so without std::move it would be copied.
  return std::move(shape);
}

// The first attribute of that name decides, and an unreadable value looks the same as a missing
// one.
std::optional<std::int32_t> attribute_integer(const Tag& tag, std::string_view name) {
  for (const auto& [key, value] : tag.attributes) {
    if (key == name) return whole_integer(value);
  }
  return std::nullopt;
}

// Cursor over path data: command letters and numbers between spaces and commas.
class PathDataScanner {
 public:
  explicit PathDataScanner(std::string_view data) : data_(data) {}

  void skip_separators() {
    while (pos_ < data_.size() && (is_space(data_[pos_]) || data_[pos_] == ',')) ++pos_;
  }

  bool at_end() {
    skip_separators();
    return pos_ >= data_.size();
  }

  // Judges by the first character alone, so a lone sign passes here and then fails in number().
  bool at_number() {
    skip_separators();
    if (pos_ >= data_.size()) return false;
    const char c = data_[pos_];
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
  }

  // Takes whatever cannot start a number as a command; read_svg_path_data decides which letters it
  // knows.
  std::optional<char> command() {
    skip_separators();
    if (pos_ >= data_.size() || at_number()) return std::nullopt;
    return data_[pos_++];
  }

  std::optional<float> number() {
    skip_separators();
    // Works on a copy of the position, so a failed read moves the cursor past separators only.
    std::size_t pos = pos_;
    if (pos < data_.size() && data_[pos] == '+') ++pos;
    float value = 0.0f;
    const auto [end, error] =
        std::from_chars(data_.data() + pos, data_.data() + data_.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    // Numbers need no separator, as parsing stops at the first character that cannot continue one:
    // 10-5 gives 10 and -5, and 1.5.5 gives 1.5 and .5.
    pos_ = static_cast<std::size_t>(end - data_.data());
    return value;
  }

  std::optional<SvgPoint> point() {
    const std::optional<float> x = number();
    if (!x) return std::nullopt;
    const std::optional<float> y = number();
    if (!y) return std::nullopt;
    return SvgPoint{*x, *y};
  }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

// Reads the operands of one command; false when they are missing or not numbers.
bool read_operands(PathDataScanner& scanner, SvgSegment& segment, int point_count) {
  // A count of 0, as for a close, succeeds without reading. After a failure the segment may be
  // half filled and must not be used.
  for (int i = 0; i < point_count; ++i) {
    const std::optional<SvgPoint> point = scanner.point();
    if (!point) return false;
    segment.points[static_cast<std::size_t>(i)] = *point;
  }
  return true;
}

}  // namespace

// Understands absolute M, L and C, and Z in either case; another letter ends the reading with the
// segments found so far. The current command carries over between rounds so that further operands
// reuse it: "M0 0 10 0 10 10Z" gives a move, two lines and a close.
std::vector<SvgSegment> read_svg_path_data(std::string_view data) {
  std::vector<SvgSegment> segments;
  PathDataScanner scanner(data);
  char current = 0;
  while (!scanner.at_end()) {
    if (!scanner.at_number()) {
      // The end and a number have both been ruled out, so command() has a character to return.
      current = *scanner.command();
    } else if (current == 'M') {
      current = 'L';  // extra coordinate pairs after a move are lines
    } else if (current == 0 || current == 'Z') {
      // Numbers before the first command or right after a close belong to no command.
      break;
    }
    SvgSegment segment;
    int operands = 0;
    switch (current) {
      case 'M':
        segment.type = SvgSegmentType::kMove;
        operands = 1;
        break;
      case 'L':
        segment.type = SvgSegmentType::kLine;
        operands = 1;
        break;
      case 'C':
        segment.type = SvgSegmentType::kCubic;
        operands = 3;
        break;
      case 'Z':
      case 'z':
        segment.type = SvgSegmentType::kClose;
        // Stored in upper case so that the test above catches numbers after either spelling.
        current = 'Z';
        break;
      default:
        return segments;
    }
    // An incomplete segment is dropped: "M0 0 L5" keeps only the move.
    if (!read_operands(scanner, segment, operands)) break;
    segments.push_back(segment);
  }
  return segments;
}

std::optional<SvgDocument> read_svg_document(std::string_view text) {
  TagScanner scanner(text);
  const std::optional<Tag> root = scanner.next_start_tag();
  // A prefixed root such as svg:svg does not match, because read_name keeps the colon and prefix.
  if (!root || root->name != "svg") return std::nullopt;
  const std::optional<std::int32_t> width = attribute_integer(*root, "width");
  const std::optional<std::int32_t> height = attribute_integer(*root, "height");
  // Zero is accepted as a size; a missing, fractional or negative one is not.
  if (!width || !height || *width < 0 || *height < 0) return std::nullopt;
  SvgDocument document;
  document.width = *width;
  document.height = *height;
  // Nesting is not tracked: path elements count at any depth, in document order, and attributes of
  // enclosing elements are not applied to them.
  while (const std::optional<Tag> tag = scanner.next_start_tag()) {
    if (tag->name == "path") document.shapes.push_back(read_path_element(*tag));
  }
  // The loop ends alike at the end of the text and at a broken tag, so this test is what discards
  // shapes read before a break.
  if (scanner.malformed()) return std::nullopt;
  return document;
}

}  // namespace morvent::base
