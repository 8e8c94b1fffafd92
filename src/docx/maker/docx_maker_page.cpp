#include <cmath>
#include <cstdlib>
#include <optional>

#include "docx/maker/docx_maker.h"
#include "docx/maker/page_number_text.h"
#include "docx/model/docx_units.h"
#include "model/vel_logger.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::Page;
using razizov::model::Paragraph;
using razizov::model::SectionBreak;
using razizov::model::SectionType;

int twips(float points) { return static_cast<int>(std::lround(points * 20.0)); }

// Page sizes are compared in whole points, so near-equal sizes count as equal.
int ceiled_twips(float points) { return static_cast<int>(std::lround(std::ceil(points) * 20.0)); }

bool same_ceiled_size(const Page& a, const Page& b) {
  return ceiled_twips(a.page_width) == ceiled_twips(b.page_width) &&
         ceiled_twips(a.page_height) == ceiled_twips(b.page_height);
}

bool same_margins(const Page& a, const Page& b) {
  return twips(a.top_margin) == twips(b.top_margin) && twips(a.bottom_margin) == twips(b.bottom_margin) &&
         to_room_twips(a.left_margin) == to_room_twips(b.left_margin) &&
         to_room_twips(a.right_margin) == to_room_twips(b.right_margin);
}

// The header and footer distances are measured from each page's band: half a point's
// difference from one page to the next is noise, not a page setup of its own.
constexpr int kBandDistanceToleranceTwips = 10;

bool close_band_distance(const std::optional<int>& a, const std::optional<int>& b) {
  return a.has_value() == b.has_value() && (!a || std::abs(*a - *b) <= kBandDistanceToleranceTwips);
}

// The values a page gives its section's properties.
bool same_page_setup(const Page& a, const Page& b) {
  razizov::model::SectionPageSetup x;
  razizov::model::SectionPageSetup y;
  DocxMaker::fill_page_setup(a, x);
  DocxMaker::fill_page_setup(b, y);
  return x.pageWidth == y.pageWidth && x.pageHeight == y.pageHeight && x.marginTop == y.marginTop &&
         x.marginRight == y.marginRight && x.marginBottom == y.marginBottom && x.marginLeft == y.marginLeft &&
         close_band_distance(x.headerDistance, y.headerDistance) &&
         close_band_distance(x.footerDistance, y.footerDistance) && x.textDirection == y.textDirection;
}

// How `page` follows `previous`. Renderers take a restart of the page numbering, and a page's
// margins, only from a section that starts the page, so a page with a restart, or of the same
// size with other margins, opens with a next-page section break; a page of the same size and
// margins follows a page-break paragraph.
enum class PageStart { kBySize, kPageBreak, kNextPageSection };

PageStart page_start(const Page& previous, const Page& page, bool restarts_numbering) {
  if (restarts_numbering) return PageStart::kNextPageSection;
  if (!same_ceiled_size(previous, page)) return PageStart::kBySize;
  return same_margins(previous, page) ? PageStart::kPageBreak : PageStart::kNextPageSection;
}

// One twip high: no space before or after, an exact line of 1.
void apply_spacer_format(Paragraph& paragraph) {
  paragraph.style = razizov::model::ParagraphStyle{};
  paragraph.setBeforeSpacingTwip(0);
  paragraph.setAfterSpacingTwip(0);
  paragraph.setLineSpacingExactly(1);
}

}  // namespace

void DocxMaker::set_page_size_margin(const Page& page, SectionBreak& section) {
  fill_page_setup(page, section.pageSetup);
}

void DocxMaker::fill_page_setup(const Page& page, razizov::model::SectionPageSetup& setup) {
  setup.pageWidth = twips(page.page_width);
  setup.pageHeight = twips(page.page_height);
  setup.marginTop = twips(page.top_margin);
  setup.marginRight = to_room_twips(page.right_margin);
  setup.marginBottom = twips(page.bottom_margin);
  setup.marginLeft = to_room_twips(page.left_margin);
  if (page.header_distance) setup.headerDistance = twips(*page.header_distance);
  if (page.footer_distance) setup.footerDistance = twips(*page.footer_distance);
  setup.textDirection = page.is_horizontal ? razizov::model::PageTextDirection::kLrTb
                                           : razizov::model::PageTextDirection::kTbRl;
}

Paragraph& DocxMaker::append_spacer_paragraph() {
  Paragraph& paragraph = doc_.appendParagraph();
  apply_spacer_format(paragraph);
  return paragraph;
}

Paragraph& DocxMaker::insert_spacer_paragraph_before(const Paragraph& paragraph, int height) {
  Paragraph& spacer = doc_.insertParagraphBefore(paragraph);
  apply_spacer_format(spacer);
  spacer.setLineSpacingExactly(height);
  return spacer;
}

SectionBreak& DocxMaker::close_section_after_spacer(const Page& page) {
  SectionBreak& section = append_spacer_paragraph().insertSectionBreak(doc_, SectionType::kContinuous);
  set_page_size_margin(page, section);
  return section;
}

void DocxMaker::begin_page_state(const Page& page) {
  margin_left_ = page.left_margin;
  margin_top_ = page.top_margin;
  margin_right_ = page.right_margin;
  margin_bottom_ = page.bottom_margin;
  current_bookmark_points_ = page.bookmark_points;
  current_page_height_ = page.page_height;
  current_page_number_ = page.number;
  current_header_footer_ = {nullptr, nullptr};
  check_box_struck_ = false;
  current_header_object_index_ = -1;
  current_footer_object_index_ = -1;
  single_column_fat_frame_ = nullptr;
}

// A page whose printed number does not count on from the last numbered page restarts the page
// numbering with it; the page then opens a section of its own that starts the page.
std::optional<DocxMaker::PageNumberRestart> DocxMaker::page_number_restart(int page_index) const {
  const common::FooterPageNumCandidate* first = find_page_number_restart_candidate(page_index);
  if (first == nullptr) return std::nullopt;
  const auto format = word_page_number_format(first->match.format);
  if (!format || first->match.page_number < 1) return std::nullopt;
  return PageNumberRestart{*format, first->match.page_number};
}

// A page continues the Word section of the page before it unless its page setup, its header
// or footer as written (a running page number being a field) or its page numbering differ:
// only those need a section break between pages.
bool DocxMaker::continues_previous_section(std::size_t index) const {
  if (index == 0 || index >= pages_.size()) return false;
  const Page& previous = pages_[index - 1];
  const Page& page = pages_[index];
  return same_page_setup(previous, page) &&
         same_band_content(written_band(index - 1, true), written_band(index, true)) &&
         same_band_content(written_band(index - 1, false), written_band(index, false)) &&
         !page_number_restart(static_cast<int>(index));
}

// The first section starts the document's first page anyway; it says so where it restarts the
// numbering, which renderers read only from a section that starts its page.
SectionType DocxMaker::opening_section_type() const {
  const bool restarts = page_number_restart(current_page_index_).has_value();
  if (current_page_index_ < 1) return restarts ? SectionType::kNextPage : SectionType::kContinuous;
  const auto index = static_cast<std::size_t>(current_page_index_);
  return page_start(pages_[index - 1], pages_[index], restarts) == PageStart::kNextPageSection
             ? SectionType::kNextPage
             : SectionType::kContinuous;
}

const Page* DocxMaker::next_page() const {
  const std::size_t next = static_cast<std::size_t>(current_page_index_) + 1;
  return next < pages_.size() ? &pages_[next] : nullptr;
}

void DocxMaker::make_page(Page& page) {
  morvent::log_format(morvent::kLogDebug, "Build DOCX page started. page={}", page.number);
  begin_page_state(page);
  page_anchor_paragraph_ = &append_spacer_paragraph();
  current_paragraph_ = &append_spacer_paragraph();
  if (continues_previous_section(static_cast<std::size_t>(current_page_index_))) {
    bind_header_footer(page, nullptr);
  } else {
    SectionBreak& opening = current_paragraph_->insertSectionBreak(doc_, opening_section_type());
    if (const auto restart = page_number_restart(current_page_index_)) {
      opening.pageSetup.pageNumberFormat = restart->format;
      opening.pageSetup.pageNumberStart = restart->start;
    }
    bind_header_footer(page, &opening);
    set_page_size_margin(page, opening);
  }
  make_sections(page);
  for (const nimbel::common::FatObject& fat : page.fat_objects) make_fat(fat);
  for (const nimbel::common::ImageObject& image : page.images) {
    if (!image.is_annotation) make_image(&image, SourceOutputContainer::kPageImage, nullptr, 0);
  }
  make_page_drawings();
  for (const nimbel::common::ImageObject& image : page.images) {
    if (image.is_annotation && !make_annotation_drawing_group(&image)) {
      make_image(&image, SourceOutputContainer::kPageImage, nullptr, 0);
    }
  }
  anchor_remaining_page_bookmarks();
  make_page_break_to_next(page);
  last_non_image_fat_member_ = nullptr;
}

void DocxMaker::make_page_break_to_next(const Page& page) {
  const Page* next = next_page();
  if (next == nullptr) return;
  if (!continues_previous_section(static_cast<std::size_t>(current_page_index_) + 1)) close_section_after_spacer(page);
  // A table joined across the break flows on onto the next page by itself.
  const bool next_restarts = page_number_restart(current_page_index_ + 1).has_value();
  if (page_start(page, *next, next_restarts) == PageStart::kPageBreak && !next->continues_previous_table) {
    apply_spacer_format(doc_.appendPageBreak());
  }
}

bool DocxMaker::section_open_since_break() const {
  return !doc_.blocks.empty() && doc_.blocks.back()->kind() != razizov::model::BlockKind::kSectionBreak;
}

}  // namespace morvent::conversion::docx
