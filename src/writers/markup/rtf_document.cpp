/*
 * Translates the page model into calls on the RTF emitter. The constructor opens the file, pages
 * are then appended in order, and the finishing call reports any failure gathered on the way. Each
 * append step fills the emitter's shared format structures, has them written and restores the
 * defaults, so settings do not leak into the next object. Content is placed by its rectangle on
 * the page, in shapes anchored to the page's section.
 */
#include "writers/markup/rtf_document.h"

#include <algorithm>
#include <filesystem>

#include "model/text_direction.h"
#include "model/vel_logger.h"
#include "model/word_page_limits.h"
#include "morvent/error_code.h"
#include "utils/vel_cv_utils.h"
#include "writers/markup/rtf_object_text.h"
#include "writers/markup/rtf_table_rows.h"
#include "writers/markup/rtf_text.h"

namespace velrtf {

namespace {

// The position in this list is the font number: 0 is Times New Roman, which the header also names
// as the default font, and 1 is Arial.
constexpr const char* kFonts = "Times New Roman;Arial;";
// Black, red, silver, white.
constexpr const char* kColours = "0;0;0;255;0;0;192;192;192;255;255;255";
// Zero-based number of the white triple in `kColours`. It must move along when colours are
// inserted before it.
constexpr int kWhite = 3;
constexpr int kBorderWidth = 5;

librtf::RTF_DOCUMENT_FORMAT document_format() {
  librtf::RTF_DOCUMENT_FORMAT format;
  // Margins are in twips, twenty to a point: 180 is 9 points and 144 is 7.2 points.
  format.margin_left = 180;
  format.margin_right = 180;
  format.margin_top = 144;
  format.margin_bottom = 144;
  return format;
}

}  // namespace

RTF::RTF(const std::string& path) : path_(path) {
  const librtf::RTF_DOCUMENT_FORMAT format = document_format();
  // A constructor has no result to return, so the code is kept for `Finish`. Pages appended after
  // a failed open write nothing and only mark the emitter as failed.
  opened_ = emitter_.open(path, kFonts, kColours, &format);
}

int RTF::Finish() {
  // Tested first because no file was opened here, so there is nothing to close or remove.
  if (opened_ == librtf::kRtfCreateFailed) {
    morvent::log_format(morvent::kLogError, "RTF file {} cannot be created", path_);
    return morvent::base::kOutputCreateFailed;
  }
  const bool closed = emitter_.close() == librtf::kRtfSuccess;
  // All three tests are needed. After a header failure the emitter has dropped its file and
  // `close` reports success, and a write that came up short earlier shows only in `failed`.
  if (opened_ == librtf::kRtfSuccess && closed && !emitter_.failed()) {
    return morvent::base::kSuccess;
  }
  morvent::log_format(morvent::kLogError, "RTF file {} cannot be written", path_);
  std::error_code error;
  std::filesystem::remove(path_, error);
  return morvent::base::kOutputWriteFailed;
}

void RTF::AppendPage(const nimbel::common::Page& page) {
  // The previous page's shapes need their anchor paragraph ended before the new section starts, so
  // this comes ahead of the section words. The first page has nothing to end.
  if (has_page_) emitter_.end_paragraph();
  has_page_ = true;
  librtf::RTF_SECTION_FORMAT& section = *emitter_.get_sectionformat();
  section.new_section = page.number >= 2;
  section.default_section = true;
  // Index into the emitter's section breaks: 2 gives "\sbkpage", a section starting on a new page.
  section.break_kind = 2;
  // Page sides are clamped to the range Word accepts; the margins below are converted without a
  // clamp.
  const auto word_page_side = [](float points) {
    return std::clamp(librtf::round_twips(points), morvent::utils::kMinWordPageSideTwips,
                      morvent::utils::kMaxWordPageSideTwips);
  };
  section.page_width = word_page_side(page.page_width);
  section.page_height = word_page_side(page.page_height);
  section.margin_left = librtf::round_twips(page.left_margin);
  section.margin_right = librtf::round_twips(page.right_margin);
  section.margin_top = librtf::round_twips(page.top_margin);
  section.margin_bottom = librtf::round_twips(page.bottom_margin);
  emitter_.write_sectionformat();
  // The section is already in the file, so resetting the structures only affects what follows.
  emitter_.set_defaultformat();
  AppendSecitons(page.sections);
  // Text set apart from the flow (turned text, annotations, text frames) follows it.
  for (const auto& frame : page.fat_objects) {
    for (const auto& object : frame.members) AppendObject(object);
  }
  for (const auto& image : page.images) AppendImage(image);
}

void RTF::AppendSecitons(const std::vector<nimbel::common::Section>& sections) {
  for (const auto& section : sections) {
    for (const auto& column : section.columns) {
      for (const auto& object : column.objects) AppendObject(object);
    }
  }
}

void RTF::AppendObject(const nimbel::common::PageObject& object) {
  // The first matching kind wins and an object of another kind is skipped. List items and
  // catalogue entries are written as separate text boxes, each at its own rectangle.
  if (const auto* text = object.get_text()) {
    AppendParagraph(*text);
  } else if (const auto* image = object.get_image()) {
    AppendImage(*image);
  } else if (const auto* table = object.get_table()) {
    ApppendTable(*table);
  } else if (const auto* list = object.get_list()) {
    for (const auto& item : list->item_objects) AppendParagraph(item);
  } else if (const auto* catalogue = object.get_catalogue()) {
    for (const auto& entry : catalogue->entries) AppendParagraph(entry.text);
  }
}

void RTF::AppendParagraph(const nimbel::common::TextObject& text) {
  librtf::RTF_PARAGRAPH_FORMAT& paragraph = *emitter_.get_paragraphformat();
  // The number indexes the emitter's alignment words (0 left, 1 centred, 2 right, 3 justified), so
  // the order of the enumeration must agree with that table.
  paragraph.alignment = static_cast<int>(text.horizontal_alignment);
  paragraph.right_to_left = morvent::utils::is_right_to_left_text(text);
  paragraph.line_spacing = librtf::round_twips(text.line_spacing);
  const nimbel::common::Style style = deciding_style(text);
  paragraph.bold = style.bold;
  paragraph.italic = style.italic;
  paragraph.small_capitals = style.small_caps;
  paragraph.strike = style.strike_through;
  paragraph.font_size = font_half_points(style);
  paragraph.horizontal_scale = style.horizontal_scale;
  // Escaping comes first; done afterwards it would also escape the backslashes of the Unicode
  // control words.
  const std::string body = librtf::to_rtf_unicode(librtf::escape_rtf(text_lines(text)));
  emitter_.start_paragraph(body.c_str(), true, true, text.rect);
  // Must follow the write, since it clears the paragraph's text as well as its format.
  emitter_.set_defaultformat();
}

void RTF::ApppendTable(const nimbel::common::TableObject& table) {
  librtf::RTF_TABLECELL_FORMAT& cell = *emitter_.get_tablecellformat();
  // The four sides get the same thin single line. The cell format is shared by the whole table, as
  // the emitter changes only the vertical merge from cell to cell.
  for (librtf::RTF_BORDER_FORMAT* border : {&cell.left, &cell.right, &cell.top, &cell.bottom}) {
    *border = {.on = true, .style = 0, .width = kBorderWidth};
  }
  cell.shading = {.on = true, .background_colour = kWhite};
  const RtfTableRows rows(table);
  emitter_.write_rtf_table_box(rows.column_widths(), rows.row_heights(), rows.cells(), table.rect);
  // Takes the borders and shading off the shared cell format again.
  emitter_.set_defaultformat();
}

void RTF::AppendImage(const nimbel::common::ImageObject& image) {
  // A picture whose box is not valid, or that has no pixels, is written without data.
  std::vector<unsigned char> png;
  if (image.rect.valid()) morvent::utils::VelCVUtils::encode_image_by_object(image, ".png", png);
  // Width and height are pixel counts, while the four edges are page positions in points.
  emitter_.load_image(png, image.width, image.height, image.rect.left, image.rect.top,
                      image.rect.right, image.rect.bottom);
}

}  // namespace velrtf
