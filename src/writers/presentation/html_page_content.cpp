// One page in the page layout or the flow layout, and where it is written.
#include <memory>
#include <string>

#include "model/vel_logger.h"
#include "utils/vel_cv_utils.h"
#include "writers/presentation/html_converter.h"
#include "writers/presentation/html_css.h"
#include "writers/presentation/html_text.h"

namespace morvent::conversion::html {

namespace {

using velhtml::HtmlElementType;
using velhtml::HtmlText;

constexpr nimbel::common::Rect kNoOffset{0, 0, 0, 0};

// The name counts from 0 to match the links of make_navigation: page 5 becomes bookmark4.
void append_bookmark(velhtml::HtmlElement parent, const nimbel::common::Page& page) {
  velhtml::HtmlElement(parent.node(), HtmlElementType::kA)
      .SetCommonAttribute("name", "bookmark" + std::to_string(page.number - 1));
}

// The texts of header or footer objects, flowing.
void append_flow_texts(velhtml::HtmlElement body,
                       const std::vector<nimbel::common::PageObject>& objects) {
  for (const auto& object : objects) {
    if (const auto* text = object.get_text()) HtmlText::append_text(body, *text, kNoOffset, false);
  }
}

}  // namespace

// Picks the document a page is written into: the caller's own one for a split page, except that
// the first page without navigation frames goes into the main document. The result may refer to
// the caller's local object, so that object must outlive each use of it.
Html::HtmlDocument& Html::page_document(bool split, HtmlDocument& own) {
  return split && (navigation_frames_ || !first_page_) ? own : main_document_;
}

Html::HtmlElement Html::append_page_areas(const nimbel::common::Page& page,
                                          const HtmlDocument& target) {
  HtmlElement box(target.GetBody(), HtmlElementType::kDiv);
  // The relative position makes the box the origin for absolutely placed children. Without it,
  // pages that share one document would all be measured from the same corner and overlap.
  box.SetStyle("border-style: solid; border-width: 1px; width: " +
               velhtml::HtmlCss::number(page.page_width) + "pt; height: " +
               velhtml::HtmlCss::number(page.page_height) + "pt; position: relative;");
  return box;
}

// Rebuilds the page with its objects at their source positions. Page images are appended before
// texts and tables, so where nothing else sets a stacking order, later content paints over them.
void Html::process_page_layout_mode(const nimbel::common::Page& page, bool split) {
  HtmlDocument own(false);
  HtmlDocument& target = page_document(split, own);
  const HtmlElement box = append_page_areas(page, target);
  append_bookmark(box, page);
  // One counter numbers the images of the whole page, starting at 1. append_table and append_fat
  // take it by reference and move it on, so after two page images the next picture found anywhere
  // gets 3.
  int n = 1;
  for (const auto& image : page.images) append_image(box, image, n++);
  // Headers and footers hold texts and images; the columns every kind.
  const auto append_marginal = [&](const nimbel::common::PageObject& object) {
    if (const auto* text = object.get_text()) {
      HtmlText::append_text(box, *text, kNoOffset, true);
    } else if (object.get_image() != nullptr) {
      append_image(box, object, n++, false, {});
    }
  };
  // Texts and images share the marginal path, and the other kinds are tried in turn. An object of
  // none of these kinds adds nothing.
  const auto append_placed = [&](const nimbel::common::PageObject& object) {
    if (object.get_text() != nullptr || object.get_image() != nullptr) {
      append_marginal(object);
    } else if (const auto* catalogue = object.get_catalogue()) {
      HtmlText::append_catalogue(box, *catalogue, true);
    } else if (const auto* list = object.get_list()) {
      HtmlText::append_list(box, *list, true);
    } else if (object.get_table() != nullptr) {
      append_table(box, object, n, false);
    }
  };
  for (const auto& object : page.header_objects) append_marginal(object);
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) {
      for (const auto& object : column.objects) append_placed(object);
    }
  }
  for (const auto& fat : page.fat_objects) append_fat(box, fat, n);
  for (const auto& object : page.footer_objects) append_marginal(object);
  finish_page(page, target);
}

// Writes the page as running content without a page box. Header texts come first, then the columns
// in section order, then the members of the fat objects, and footer texts last; header and footer
// objects that are not texts are passed over.
void Html::process_free_layout_mode(const nimbel::common::Page& page, bool split) {
  HtmlDocument own(false);
  HtmlDocument& target = page_document(split, own);
  const HtmlElement body(target.GetBody());
  append_bookmark(body, page);
  append_flow_texts(body, page.header_objects);
  int n = 1;
  // The first matching kind decides how an object is written. The image test comes last and also
  // asks whether the image can be saved.
  const auto append_flowing = [&](const nimbel::common::PageObject& object) {
    if (const auto* text = object.get_text()) {
      HtmlText::append_text(body, *text, kNoOffset, false);
    } else if (const auto* catalogue = object.get_catalogue()) {
      HtmlText::append_catalogue(body, *catalogue, false);
    } else if (const auto* list = object.get_list()) {
      HtmlText::append_list(body, *list, false);
    } else if (object.get_table() != nullptr) {
      append_table(body, object, n, true);
    } else if (const auto* image = object.get_image();
               image != nullptr && utils::VelCVUtils::can_save_image_by_object(*image)) {
      // The number is used up just for an image that passed the test, so skipped images leave no
      // gap in the numbering.
      append_flow_image(body, object, n++);
    }
  };
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) {
      for (const auto& object : column.objects) append_flowing(object);
    }
  }
  // Members are written one by one through the same path as column objects, so the group's own
  // rectangle plays no part in the flow.
  for (const auto& fat : page.fat_objects) {
    for (const auto& object : fat.members) append_flowing(object);
  }
  append_flow_texts(body, page.footer_objects);
  finish_page(page, target);
}

// Texts keep the zero offset because the parent is the page box and their rectangles already count
// from the page's corner. The image number is the caller's counter, so numbering goes on after the
// group.
void Html::append_fat(HtmlElement parent, const nimbel::common::FatObject& fat,
                      int& image_number) {
  for (const auto& object : fat.members) {
    if (const auto* text = object.get_text()) {
      HtmlText::append_text(parent, *text, kNoOffset, true);
    } else if (const auto* catalogue = object.get_catalogue()) {
      HtmlText::append_catalogue(parent, *catalogue, true);
    } else if (const auto* list = object.get_list()) {
      HtmlText::append_list(parent, *list, true);
    } else if (object.get_table() != nullptr) {
      append_table(parent, object, image_number, true);
    } else if (const auto* image = object.get_image();
               image != nullptr && utils::VelCVUtils::can_save_image_by_object(*image)) {
      append_image(parent, object, image_number++, true, fat.rect);
    }
  }
}

// Adds the page links and, for a page with a document of its own, writes the part file. A page
// that went into the main document is not saved here, since other pages may follow in it.
void Html::finish_page(const nimbel::common::Page& page, HtmlDocument& target) {
  // page_document returns either the main document or the caller's own, so comparing addresses
  // tells which one was chosen.
  const bool own_file = &target != &main_document_;
  if (own_file || split_pages_) {
    set_controll_panel(HtmlElement(target.GetBody()), previous_page_number_, first_page_number_,
                       next_page_number_, navigation_frames_);
  }
  if (!own_file) return;
  // This name must agree with part_file, which the links of the navigation and the page panel use:
  // page 3 is part3.htm in both.
  const std::string path = html_output_folder_ + "/part" + std::to_string(page.number) + ".htm";
  if (target.SaveToFile(path)) return;
  // A failed write does not stop the conversion here; it is logged with its path and kept in the
  // flag.
  log_format(kLogError, "Save HTML page file failed. path={}, page={}", path, page.number);
  write_failed_ = true;
}

}  // namespace morvent::conversion::html
