/*
 * Writes the items of a list as paragraphs once the caller has a numbering id. Each item text is
 * copied, its images are resolved, and it becomes either a plain paragraph or a numbered one,
 * followed by its continuation texts as plain paragraphs. One ListItemNumbering serves the whole
 * list and is asked in item order, and its current style then decides the indents and the marker's
 * look. Paragraphs go to the given frame, or to the document body when the frame is null, and
 * current_paragraph_ follows the newest one.
 */
#include <string>

#include "analysis/page_layout/docx/list_numbering_styles.h"
#include "docx/maker/docx_maker.h"
#include "docx/maker/list_item_numbering.h"
#include "utils/color_text.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::ListLevelStyle;
using nimbel::common::ListNumberingStyle;
using nimbel::common::ListObject;
using nimbel::common::TextObject;
using utils::DocxListNumbering;

const ListLevelStyle* level_at(const ListNumberingStyle& style, int level) {
  // Covers negative levels too, which would turn into huge indices in the cast below.
  if (level < 0 || level >= static_cast<int>(style.levels.size())) return nullptr;
  return &style.levels[static_cast<std::size_t>(level)];
}

// Where the numbering in force aligns a level differently from the list's own style, the
// paragraph takes that level's indents.
void apply_level_indents(TextObject& text, const ListNumberingStyle& original, const ListNumberingStyle& current,
                         int level) {
  const ListLevelStyle* own = level_at(original, level);
  const ListLevelStyle* used = level_at(current, level);
  // With equal alignment, or a level missing on either side, the text keeps its own indents.
  if (own == nullptr || used == nullptr || own->alignment == used->alignment) return;
  // A level whose three indents are all zero is taken to define none, so it does not wipe out
  // those of the text.
  if (used->indent_left == 0.0f && used->hanging == 0.0f && used->first_line == 0.0f) return;
  text.left_indent = used->indent_left;
  text.first_line_indent = 0.0f;
  text.hanging_indent = 0.0f;
  text.has_first_line_indent = false;
  text.has_hanging_indent = false;
  if (used->hanging != 0.0f) {
    text.hanging_indent = used->hanging;
    text.has_hanging_indent = true;
  } else {
    text.first_line_indent = used->first_line;
    text.has_first_line_indent = used->first_line != 0.0f;
  }
}

// The level is taken by value, so whatever name_level_fonts changes stays out of the list's own
// style.
razizov::model::RunStyle marker_run_style(ListLevelStyle source) {
  name_level_fonts(source);
  razizov::model::RunStyle run;
  run.ascii = source.ascii_font;
  run.eastAsia = source.east_asia_font.empty() ? source.ascii_font : source.east_asia_font;
  run.hAnsi = source.h_ansi_font;
  run.cs = source.cs_font;
  if (!source.font_hint.empty()) run.hint = source.font_hint;
  run.color = utils::ColorText::color_to_hex_string(source.color, true, false);
  // Dividing by 2.0 keeps half sizes: 21 half-points become 10.5 points.
  run.sizePt = source.size_half_points / 2.0;
  // Both 0 and 100 mean normal width here and leave the property unset.
  if (source.scale_percent != 0 && source.scale_percent != 100) run.scalePercent = source.scale_percent;
  if (source.spacing_twips != 0) run.characterSpacing = source.spacing_twips;
  run.bold = source.bold;
  run.italic = source.italic;
  run.strike = source.strike;
  if (source.underline) {
    run.underline = true;
    run.underlineVal = "single";
  }
  return run;
}

// The marker run of a level printed in several colours: the item's own marker run, else the level's.
const ListLevelStyle* marker_run_source(const ListObject& list, std::size_t item, const ListLevelStyle& level) {
  // level_styles may be shorter than the list of items, so the index is checked first.
  if (item < list.level_styles.size() && list.level_styles[item].marker_style_set) return &list.level_styles[item];
  return level.marker_style_set ? &level : nullptr;
}

// The item text's images become those its spans name, renumbered in order of first reference.
void resolve_item_images(const ListObject& list, TextObject& text) {
  std::vector<nimbel::common::ImageObject> images;
  // Maps an index in the list's images to one in the new vector, with -1 for not yet used. If the
  // spans name images 3, 1 and 3, they are renumbered 0, 1 and 0, and the text ends up with copies
  // of images 3 and 1.
  std::vector<int> renumbered(list.body.images.size(), -1);
  for (nimbel::common::TextLine& line : text.lines) {
    for (nimbel::common::TextSpan& span : line.spans) {
      const int index = span.image_index;
      // Only a span without text stands for an image; the range test guards the lookup in the map.
      if (!span.text.empty() || index < 0 || index >= static_cast<int>(renumbered.size())) continue;
      int& assigned = renumbered[static_cast<std::size_t>(index)];
      if (assigned < 0) {
        assigned = static_cast<int>(images.size());
        images.push_back(list.body.images[static_cast<std::size_t>(index)]);
      }
      span.image_index = assigned;
    }
  }
  text.images = std::move(images);
}

}  // namespace

void DocxMaker::make_list_by_list_object(int id, ListObject* list, razizov::model::TextFrame* frame) {
  const auto chain = list->chain_id >= 0 ? export_chain_numbering_states_.find(list->chain_id)
                                         : export_chain_numbering_states_.end();
  const ListNumberingStyle* chain_style =
      chain != export_chain_numbering_states_.end() ? &chain->second.numbering_style : nullptr;
  ListItemNumbering numbering(doc_, frame, *list, id, chain_style);
  for (std::size_t i = 0; i < list->item_objects.size(); ++i) {
    // An item without lines gets no paragraph, takes no number, and its continuation texts are
    // passed over with it.
    if (list->item_objects[i].lines.empty()) continue;
    // A copy, because the image indices and later the indents are changed for output while the
    // list's item stays as it was.
    TextObject text = list->item_objects[i];
    resolve_item_images(*list, text);
    if (DocxListNumbering::is_marker_less_item(*list, i)) {
      write_list_paragraph(text, frame);
    } else {
      // number_item runs before the function body, so the styles read from numbering inside it are
      // those in force after this item was numbered.
      write_numbered_list_item(*list, i, numbering.number_item(i, check_box_struck_), numbering, text, frame);
    }
    // item_groups may have fewer entries than there are items; items past its end have no
    // continuation texts.
    if (i >= list->item_groups.size()) continue;
    for (const TextObject& continuation : list->item_groups[i]) write_list_paragraph(continuation, frame);
  }
}

razizov::model::Paragraph& DocxMaker::write_list_paragraph(const TextObject& text, razizov::model::TextFrame* frame) {
  razizov::model::Paragraph& paragraph = frame != nullptr ? frame->appendParagraph() : doc_.appendParagraph();
  current_paragraph_ = &paragraph;
  set_paragraph_style(paragraph, text);
  set_paragraph_text(paragraph, text, true);
  return paragraph;
}

void DocxMaker::write_numbered_list_item(const ListObject& list, std::size_t item,
                                         const ListItemNumber& numbered, const ListItemNumbering& numbering,
                                         TextObject& text, razizov::model::TextFrame* frame) {
  // Must come before set_paragraph_style, which takes the paragraph's formatting from the text.
  apply_level_indents(text, numbering.original_style(), numbering.current_style(), numbered.level);
  razizov::model::Paragraph& paragraph = frame != nullptr ? frame->appendParagraph() : doc_.appendParagraph();
  current_paragraph_ = &paragraph;
  set_paragraph_style(paragraph, text);
  paragraph.numbering = razizov::model::NumberingRef{numbered.numbering_id, numbered.level};
  const ListLevelStyle* level = level_at(numbering.current_style(), numbered.level);
  // Word formats a list marker with the run properties of the paragraph mark, so a level without
  // one colour of its own gets each item's marker look through that mark.
  if (numbered.marker_style && level != nullptr && level->color_unset) {
    if (const ListLevelStyle* source = marker_run_source(list, item, *level)) {
      paragraph.style.markRunStyle = marker_run_style(*source);
    }
  }
  append_bookmark(paragraph, list, text.heading_level);
  set_paragraph_text(paragraph, text, true);
}

}  // namespace morvent::conversion::docx
