#include "analysis/paragraphs/catalogue_parser.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/geometry/glyph_box_union.h"
#include "analysis/paragraphs/catalogue_pattern.h"
#include "analysis/paragraphs/leaderless_contents_entries.h"
#include "analysis/paragraphs/span_pieces.h"
#include "analysis/paragraphs/text_parser.h"
#include "model/span_text.h"
#include "model/string_utils.h"
#include "model/vel_logger.h"

namespace morvent::core {
namespace {

using nimbel::common::CatalogueObject;
using nimbel::common::Char;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// The spans carrying chars [start, start + count) of the line, each cut to the range.
std::vector<TextSpan> slice_textline_spans(const TextLine& line, std::size_t start, std::size_t count) {
  std::vector<TextSpan> pieces;
  if (count == 0) return pieces;
  const std::size_t end = start + count;
  std::size_t offset = 0;
  for (const TextSpan& span : line.spans) {
    const std::size_t span_end = offset + span.chars.size();
    if (span_end > start && offset < end) {
      TextSpan piece = empty_span_copy(span, false);
      piece.chars.assign(span.chars.begin() + static_cast<std::ptrdiff_t>(std::max(start, offset) - offset),
                         span.chars.begin() + static_cast<std::ptrdiff_t>(std::min(end, span_end) - offset));
      piece.source_index = -1;
      for (const Char& c : piece.chars) {
        if (c.char_index >= 0 && (piece.source_index < 0 || c.char_index < piece.source_index)) {
          piece.source_index = c.char_index;
        }
      }
      piece.cleanup(false);
      utils::set_span_text(piece);
      if (!piece.chars.empty()) pieces.push_back(std::move(piece));
    }
    offset = span_end;
  }
  return pieces;
}

int64_t leader_kind(std::wstring_view leader) {
  const auto has = [leader](wchar_t c) { return leader.find(c) != std::wstring_view::npos; };
  if (has(L'-')) return 1;
  if (has(L'.')) return 2;
  if (has(L'_')) return 3;
  if (has(0xB7) || has(0x30FB) || has(0xFF65)) return 4;
  if (has(0x2026)) return 2;
  return 0;
}

const std::string* bookmark_link(const TextLine& line) {
  for (const TextSpan& span : line.spans) {
    if (!span.style.bookmark_link.empty()) return &span.style.bookmark_link;
  }
  return nullptr;
}

// The entry line: the title's spans and the page label's spans, leader dropped.
void cut_entry_line(const TextLine& line, const CatalogueEntryMatch& match, CatalogueObject::CatalogueBody& entry,
                    TextLine& out) {
  std::vector<TextSpan> title = slice_textline_spans(line, 0, match.title_length);
  std::vector<TextSpan> label = slice_textline_spans(line, match.label_begin, match.label_length);
  if (title.empty() || label.empty()) return;
  entry.parts.clear();
  for (const TextSpan& span : title) entry.parts.push_back(utils::StringUtils::get_span_wstring(span));
  TextLine cut = line;
  cut.spans = std::move(title);
  std::move(label.begin(), label.end(), std::back_inserter(cut.spans));
  cut.cleanup(false);
  out = std::move(cut);
}

// Question marks that end the title ("How to use?...... 2") stay with it: the entry pattern
// counts them as leader chars when a dot leader follows without a blank.
void keep_title_question_marks(std::wstring_view text, CatalogueEntryMatch& match) {
  if (match.leader_begin != match.title_length) return;
  const std::wstring_view leader = text.substr(match.leader_begin, match.leader_length);
  const std::size_t marks = leader.find_first_not_of(L'?');
  if (marks == 0 || marks == std::wstring_view::npos) return;
  match.title_length += marks;
  match.leader_begin += marks;
  match.leader_length -= marks;
}

void fill_entry(const TextLine& line, CatalogueObject::CatalogueBody& entry, TextLine* out) {
  const std::wstring text = line.get_wtext();
  std::optional<CatalogueEntryMatch> match = match_catalogue_entry(text);
  if (!match) return;
  keep_title_question_marks(text, *match);
  match->title_length = title_length_before_spaced_leader(text, *match);
  entry.title = text.substr(0, match->title_length);
  entry.page_text = text.substr(match->label_begin, match->label_length);
  if (const std::string* link = bookmark_link(line)) entry.anchor = *link;
  if (out != nullptr) cut_entry_line(line, *match, entry, *out);
  entry.leader_kind = leader_kind(std::wstring_view(text).substr(match->leader_begin, match->leader_length));
  const bool decimal = std::all_of(entry.page_text.begin(), entry.page_text.end(),
                                   [](wchar_t c) { return c >= L'0' && c <= L'9'; });
  if (decimal) entry.page_number = std::stoi(std::string(entry.page_text.begin(), entry.page_text.end()));
}

// No two entries in a row lack a bookmark link.
bool entries_are_bookmark_linked(const std::vector<CatalogueObject::CatalogueBody>& entries) {
  const auto both_unlinked = [](const auto& a, const auto& b) { return a.anchor.empty() && b.anchor.empty(); };
  return !entries.empty() && std::adjacent_find(entries.begin(), entries.end(), both_unlinked) == entries.end();
}

// Entries whose left edges lie within this distance share a level.
constexpr float kLevelIndentTolerance = 3.0f;
constexpr int32_t kDeepestLevel = 9;

// The depth of the section number that opens the title ("2.2.1 Scope" is 3), 0 when none does.
int32_t section_number_depth(std::wstring_view title) {
  const auto is_digit = [&title](std::size_t i) { return i < title.size() && title[i] >= L'0' && title[i] <= L'9'; };
  std::size_t i = title.find_first_not_of(L" \t");
  int32_t depth = 0;
  while (is_digit(i)) {
    while (is_digit(i)) ++i;
    ++depth;
    if (i < title.size() && title[i] == L'.' && is_digit(i + 1)) ++i;
  }
  if (i < title.size() && title[i] == L'.') ++i;
  const bool ends_number = i < title.size() && (title[i] == L' ' || title[i] == L'\t' || title[i] == 0xA0);
  return ends_number ? std::min(depth, kDeepestLevel) : 0;
}

// Levels by the depth of the section number that opens an entry's title, and by indent for the
// entries without one: their distinct left edges, from the left, give levels 1, 2, ...
void assign_levels(const std::vector<CatalogueObject::CatalogueBody*>& entries) {
  std::vector<float> edges;
  for (const auto* entry : entries) edges.push_back(entry->text.rect.left);
  std::sort(edges.begin(), edges.end());
  std::vector<float> levels;
  for (float edge : edges) {
    if (levels.empty() || edge - levels.back() > kLevelIndentTolerance) levels.push_back(edge);
  }
  for (auto* entry : entries) {
    const auto above = std::upper_bound(levels.begin(), levels.end(), entry->text.rect.left + kLevelIndentTolerance);
    const int32_t depth = section_number_depth(entry->title);
    entry->level =
        depth > 0 ? depth : std::clamp(static_cast<int32_t>(above - levels.begin()), int32_t{1}, kDeepestLevel);
  }
}

// The extent in chars of the line's leader (spaced-out dots with their blanks), zero when the
// line is no entry with a title and a leader of known chars.
std::size_t leader_extent(const TextLine& line) {
  const std::wstring text = line.get_wtext();
  const std::optional<CatalogueEntryMatch> match = match_catalogue_entry(text);
  if (!match || match->title_length == 0) return 0;
  const std::wstring_view leader = std::wstring_view(text).substr(match->leader_begin, match->leader_length);
  if (leader_kind(leader) == 0) return 0;
  const std::size_t spaced = match->title_length - title_length_before_spaced_leader(text, *match);
  const std::size_t extent = match->leader_length + spaced;
  return leader.find(0x2026) != leader.npos ? std::max<std::size_t>(extent, 3) : extent;
}

// Lines with a leader this long read as contents entries; a lone entry needs the longer one.
constexpr std::size_t kMinimumLeaderChars = 3;
constexpr std::size_t kLoneEntryLeaderChars = 8;

// A contents entry: a title, a leader of dots (spaced out or not) and a page label.
bool is_dotted_entry(const TextLine& line) { return leader_extent(line) >= kMinimumLeaderChars; }

// A title-less leader and label on the row of the line before: the entry's tail, cut off by the
// line building.
bool is_entry_tail(const TextLine& previous, const TextLine& line) {
  const std::wstring text = line.get_wtext();
  const std::optional<CatalogueEntryMatch> match = match_catalogue_entry(text);
  const bool same_row = line.rect.top < previous.rect.bottom && previous.rect.top < line.rect.bottom;
  return match && match->title_length == 0 && match->leader_begin == 0 && same_row &&
         !match_catalogue_entry(previous.get_wtext());
}

// The lines with each entry tail joined to the line it ends: `lines` itself when no line is a
// tail, else `joined`, built from the lines.
const std::vector<TextLine>& with_tails_joined(const std::vector<TextLine>& lines, std::vector<TextLine>& joined) {
  std::size_t k = 1;
  while (k < lines.size() && !is_entry_tail(lines[k - 1], lines[k])) ++k;
  if (k >= lines.size()) return lines;
  joined.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(k));
  for (; k < lines.size(); ++k) {
    const TextLine& line = lines[k];
    if (!is_entry_tail(joined.back(), line)) {
      joined.push_back(line);
      continue;
    }
    TextLine& head = joined.back();
    head.spans.insert(head.spans.end(), line.spans.begin(), line.spans.end());
    head.rect.union_rect(line.rect, false);
  }
  return joined;
}

// An entry whose title wraps is indented where its first line starts; the writer has no
// first-line indent for an entry, and its level follows the indent.
void start_at_first_line(const nimbel::common::Rect& container, nimbel::common::TextObject& text) {
  text.left_indent = std::max(0.0f, text.lines.front().rect.left - container.left);
  text.first_line_indent = text.hanging_indent = 0.0f;
  text.has_first_line_indent = text.has_hanging_indent = false;
}

}  // namespace

void CatalogueParser::assign_page_levels(nimbel::common::Page& page) {
  std::vector<CatalogueObject::CatalogueBody*> entries;
  for (PageObject& object : page.objects) {
    if (CatalogueObject* catalogue = object.get_catalogue()) {
      for (auto& entry : catalogue->entries) entries.push_back(&entry);
    }
  }
  assign_levels(entries);
}

bool CatalogueParser::reads_as_contents(const std::vector<TextLine>& lines) {
  const auto dotted = std::count_if(lines.begin(), lines.end(), is_dotted_entry);
  if (dotted == 0 || static_cast<std::size_t>(dotted) * 2 < lines.size()) return false;
  return dotted >= 2 || std::any_of(lines.begin(), lines.end(),
                                    [](const TextLine& line) { return leader_extent(line) >= kLoneEntryLeaderChars; });
}

bool CatalogueParser::parse_contents(const nimbel::common::Object& object, nimbel::common::Page& page,
                                     const std::vector<TextLine>& source_lines) {
  std::vector<TextLine> joined;
  const std::vector<TextLine>& lines = with_tails_joined(source_lines, joined);
  if (!reads_as_contents(lines)) return false;
  const auto first = std::find_if(lines.begin(), lines.end(), is_dotted_entry);
  // Leaderless entries ("Chapter 1 Introduction      6") just before the first dotted one stand
  // as one-line paragraphs, which the entry pass of the page takes.
  const float label_right = LeaderlessContentsEntries::label_right(*first);
  auto leaderless = first;
  while (leaderless != lines.begin() &&
         LeaderlessContentsEntries::is_leaderless_entry(*std::prev(leaderless), label_right)) {
    --leaderless;
  }
  const auto add_paragraph = [&](auto begin, auto end) {
    if (begin == end) return;
    std::vector<TextLine> lead(begin, end);
    const nimbel::common::Object paragraph(ObjectType::kParagraph, utils::get_max_rect(lead, &TextLine::rect),
                                           object.confidence, -1);
    TextParser::parse(paragraph, page, lead);
  };
  add_paragraph(lines.begin(), leaderless);
  for (auto line = leaderless; line != first; ++line) add_paragraph(line, std::next(line));
  nimbel::common::Object contents = object;
  contents.type = ObjectType::kCatalogue;
  return parse(contents, page, std::vector<TextLine>(first, lines.end()));
}

void CatalogueParser::split_catalogue_line(const TextLine& line, CatalogueObject::CatalogueBody& entry,
                                           TextLine* out) {
  try {
    fill_entry(line, entry, out);
  } catch (const std::exception& e) {
    log_format(kLogDebug, "Catalogue entry parse skipped. reason={}", e.what());
  }
}

void CatalogueParser::split_leaderless_line(const TextLine& line, std::size_t title_length, std::size_t label_begin,
                                            std::size_t label_length, CatalogueObject::CatalogueBody& entry,
                                            TextLine& out) {
  const std::wstring text = line.get_wtext();
  const CatalogueEntryMatch match{title_length, title_length, 0, label_begin, label_length};
  entry.title = text.substr(0, title_length);
  entry.page_text = text.substr(label_begin, label_length);
  entry.leader_kind = 0;
  if (const std::string* link = bookmark_link(line)) entry.anchor = *link;
  cut_entry_line(line, match, entry, out);
  const bool decimal = !entry.page_text.empty() && entry.page_text.size() <= 9 &&
                       std::all_of(entry.page_text.begin(), entry.page_text.end(),
                                   [](wchar_t c) { return c >= L'0' && c <= L'9'; });
  if (decimal) entry.page_number = std::stoi(std::string(entry.page_text.begin(), entry.page_text.end()));
}

bool CatalogueParser::parse(const nimbel::common::Object& object, nimbel::common::Page& page,
                            const std::vector<TextLine>& lines) {
  if (object.type != ObjectType::kCatalogue) return false;
  CatalogueObject catalogue;
  catalogue.rect = utils::get_max_rect(lines, &TextLine::rect);
  for (const TextLine& line : lines) {
    CatalogueObject::CatalogueBody entry;
    TextLine entry_line = line;
    split_catalogue_line(line, entry, &entry_line);
    if (catalogue.entries.empty() && entry.page_number < 0 && entry.page_text.empty()) return false;
    entry.text.rect = line.rect;
    entry.text.lines.push_back(std::move(entry_line));
    catalogue.entries.push_back(std::move(entry));
  }
  catalogue.catalogue_flag_b = entries_are_bookmark_linked(catalogue.entries);
  PageObject& added = page.objects.emplace_back(ObjectType::kCatalogue, catalogue.rect, object.confidence, -1);
  *added.get_catalogue() = std::move(catalogue);
  assign_page_levels(page);
  return true;
}

void CatalogueParser::process_layout(const nimbel::common::Rect& container, float previous_bottom,
                                     nimbel::common::ConvertType type, CatalogueObject* catalogue) {
  if (catalogue == nullptr) return;
  catalogue->space_before = std::max(0.0f, catalogue->rect.top - previous_bottom);
  catalogue->left_indent = catalogue->rect.left - container.left;
  float bottom = previous_bottom;
  for (auto& entry : catalogue->entries) {
    TextParser::process_layout(container, bottom, type, &entry.text, false);
    if (entry.text.lines.size() > 1) start_at_first_line(container, entry.text);
    bottom = entry.text.rect.bottom;
  }
}

}  // namespace morvent::core
