#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "model/catalogue_object.h"
#include "model/image_object.h"
#include "model/list_object.h"
#include "model/table_object.h"
#include "model/text_object.h"
#include "writers/presentation/pptx_document.h"
#include "writers/presentation/pptx_text_fitting.h"

namespace velppt {

// Writes the layout objects of one page as DrawingML shapes into one slide. Every adding
// operation appends its shape at the end of the shape tree; geometry comes in page points.
class SlideWriter {
 public:
  explicit SlideWriter(std::shared_ptr<PptDocument::Slide> slide);

  void set_image_temp_path(const std::string& path) { image_temp_path = path; }
  // The faces runs are set in and the fitting of texts to their boxes.
  void set_text_fitting(const SlideTextFitting& fitting) { text_fitting = fitting; }

  // One text box holding the text object as one paragraph (may adjust a rotated object).
  void add_text(nimbel::common::TextObject* text);
  // Saves the image beside the image folder and places it as a picture (pptx_slide_pictures.cpp).
  void add_image(nimbel::common::ImageObject* image);
  // The table images that lie inside cells and clear of the cells' texts, by cell.
  void collect_table_images(nimbel::common::TableObject* table,
                            std::vector<nimbel::common::ImageObject*>& images) const;
  // A table of contents as one text box with right-aligned page labels (pptx_slide_catalogue.cpp).
  void add_catalogue(nimbel::common::CatalogueObject* catalogue);
  // A DrawingML table in a graphic frame (pptx_slide_tables.cpp).
  void add_table(nimbel::common::TableObject* table, bool with_images);
  void add_text_to_table_cell(pugi::xml_node& text_body,
                              const std::vector<nimbel::common::TextObject>& texts);
  static std::string convert_border_style(nimbel::common::CellBorderStyle style);
  // A list as one text box with bullets or automatic numbering (pptx_slide_lists.cpp).
  void add_list(nimbel::common::ListObject* list);

  // Runs (pptx_slide_runs.cpp).
  // `text` is the span's text as written (with what sets it apart from what follows).
  void add_run_to_paragraph(pugi::xml_node& paragraph, const nimbel::common::TextSpan& span, const std::string& text);
  void add_hypelink_to_paragraph(pugi::xml_node& paragraph, const nimbel::common::TextSpan& span,
                                 const std::string& text,
                                 const std::string& relationship_id);
  // The spans of one line; consecutive links to one target share one relationship.
  void write_line_runs(pugi::xml_node& paragraph, const nimbel::common::TextLine& line);
  // Every line of the text into one paragraph, an "a:br" between two lines, so the lines break
  // where the source's do (the text is fitted so that each line fits its box).
  void write_broken_lines(pugi::xml_node& paragraph, const nimbel::common::TextObject& text);

  // "{" and four rand() values in lower-case hex joined by "-", then "}".
  static std::string GenerateGuid();
  // The text without control bytes other than tab, line feed and carriage return.
  static std::string excape_xml(const std::string& text);

 private:
  // A text box frame in points.
  struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
  };
  // How a text box shape is written.
  struct TextBoxStyle {
    bool creation_id = true;        // a16:creationId under the shape's properties
    bool centred = false;           // a rotated text: centred anchor
    std::optional<int> rotation;    // "rot" in 60000ths of a degree
  };

  void init_document();
  void init_slide();
  pugi::xml_node shape_tree() const;
  // Appends the shape's non-visual group (`group`) holding "p:cNvPr" with the next shape id and
  // the name `label` + id; returns that "p:cNvPr".
  pugi::xml_node append_shape_names(pugi::xml_node shape, const char* group, const std::string& label);
  // Appends a text box shape and returns its "p:txBody", after "a:lstStyle".
  pugi::xml_node append_text_box(pugi::xml_node tree, const Box& box, const TextBoxStyle& style);

  std::shared_ptr<PptDocument::Slide> slide;
  pugi::xml_node common_slide_data;  // "p:cSld"
  int next_shape_id = 1000;
  std::string image_temp_path;
  SlideTextFitting text_fitting;
};

// One "a:pPr" child holding "a:spcPts" with a value in hundredths of a point, limited to the
// range DrawingML allows (0 to 1584 pt).
void append_spacing(pugi::xml_node paragraph_properties, const char* name, int hundredths);
// "a:lnSpc" with an exact spacing; none for a spacing of 0, which would hide the text (the
// paragraph then keeps single spacing).
void append_line_spacing(pugi::xml_node paragraph_properties, int hundredths);
// An "a:xfrm" with "a:off" and "a:ext" from a frame in points.
pugi::xml_node append_transform(pugi::xml_node parent, const char* name, double x, double y,
                                double width, double height);
// "a:prstGeom" of a plain rectangle.
void append_rect_geometry(pugi::xml_node shape_properties);

}  // namespace velppt
