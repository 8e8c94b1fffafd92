#include <algorithm>
#include <cstdint>
#include <string_view>

#include "docx/maker/band_text_extent.h"
#include "docx/maker/docx_maker.h"
#include "docx/maker/page_number_text.h"
#include "docx/model/emu_rect.h"
#include "model/utf8.h"
#include "utils/vel_cv_utils.h"

// The content of a header or footer part: its text as flowing rows where it can flow, else a
// text frame for every text object; a floating picture for every image and the page drawings
// that run with the band, anchored to the part's first paragraph.
namespace morvent::conversion::docx {

namespace {

using common::PageNumSeries;
using common::PageNumValueFormat;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;
using razizov::model::Paragraph;
using razizov::model::RectEmu;

constexpr int kNumberAndTotal = 2;

// The frame of a band text object, points: what it covers, with room to the right (none for a
// running page number, which is widened for its field instead) and below.
Rect band_frame(const PageObject& object, const TextObject& text, bool page_number) {
  constexpr float kRightRoom = 10.0f;
  constexpr float kSingleLineBottomRoom = 15.0f;
  constexpr float kBottomRoom = 5.0f;
  Rect frame = band_text_extent(object, text);
  if (!page_number) frame.right += kRightRoom;
  frame.bottom += text.lines.size() == 1 ? kSingleLineBottomRoom : kBottomRoom;
  return frame;
}

int code_points(std::string_view text) {
  int count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) utils::utf8::decode_next(text, &pos);
  return count;
}

// Characters of a value as the field may show it: decimal numbers get one spare digit, and at
// least three.
int field_chars(int value, PageNumValueFormat format) {
  const int n = pagenum_value_char_count(value, format);
  if (format != PageNumValueFormat::kArabic) return n;
  return n < 3 ? 3 : n + 1;
}

// The width a series' field and its texts need, EMU.
std::int64_t field_width(const PageNumSeries& series, const TextObject& text) {
  constexpr float kDefaultSize = 10.0f;
  constexpr float kCharWidth = 0.6f;   // of the font size, per character
  constexpr float kPadding = 0.8f;     // of the font size
  float size = series.font_size;
  if (size <= 0.0f && !text.lines.empty() && !text.lines.front().spans.empty()) {
    size = text.lines.front().spans.front().style.font_size;
  }
  const float h = size > 0.0f ? size : kDefaultSize;
  int largest = 0;
  float measured = 0.0f;
  for (const auto& member : series.members) {
    largest = std::max(largest, member.match.page_number);
    measured = std::max(measured, member.width);
  }
  int n = field_chars(largest, series.format) + code_points(series.prefix) + code_points(series.separator);
  if (series.kind == kNumberAndTotal) {
    const int t = series.total_pages > 0 ? field_chars(series.total_pages, series.format) : 0;
    n += t + code_points(series.suffix);
  }
  const float width = std::max(static_cast<float>(std::max(n, 1)) * h * kCharWidth + h * kPadding, measured);
  return to_emu(width);
}

// Widens the frame about its centre to `width`; false when it is wide enough already.
bool centre_widened(RectEmu& frame, std::int64_t width) {
  if (frame.right - frame.left >= width) return false;
  const std::int64_t centre = (frame.left + frame.right) / 2;
  frame.left = std::max<std::int64_t>(centre - width / 2, 0);
  frame.right = frame.left + width;
  return true;
}

}  // namespace

// The frame of one band text object and its styled paragraph; the text is written by the caller.
Paragraph& DocxMaker::append_band_text_frame(Paragraph& anchor, const PageObject& object, const TextObject& text,
                                             const PageNumSeries* series) {
  RectEmu frame = emu_rect(band_frame(object, text, series != nullptr));
  const bool centred = series != nullptr && centre_widened(frame, field_width(*series, text));
  Paragraph& paragraph = append_text_frame(anchor, frame, false, "", "", false).appendParagraph();
  set_paragraph_style(paragraph, text);
  if (centred) paragraph.style.jc = static_cast<std::int32_t>(nimbel::common::AlignmentType::kCenter);
  return paragraph;
}

void DocxMaker::make_header_content(razizov::model::Header* header, const nimbel::common::Page& page) {
  if (header == nullptr || (page.header_objects.empty() && !holds_band_drawings(true))) return;
  header_anchor_paragraph_ = write_band_in_flow(*header, page, true);
  if (header_anchor_paragraph_ != nullptr) {
    for (const PageObject& object : page.header_objects) {
      make_headerfooter_image(*header_anchor_paragraph_, object.get_image(), nullptr, nullptr);
    }
    append_band_drawings(*header_anchor_paragraph_, true);
    return;
  }
  header_anchor_paragraph_ = &header->appendParagraph();
  reset_paragraph_format(*header_anchor_paragraph_);
  for (std::size_t i = 0; i < page.header_objects.size(); ++i) {
    current_header_object_index_ = static_cast<int>(i);
    const PageObject& object = page.header_objects[i];
    if (const TextObject* text = object.get_text()) {
      const PageNumSeries* series =
          find_page_number_series_for_header_object(current_page_index_, current_header_object_index_);
      set_paragraph_text(append_band_text_frame(*header_anchor_paragraph_, object, *text, series), *text, true, header);
    } else if (const auto* image = object.get_image()) {
      make_headerfooter_image(*header_anchor_paragraph_, image, nullptr, nullptr);
    }
  }
  current_header_object_index_ = -1;
  append_band_drawings(*header_anchor_paragraph_, true);
}

// As the header; a page number's frame is widened the same way, since the field shows the
// number Word counts, which may need more room than the printed one.
void DocxMaker::make_footer_content(razizov::model::Footer* footer, const nimbel::common::Page& page) {
  if (footer == nullptr || (page.footer_objects.empty() && !holds_band_drawings(false))) return;
  footer_anchor_paragraph_ = write_band_in_flow(*footer, page, false);
  if (footer_anchor_paragraph_ != nullptr) {
    for (const PageObject& object : page.footer_objects) {
      make_headerfooter_image(*footer_anchor_paragraph_, object.get_image(), nullptr, footer);
    }
    append_band_drawings(*footer_anchor_paragraph_, false);
    return;
  }
  footer_anchor_paragraph_ = &footer->appendParagraph();
  reset_paragraph_format(*footer_anchor_paragraph_);
  for (std::size_t i = 0; i < page.footer_objects.size(); ++i) {
    current_footer_object_index_ = static_cast<int>(i);
    const PageObject& object = page.footer_objects[i];
    if (const TextObject* text = object.get_text()) {
      const PageNumSeries* series =
          find_page_number_series_for_footer_object(current_page_index_, current_footer_object_index_);
      set_paragraph_text(append_band_text_frame(*footer_anchor_paragraph_, object, *text, series), *text, true, footer);
    } else if (const auto* image = object.get_image()) {
      make_headerfooter_image(*footer_anchor_paragraph_, image, nullptr, footer);
    }
  }
  current_footer_object_index_ = -1;
  append_band_drawings(*footer_anchor_paragraph_, false);
}

// A header picture stays behind the text, a footer picture in front of it.
void DocxMaker::make_headerfooter_image(Paragraph& paragraph, const nimbel::common::ImageObject* image,
                                        razizov::model::Header*, razizov::model::Footer* footer) {
  if (image == nullptr || is_suppressed_output(image->source_output_token)) return;
  std::optional<razizov::model::Image::FileData> file = encoded_picture(*image);
  if (!file) return;
  paragraph.appendImage(std::move(*file), emu_rect(image->rect), image->tag, "null", footer != nullptr);
}

}  // namespace morvent::conversion::docx
