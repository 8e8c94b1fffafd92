#include "analysis/page_layout/docx/docx_margin_line_numbers.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "analysis/geometry/glyph_box_union.h"
#include "analysis/page_layout/docx/docx_flow_spacer.h"
#include "analysis/page_layout/page_layout.h"
#include "model/utf8.h"

namespace morvent::core {
namespace {

using nimbel::common::CatalogueObject;
using nimbel::common::Column;
using nimbel::common::ListObject;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::Section;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

// A margin number has at most this many digits.
constexpr std::size_t kMaxNumberDigits = 6;
constexpr std::size_t kMinMarginNumbers = 4;
// The number column is at most this share of the text column's width.
constexpr float kMaxMarginShare = 0.25f;
// The numbered lines' tab position from the margin lies within these bounds (points).
constexpr float kMinTabIndent = 6.0f;
constexpr float kMaxTabIndent = 240.0f;
// A line accepts a number whose centre lies within this many of its heights (at least the floor).
constexpr float kMatchHeights = 1.25f;
constexpr float kMinMatchTolerance = 6.0f;
constexpr float kUnplacedMatchTolerance = 15.0f;

// One line of a margin number object.
struct DocxMarginLineNumber {
  const PageObject* number_object = nullptr;
  const TextLine* number_line = nullptr;
  bool used = false;
};

Rect get_max_rect(const std::vector<PageObject>& objects) {
  return utils::get_max_rect<PageObject>(objects, &PageObject::rect);
}

float width_of(const Rect& rect) { return rect.right - rect.left; }

bool is_flow_payload(const PageObject& object) {
  return object.get_text() != nullptr || object.get_list() != nullptr || object.get_catalogue() != nullptr;
}

// Flow spacers keep their place and take no number.
bool is_spacer(const PageObject& object) {
  const TextObject* text = object.get_text();
  return text != nullptr && is_docx_flow_spacer(*text);
}

float centre_of(const Rect& rect) { return (rect.top + rect.bottom) / 2.0f; }

// The line's box, else its object's; none when neither is valid.
const Rect* placed_box(const TextLine& line, const Rect& object) {
  if (line.rect.valid()) return &line.rect;
  return object.valid() ? &object : nullptr;
}

// The numbered paragraphs of one section: the lines of its objects in order, each handed a
// number line (or none) by the caller.
class NumberedLineWriter {
 public:
  using NumberFor = std::function<std::optional<TextLine>(const TextLine& line, const Rect& object, std::size_t index)>;

  NumberedLineWriter(const Rect& column, float left_margin, float tab_stop, std::vector<PageObject>& out)
      : column_(column), left_margin_(left_margin), tab_stop_(tab_stop), out_(out) {}

  // Emits the object's lines (a list's items led by their labels where no number leads them);
  // objects without text are copied as they are.
  void write(const PageObject& object, bool label_always, const NumberFor& number_for) {
    if (is_spacer(object)) {
      out_.push_back(object);
    } else if (const TextObject* text = object.get_text()) {
      write_lines(*text, number_for);
    } else if (const CatalogueObject* catalogue = object.get_catalogue()) {
      write_lines(catalogue->heading, number_for);
    } else if (const ListObject* list = object.get_list()) {
      for (std::size_t item = 0; item < list->item_objects.size(); ++item) {
        write_item(*list, item, label_always, number_for);
      }
    } else {
      out_.push_back(object);
    }
  }

 private:
  void write_item(const ListObject& list, std::size_t item, bool label_always, const NumberFor& number_for) {
    const TextObject& body = list.item_objects[item];
    if (body.lines.empty()) return;
    const std::string label = docx_list_label(list, item);
    std::optional<TextLine> first_number;
    if (!body.lines.front().spans.empty()) first_number = number_for(body.lines.front(), body.rect, index_);
    TextObject labelled = body;
    auto& first = labelled.lines.front();
    if ((label_always || !first_number) && !first.spans.empty()) first.spans.front().text.insert(0, label);
    write_lines(labelled, number_for, &body, first_number);
  }

  // `identity` names the source object whose lines these are (for a labelled copy, the list
  // body); `first_number`, when given, is the number already found for the first line.
  void write_lines(const TextObject& text, const NumberFor& number_for, const TextObject* identity = nullptr,
                   std::optional<std::optional<TextLine>> first_number = std::nullopt) {
    const TextObject* source = identity != nullptr ? identity : &text;
    for (std::size_t i = 0; i < text.lines.size(); ++i, ++index_) {
      const TextLine& line = text.lines[i];
      if (line.spans.empty()) continue;
      std::optional<TextLine> number = i == 0 && first_number ? *first_number : number_for(line, text.rect, index_);
      const bool new_paragraph = source != previous_source_;
      const bool last_line = i + 1 == text.lines.size();
      TextObject paragraph = PageLayout::materialize_docx_line_number_paragraph(
          text, line, number ? &*number : nullptr, column_, left_margin_, tab_stop_, new_paragraph, last_line);
      PageObject emitted(paragraph.type, paragraph.rect, paragraph.confidence, paragraph.num);
      emitted.payload = std::make_unique<TextObject>(std::move(paragraph));
      out_.push_back(std::move(emitted));
      previous_source_ = source;
    }
  }

  Rect column_;
  float left_margin_;
  float tab_stop_;
  std::vector<PageObject>& out_;
  const TextObject* previous_source_ = nullptr;
  std::size_t index_ = 0;
};

std::vector<DocxMarginLineNumber> margin_numbers(const Column& left) {
  std::vector<DocxMarginLineNumber> records;
  for (const PageObject& object : left.objects) {
    const TextObject* text = object.get_text();
    if (text == nullptr || is_spacer(object)) continue;
    for (const TextLine& line : text->lines) {
      if (!line.spans.empty()) records.push_back({&object, &line, false});
    }
  }
  return records;
}

// The record nearest to the line's centre within its tolerance (a later record at an equal
// distance wins); marked used.
const TextLine* match_by_position(std::vector<DocxMarginLineNumber>& records, std::size_t first, const TextLine& line,
                                  const Rect& object) {
  float y = 0.0f;
  float tolerance = kUnplacedMatchTolerance;
  if (const Rect* box = placed_box(line, object)) {
    y = centre_of(*box);
    tolerance = std::max(box->height(), 1.0f) * kMatchHeights;
  }
  tolerance = std::max(tolerance, kMinMatchTolerance);
  DocxMarginLineNumber* winner = nullptr;
  for (std::size_t i = first; i < records.size(); ++i) {
    DocxMarginLineNumber& record = records[i];
    if (record.used || record.number_line == nullptr) continue;
    const Rect* box = placed_box(*record.number_line, record.number_object->rect);
    const float distance = std::fabs((box != nullptr ? centre_of(*box) : 0.0f) - y);
    if (distance <= tolerance) {
      tolerance = distance;
      winner = &record;
    }
  }
  if (winner == nullptr) return nullptr;
  winner->used = true;
  return winner->number_line;
}

// Appends the line's decimal digits to `digits`; false when it holds anything but digits and
// white space.
bool append_margin_digits(const TextLine& line, std::string& digits) {
  for (const auto& span : line.spans) {
    std::size_t pos = 0;
    while (pos < span.text.size()) {
      const char32_t cp = utils::utf8::decode_next(span.text, &pos);
      if (cp >= U'0' && cp <= U'9') {
        digits.push_back(static_cast<char>(cp));
      } else if (!u_isUWhiteSpace(static_cast<UChar32>(cp))) {
        return false;
      }
    }
  }
  return true;
}

std::optional<int> margin_number_of(const std::string& digits) {
  if (digits.empty() || digits.size() > kMaxNumberDigits) return std::nullopt;
  return std::stoi(digits);
}

std::optional<int> margin_number_of(const TextLine& line) {
  std::string digits;
  if (!append_margin_digits(line, digits)) return std::nullopt;
  return margin_number_of(digits);
}

// The numbers of the column's lines with spans, in order, one per line: the layout may have
// grouped several number lines into one object. None when some object is not text or some
// line is not a margin number.
std::optional<std::vector<int>> margin_line_numbers(const Column& left) {
  std::vector<int> numbers;
  for (const PageObject& object : left.objects) {
    if (is_spacer(object)) continue;
    const TextObject* text = object.get_text();
    if (text == nullptr || text->lines.empty()) return std::nullopt;
    for (const TextLine& line : text->lines) {
      if (line.spans.empty()) continue;
      const auto number = margin_number_of(line);
      if (!number) return std::nullopt;
      numbers.push_back(*number);
    }
  }
  return numbers;
}

// The box of the number lines: the numbered paragraphs start where the numbers stand, not at
// the edge of the column the layout cut around them. `column` when no line is placed.
Rect number_lines_box(const std::vector<DocxMarginLineNumber>& records, const Rect& column) {
  Rect box;
  for (const DocxMarginLineNumber& record : records) {
    if (record.number_line->rect.valid()) box.union_rect(record.number_line->rect, false);
  }
  return box.valid() ? box : column;
}

// How the margin numbers reach the lines of the flow sections above the margin section.
struct PrecedingNumbering {
  std::size_t lines = 0;      // text lines above
  std::size_t carry = 0;      // numbers beyond the section's own lines, given to the last lines above
  bool continuation = false;  // the first number is past the lines above: they are numbered by inference
  int first_value = 0;
};

PrecedingNumbering preceding_numbering(const std::vector<DocxMarginLineNumber>& records,
                                       const std::vector<const Section*>& preceding, const Column& right) {
  PrecedingNumbering numbering;
  for (const Section* section : preceding) {
    if (!section->columns.empty()) numbering.lines += count_docx_text_lines(section->columns.front().objects);
  }
  const std::size_t n = records.size();
  const std::size_t r = count_docx_text_lines(right.objects);
  const std::size_t p = numbering.lines;
  numbering.carry = n > r ? std::min(n - r, p) : 0;
  const auto first_value = records.empty() ? std::nullopt : margin_number_of(*records.front().number_line);
  numbering.first_value = first_value.value_or(0);
  numbering.continuation = numbering.carry == 0 && p > 0 && first_value && static_cast<std::size_t>(*first_value) > p;
  return numbering;
}

}  // namespace

std::optional<int> get_docx_margin_line_number(const PageObject& object) {
  const TextObject* text = object.get_text();
  if (text == nullptr || text->lines.empty()) return std::nullopt;
  std::string digits;
  for (const TextLine& line : text->lines) {
    if (!append_margin_digits(line, digits)) return std::nullopt;
  }
  return margin_number_of(digits);
}

bool is_docx_line_number_margin_section(const Section& section) {
  if (section.section_value != 2 || section.columns.size() != 2) return false;
  const Column& left = section.columns[0];
  const Column& right = section.columns[1];
  const auto numbers = margin_line_numbers(left);
  if (!numbers || numbers->size() < kMinMarginNumbers || right.objects.empty() ||
      !std::all_of(right.objects.begin(), right.objects.end(), is_flow_payload)) {
    return false;
  }
  const float wl = width_of(left.rect);
  const float wr = width_of(right.rect);
  if (!(wl > 0.0f && wr > 0.0f && wl <= kMaxMarginShare * wr)) return false;
  // Many numbers beside few paragraphs, or a number for every text line (a listing of short
  // paragraphs).
  const auto paragraphs = static_cast<std::size_t>(
      std::count_if(right.objects.begin(), right.objects.end(), [](const PageObject& o) { return !is_spacer(o); }));
  if (numbers->size() < 2 * paragraphs && numbers->size() < count_docx_text_lines(right.objects)) {
    return false;
  }
  for (std::size_t i = 1; i < numbers->size(); ++i) {
    if ((*numbers)[i] != (*numbers)[i - 1] + 1) return false;
  }
  const Rect l = get_max_rect(left.objects);
  const Rect r = get_max_rect(right.objects);
  return l.valid() && r.valid() && l.top < r.bottom && l.bottom > r.top;
}

std::size_t count_docx_text_lines(const std::vector<PageObject>& objects) {
  std::size_t lines = 0;
  for (const PageObject& object : objects) {
    if (is_spacer(object)) continue;
    if (const TextObject* text = object.get_text()) {
      lines += text->lines.size();
    } else if (const CatalogueObject* catalogue = object.get_catalogue()) {
      lines += catalogue->heading.lines.size();
    } else if (const ListObject* list = object.get_list()) {
      for (const TextObject& body : list->item_objects) lines += body.lines.size();
    }
  }
  return lines;
}

std::string docx_list_label(const ListObject& list, std::size_t item) {
  if (item < list.items.size() && !list.items[item].number_path.empty()) {
    const auto& path = list.items[item].number_path;
    std::string label;
    for (std::size_t i = 0; i < path.size(); ++i) {
      if (i > 0) label += '.';
      label += std::to_string(path[i]);
    }
    return label + (path.size() == 1 ? ". " : " ");
  }
  if (item < list.marker_objects.size()) {
    std::string text = list.marker_objects[item].get_text(false);
    if (!text.empty() && text.back() != ' ') text += ' ';
    return text;
  }
  return {};
}

bool docx_line_numbers_reach_preceding(const std::vector<const Section*>& preceding, const Section& margin_section) {
  if (preceding.empty() || !is_docx_line_number_margin_section(margin_section)) return false;
  const PrecedingNumbering numbering =
      preceding_numbering(margin_numbers(margin_section.columns[0]), preceding, margin_section.columns[1]);
  return numbering.carry > 0 || numbering.continuation;
}

bool materialize_docx_line_number_section(const std::vector<const Section*>& preceding, const Section& margin_section,
                                          float page_left_margin, std::vector<PageObject>* out) {
  if (out == nullptr || !is_docx_line_number_margin_section(margin_section)) return false;
  const Column& left = margin_section.columns[0];
  const Column& right = margin_section.columns[1];
  std::vector<DocxMarginLineNumber> records = margin_numbers(left);
  if (records.empty()) return false;
  const PrecedingNumbering numbering = preceding_numbering(records, preceding, right);
  const std::size_t p = numbering.lines;
  const std::size_t carry = numbering.carry;
  const bool continuation = numbering.continuation;
  const int first_value = numbering.first_value;
  const float x = right.rect.valid() ? right.rect.left : (right.objects.empty() ? 0.0f : get_max_rect(right.objects).left);
  const float indent = std::min(std::max(x - page_left_margin, kMinTabIndent), kMaxTabIndent);

  std::vector<PageObject> produced;
  const auto preceding_number = [&](const TextLine& line, const Rect&, std::size_t g) -> std::optional<TextLine> {
    if (continuation) {
      const int number = static_cast<int>(g) + first_value - static_cast<int>(p);
      return PageLayout::materialize_docx_inferred_line_number(*records.front().number_line, line, number);
    }
    if (g + carry < p) return std::nullopt;
    DocxMarginLineNumber& record = records[g + carry - p];
    record.used = true;
    return *record.number_line;
  };
  const Rect numbers = number_lines_box(records, left.rect);
  NumberedLineWriter preceding_writer(numbers, page_left_margin, indent, produced);
  for (const Section* section : preceding) {
    if (section->columns.empty()) continue;
    for (const PageObject& object : section->columns.front().objects) {
      preceding_writer.write(object, false, preceding_number);
    }
  }
  const auto by_position = [&](const TextLine& line, const Rect& object, std::size_t) -> std::optional<TextLine> {
    const TextLine* number = match_by_position(records, carry, line, object);
    return number != nullptr ? std::optional<TextLine>(*number) : std::nullopt;
  };
  NumberedLineWriter writer(numbers, page_left_margin, indent, produced);
  for (const PageObject& object : right.objects) writer.write(object, true, by_position);
  out->insert(out->end(), std::make_move_iterator(produced.begin()), std::make_move_iterator(produced.end()));
  return true;
}

}  // namespace morvent::core
