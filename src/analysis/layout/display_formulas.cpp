#include "analysis/layout/display_formulas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <memory>
#include <numeric>
#include <string_view>

#include <unicode/uchar.h>

namespace morvent::core {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// A run of this many letters in a text face is a word of running text.
constexpr int kRunningWordLetters = 4;
// A piece without math glyphs joins a formula only when it is this short (an equation number).
constexpr int kMaxNeutralChars = 8;
// Pieces closer than these multiples of the larger font size belong to one formula.
constexpr float kJoinGapX = 1.5f;
constexpr float kJoinGapY = 0.6f;
// A display formula has at least this many lines and this many math glyphs, and is taller than
// this multiple of its largest font size (so it stacks more than one row).
constexpr int kMinFormulaLines = 3;
constexpr int kMinMathChars = 2;
constexpr float kMinRowsHeight = 1.5f;
// A formula never takes more than this share of the page height.
constexpr float kMaxPageHeightShare = 0.6f;
// A piece on the formula's rows joins it when no farther than this share of the page width.
constexpr float kSidePieceReach = 0.3f;
// The picture reaches this far (points) past the glyph boxes, for rules and antialiased edges.
constexpr float kPicturePad = 1.0f;
// A path with this share of its width inside a formula's box is one of its rules.
constexpr float kOwnRuleShare = 0.5f;

enum class Role { kOther, kMath, kNeutral };

struct Piece {
  std::size_t index = 0;
  Rect rect;
  Role role = Role::kOther;
  int math_chars = 0;
  int lines = 0;
  float font_size = 0.0f;
};

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Marks of a math face's name, in lower case.
constexpr std::array<std::string_view, 9> kMathFontMarks = {"math", "cmmi", "cmsy", "cmex", "msam",
                                                            "msbm", "stix", "eufm", "rsfs"};

// For each lower-case letter, the marks that start with it: bit i stands for kMathFontMarks[i].
constexpr std::array<std::uint16_t, 26> marks_by_first_letter() {
  std::array<std::uint16_t, 26> marks{};
  for (std::size_t i = 0; i < kMathFontMarks.size(); ++i) {
    marks[static_cast<std::size_t>(kMathFontMarks[i].front() - 'a')] |= static_cast<std::uint16_t>(1u << i);
  }
  return marks;
}

bool is_math_span(const TextSpan& span) {
  return is_math_font_name(span.style.font_family) || is_math_font_name(span.style.source_font_name) ||
         is_math_font_name(span.font_name);
}

bool is_visible(std::uint32_t code_point) {
  return code_point > 0x20 && code_point != 0xA0 && code_point != 0x3000;
}

bool is_word_letter(std::uint32_t code_point) {
  return !is_math_code_point(code_point) && u_isalpha(static_cast<UChar32>(code_point));
}

// Counts of one span: visible chars, math chars, and whether it holds a running word.
struct SpanCounts {
  int visible = 0;
  int math = 0;
  bool running_word = false;
};

SpanCounts count_span(const TextSpan& span) {
  SpanCounts counts;
  const bool math_face = is_math_span(span);
  int letters = 0;
  for (const auto& c : span.chars) {
    if (!is_visible(c.code_point)) {
      letters = 0;
      continue;
    }
    ++counts.visible;
    if (math_face || is_math_code_point(c.code_point)) ++counts.math;
    letters = !math_face && is_word_letter(c.code_point) ? letters + 1 : 0;
    if (letters >= kRunningWordLetters) counts.running_word = true;
  }
  return counts;
}

bool is_plain_paragraph(const PageObject& object) {
  const TextObject* text = object.get_text();
  return object.type == ObjectType::kParagraph && text != nullptr && text->rotation == 0.0f &&
         !text->lines.empty() && object.rect.valid();
}

Piece classify(const PageObject& object, std::size_t index) {
  Piece piece{index, object.rect};
  if (!is_plain_paragraph(object)) return piece;
  int visible = 0;
  bool running_word = false;
  for (const TextLine& line : object.get_text()->lines) {
    if (!line.horizontal) return piece;
    ++piece.lines;
    for (const TextSpan& span : line.spans) {
      const SpanCounts counts = count_span(span);
      visible += counts.visible;
      piece.math_chars += counts.math;
      running_word = running_word || counts.running_word;
      piece.font_size = std::max(piece.font_size, span.style.font_size);
    }
  }
  if (running_word || visible == 0) return piece;
  if (piece.math_chars > 0) {
    piece.role = Role::kMath;
  } else if (visible <= kMaxNeutralChars) {
    piece.role = Role::kNeutral;
  }
  return piece;
}

bool near(const Piece& a, const Piece& b) {
  const float size = std::max(a.font_size, b.font_size);
  return a.rect.is_overlap_on_x(b.rect, kJoinGapX * size) && a.rect.is_overlap_on_y(b.rect, kJoinGapY * size);
}

std::size_t root(std::vector<std::size_t>& parent, std::size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// Clusters of near formula pieces (math or neutral), each listed by piece position.
std::vector<std::vector<std::size_t>> clusters(const std::vector<Piece>& pieces) {
  std::vector<std::size_t> parent(pieces.size());
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].role == Role::kOther) continue;
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      if (pieces[j].role != Role::kOther && near(pieces[i], pieces[j])) parent[root(parent, j)] = root(parent, i);
    }
  }
  std::vector<std::vector<std::size_t>> groups(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].role != Role::kOther) groups[root(parent, i)].push_back(i);
  }
  std::erase_if(groups, [](const auto& group) { return group.empty(); });
  return groups;
}

Rect cluster_rect(const std::vector<Piece>& pieces, const std::vector<std::size_t>& members) {
  Rect rect;
  for (std::size_t member : members) rect.union_rect(pieces[member].rect, false);
  return rect;
}

// A lone neutral piece on the cluster's rows, not far to its side (an equation number).
bool is_side_piece(const Piece& piece, const Rect& rows, float page_width) {
  if (piece.role != Role::kNeutral) return false;
  const float centre = (piece.rect.top + piece.rect.bottom) / 2.0f;
  const float gap = std::max(piece.rect.left - rows.right, rows.left - piece.rect.right);
  return centre > rows.top && centre < rows.bottom && gap <= kSidePieceReach * page_width;
}

// Moves each lone neutral piece beside a display cluster's rows into that cluster.
void absorb_side_pieces(std::vector<std::vector<std::size_t>>& displays, std::vector<std::vector<std::size_t>>& rest,
                        const std::vector<Piece>& pieces, float page_width) {
  for (auto& group : displays) {
    const Rect rows = cluster_rect(pieces, group);
    for (auto& other : rest) {
      if (other.size() == 1 && is_side_piece(pieces[other.front()], rows, page_width)) {
        group.push_back(other.front());
        other.clear();
      }
    }
  }
}

bool is_display_shape(const std::vector<Piece>& pieces, const std::vector<std::size_t>& members,
                      const Page& page) {
  int lines = 0;
  int math = 0;
  float size = 0.0f;
  for (std::size_t member : members) {
    lines += pieces[member].lines;
    math += pieces[member].math_chars;
    size = std::max(size, pieces[member].font_size);
  }
  const Rect rect = cluster_rect(pieces, members);
  return lines >= kMinFormulaLines && math >= kMinMathChars && rect.height() > kMinRowsHeight * size &&
         rect.height() <= kMaxPageHeightShare * page.page_height;
}

Rect padded(Rect rect) {
  rect.left -= kPicturePad;
  rect.top -= kPicturePad;
  rect.right += kPicturePad;
  rect.bottom += kPicturePad;
  return rect;
}

// Nothing outside the cluster (text, table, list, picture) reaches into its padded box.
bool stands_apart(const Page& page, const std::vector<Piece>& pieces, const std::vector<std::size_t>& members,
                  const Rect& box) {
  for (std::size_t i = 0; i < page.objects.size(); ++i) {
    const bool member = std::any_of(members.begin(), members.end(),
                                    [&](std::size_t m) { return pieces[m].index == i; });
    if (!member && page.objects[i].rect.intersect(box, 0.0f)) return false;
  }
  return std::none_of(page.images.begin(), page.images.end(),
                      [&](const auto& image) { return image.rect.intersect(box, 0.0f); });
}

// A path mostly across the box and within its rows (a fraction bar, a radical's rule) belongs to
// the formula; the box only widens for it.
bool is_own_rule(const Rect& path, const Rect& box) {
  if (!box.intersect(path, 0.0f)) return false;
  const float across = std::min(path.right, box.right) - std::max(path.left, box.left);
  return across >= kOwnRuleShare * path.width() && path.top >= box.top && path.bottom <= box.bottom;
}

// The box grown over the formula's own rules, so that the picture holds them whole.
Rect with_own_rules(const Page& page, Rect box) {
  const Rect start = box;
  for (const auto* paths : {&page.paths.line_segments, &page.paths.non_line_paths}) {
    for (const auto& path : *paths) {
      if (is_own_rule(path.bbox, start)) box.union_rect(path.bbox, false);
    }
  }
  return box;
}

bool reads_before(const TextLine& a, const TextLine& b) {
  return a.rect.top != b.rect.top ? a.rect.top < b.rect.top : a.rect.left < b.rect.left;
}

// One formula object over `box` holding every line of the members, top to bottom.
PageObject formula_of(std::vector<PageObject>& objects, const std::vector<std::size_t>& indices, const Rect& box) {
  const PageObject& first = objects[indices.front()];
  PageObject formula(ObjectType::kFormula, box, first.confidence, first.num);
  formula.tag = first.tag;
  auto text = std::make_unique<TextObject>(*first.get_text());
  text->type = ObjectType::kFormula;
  text->rect = box;
  text->lines.clear();
  for (std::size_t index : indices) {
    auto& lines = objects[index].get_text()->lines;
    std::move(lines.begin(), lines.end(), std::back_inserter(text->lines));
  }
  std::stable_sort(text->lines.begin(), text->lines.end(), reads_before);
  formula.payload = std::move(text);
  return formula;
}

struct Formula {
  std::vector<std::size_t> indices;  // object positions, ascending
  Rect box;
};

std::vector<Formula> find_formulas(const Page& page) {
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < page.objects.size(); ++i) pieces.push_back(classify(page.objects[i], i));
  std::vector<std::vector<std::size_t>> displays;
  std::vector<std::vector<std::size_t>> rest;
  for (auto& group : clusters(pieces)) {
    (is_display_shape(pieces, group, page) ? displays : rest).push_back(std::move(group));
  }
  absorb_side_pieces(displays, rest, pieces, page.page_width);
  std::vector<Formula> formulas;
  for (const auto& members : displays) {
    const Rect box = with_own_rules(page, padded(cluster_rect(pieces, members)));
    if (!stands_apart(page, pieces, members, box)) continue;
    Formula formula{{}, box};
    for (std::size_t member : members) formula.indices.push_back(pieces[member].index);
    std::sort(formula.indices.begin(), formula.indices.end());
    formulas.push_back(std::move(formula));
  }
  return formulas;
}

}  // namespace

bool is_math_font_name(std::string_view name) {
  static constexpr std::array<std::uint16_t, 26> kMarksByFirstLetter = marks_by_first_letter();
  const auto same_letter = [](char mark, char c) { return mark == ascii_lower(c); };
  for (std::size_t start = 0; start < name.size(); ++start) {
    const char first = ascii_lower(name[start]);
    if (first < 'a' || first > 'z') continue;
    const std::string_view rest = name.substr(start);
    for (unsigned marks = kMarksByFirstLetter[static_cast<std::size_t>(first - 'a')]; marks != 0; marks &= marks - 1) {
      const std::string_view mark = kMathFontMarks[static_cast<std::size_t>(std::countr_zero(marks))];
      if (mark.size() <= rest.size() && std::equal(mark.begin(), mark.end(), rest.begin(), same_letter)) return true;
    }
  }
  return false;
}

bool has_math_glyphs(const std::vector<TextSpan>& spans) {
  return std::any_of(spans.begin(), spans.end(), [](const TextSpan& span) {
    return is_math_span(span) ||
           std::any_of(span.chars.begin(), span.chars.end(), [](const auto& c) { return is_math_code_point(c.code_point); });
  });
}

bool is_math_code_point(std::uint32_t cp) {
  return (cp >= 0x2200 && cp <= 0x22FF) || (cp >= 0x2A00 && cp <= 0x2AFF) || (cp >= 0x27C0 && cp <= 0x27EF) ||
         (cp >= 0x2980 && cp <= 0x29FF) || (cp >= 0x2308 && cp <= 0x230B) || (cp >= 0x239B && cp <= 0x23B3) ||
         (cp >= 0x1D400 && cp <= 0x1D7FF);
}

std::vector<std::size_t> group_display_formulas(Page& page) {
  if (page.is_ocr_page) return {};
  const std::vector<Formula> formulas = find_formulas(page);
  if (formulas.empty()) return {};
  std::vector<int> owner(page.objects.size(), -1);
  for (std::size_t f = 0; f < formulas.size(); ++f) {
    for (std::size_t index : formulas[f].indices) owner[index] = static_cast<int>(f);
  }
  std::vector<PageObject> objects;
  std::vector<std::size_t> made;
  for (std::size_t i = 0; i < page.objects.size(); ++i) {
    if (owner[i] < 0) {
      objects.push_back(std::move(page.objects[i]));
      continue;
    }
    const Formula& formula = formulas[static_cast<std::size_t>(owner[i])];
    if (formula.indices.front() != i) continue;
    made.push_back(objects.size());
    objects.push_back(formula_of(page.objects, formula.indices, formula.box));
  }
  page.objects = std::move(objects);
  return made;
}

}  // namespace morvent::core
