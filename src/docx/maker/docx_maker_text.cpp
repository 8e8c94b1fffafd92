/*
 * Sends each text object either to the main text frame writer or into a body paragraph, which is
 * styled, then bookmarked, then filled with its text. Frames filled elsewhere reuse the styling
 * and bookmark helpers, so written_bookmarks_ and next_bookmark_id_ are shared by body text,
 * framed text and the page anchor paragraph. A bookmark name goes to the first paragraph that
 * claims it; destinations left over at the end fall to the page anchor paragraph. Exact line
 * spacing is set just for short labels, found from the current page's pictures and size.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "docx/maker/docx_bookmark.h"
#include "docx/maker/docx_maker.h"
#include "docx/maker/docx_span_text.h"
#include "docx/maker/docx_text_predicates.h"
#include "docx/model/docx_units.h"

// Text objects of a page: where each goes, and the body paragraphs with their bookmarks,
// heading styles and label line heights.
namespace morvent::conversion::docx {

using nimbel::common::TextObject;
using razizov::model::Paragraph;

namespace {

std::string trimmed_export_text(const TextObject& text) {
  std::string joined;
  for (const auto& line : text.lines) {
    for (const auto& span : line.spans) joined += get_span_text_for_docx_export(span);
  }
  constexpr const char* kBlanks = " \t\n\r";
  const std::size_t first = joined.find_first_not_of(kBlanks);
  // Text made of blanks alone ends here; a start of npos would make substr throw.
  if (first == std::string::npos) return {};
  return joined.substr(first, joined.find_last_not_of(kBlanks) - first + 1);
}

bool has_struck_span(const TextObject& text) {
  return std::any_of(text.lines.begin(), text.lines.end(), [](const auto& line) {
    return std::any_of(line.spans.begin(), line.spans.end(),
                       [](const auto& span) { return span.style.strike_through; });
  });
}

// Height of the tallest line box, at least 0.85 of the first span's font size.
float label_height(const TextObject& text) {
  constexpr float kFontShare = 0.85f;
  float tallest = 0.0f;
  for (const auto& line : text.lines) {
    if (line.rect.valid()) tallest = std::max(tallest, line.rect.bottom - line.rect.top);
  }
  // Reading front() needs at least one line, which label_line_height checks before calling. With a
  // 12 point first span and line boxes 8 points high, the result is max(8, 10.2) = 10.2.
  if (text.lines.front().spans.empty()) return tallest;
  return std::max(tallest, kFontShare * text.lines.front().spans.front().style.font_size);
}

bool is_caption_of(const TextObject& text, const nimbel::common::Rect& image) {
  constexpr float kMinOverlapShare = 0.5f;
  constexpr float kMinGap = -4.0f;  // points the caption may reach into the picture
  constexpr float kMaxGap = 32.0f;  // points below the picture
  const nimbel::common::Rect& box = text.rect;
  const float width = box.right - box.left;
  // The caption lies below the picture: only their horizontal extents overlap.
  const float overlap = std::max(0.0f, std::min(box.right, image.right) - std::max(box.left, image.left));
  // Y grows downwards, so a text top at 297 under a picture bottom at 300 gives -3, still
  // accepted, while 333 gives 33 and is too far away.
  const float gap = box.top - image.bottom;
  return width > 0.0f && overlap / width >= kMinOverlapShare && gap >= kMinGap && gap <= kMaxGap;
}

}  // namespace

void DocxMaker::make_text(const TextObject* text, bool keep_line_breaks) {
  if (text == nullptr || text->lines.empty()) return;
  if (docx_text_uses_main_text_frame(*text)) {
    make_main_text_frame(*text, keep_line_breaks);
  } else {
    make_body_text(*text, keep_line_breaks);
  }
}

void DocxMaker::make_body_text(const TextObject& text, bool keep_line_breaks) {
  // "applicable" struck through, "not applicable" ticked.
  constexpr std::string_view kCheckBoxChoice = "□适用 √不适用";
  // Assigned anew for each body text, so a match does not carry over to the next paragraph.
  check_box_struck_ = trimmed_export_text(text) == kCheckBoxChoice && has_struck_span(text);
  Paragraph& paragraph = doc_.appendParagraph();
  style_text_paragraph(paragraph, text);
  // Comes after the general styling so that a heading styleId replaces one set there.
  append_bookmark(paragraph, text, text.heading_level);
  set_paragraph_text(paragraph, text, keep_line_breaks);
}

void DocxMaker::style_text_paragraph(Paragraph& paragraph, const TextObject& text) {
  current_paragraph_ = &paragraph;
  set_paragraph_style(paragraph, text);
  const float label = label_line_height(text);
  // Twips are twentieths of a point: a label of 10.2 points gets 204. A result of 0 leaves the
  // paragraph's spacing as set_paragraph_style made it.
  if (label > 0.0f) paragraph.setLineSpacingExactly(to_twips(label));
}

std::string DocxMaker::append_bookmark_anchor(Paragraph& paragraph, const nimbel::common::Object& target) {
  if (!target.is_bookmark_target) return {};
  std::string name = docx_bookmark_name(current_page_number_, target.bookmark_point);
  // The name is returned even if another paragraph already holds the bookmark, so append_bookmark
  // can still choose a heading style from it.
  write_bookmark(paragraph, name);
  return name;
}

void DocxMaker::write_bookmark(Paragraph& paragraph, const std::string& name) {
  // The insert fails for a name already written, which keeps bookmark names unique in the
  // document. Start and end must carry the same id, so the counter moves on after both are
  // appended.
  if (!written_bookmarks_.insert(name).second) return;
  paragraph.appendBookmarkStart(name, next_bookmark_id_);
  paragraph.appendBookmarkEnd(next_bookmark_id_);
  ++next_bookmark_id_;
}

// Offers all destinations of the current page and relies on write_bookmark to skip those already
// placed. It has to run after the page's text, or the bookmarks would land on the anchor paragraph
// instead of their own text.
void DocxMaker::anchor_remaining_page_bookmarks() {
  if (page_anchor_paragraph_ == nullptr) return;
  for (const nimbel::common::Point& destination : current_bookmark_points_) {
    write_bookmark(*page_anchor_paragraph_, docx_bookmark_name(current_page_number_, destination));
  }
}

void DocxMaker::append_bookmark(Paragraph& paragraph, const nimbel::common::Object& target, int outline_level) {
  const std::string name = append_bookmark_anchor(paragraph, target);
  if (name.empty()) return;
  const auto listed = bookmark_outline_levels_.find(name);
  const bool is_listed = listed != bookmark_outline_levels_.end();
  if (!is_listed && outline_level <= 0) return;
  // A level listed for the bookmark wins over the object's own: listed 2 with outline_level 1 uses
  // 2. An unlisted target needs a positive outline_level to get this far.
  const int level = docx_heading_level(is_listed ? listed->second : outline_level);
  paragraph.style.styleId = "Heading" + std::to_string(level);
  doc_.ensureHeadingStyle(level);
}

float DocxMaker::label_line_height(const TextObject& text) const {
  constexpr std::size_t kMaxLabelLines = 3;
  constexpr float kBottomBand = 100.0f;  // points above the page's bottom edge
  // The negative test comes before the cast, which would turn -1 into a huge index.
  if (current_page_index_ < 0 || static_cast<std::size_t>(current_page_index_) >= pages_.size() ||
      !text.rect.valid() || text.lines.empty() || text.lines.size() > kMaxLabelLines) {
    return 0.0f;
  }
  const nimbel::common::Page& page = pages_[static_cast<std::size_t>(current_page_index_)];
  bool applies = false;
  for (const auto& fat : page.fat_objects) {
    for (const auto& member : fat.members) {
      const nimbel::common::ImageObject* image = member.get_image();
      if (!applies && image != nullptr && image->rect.valid()) applies = is_caption_of(text, image->rect);
    }
  }
  // Text in the lower right of the page also counts as a label: on a 612 by 792 page its top must
  // be below 692 and its left edge beyond 306.
  applies = applies || (text.rect.top > page.page_height - kBottomBand && text.rect.left > page.page_width / 2.0f);
  return applies ? label_height(text) : 0.0f;
}

}  // namespace morvent::conversion::docx
