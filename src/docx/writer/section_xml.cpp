/*
 * Fills w:sectPr elements from page setups. A setup is first fitted to Word's page range, then
 * each apply step writes its own child, mostly touching only values the setup holds, so a second
 * setup can be laid over the first. Children are placed by schema order and not by call order. The
 * title page switch has to be settled before header and footer references are added, because it
 * decides whether a "first" reference is written.
 */
#include "docx/writer/section_xml.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "docx/writer/schema_order.h"
#include "docx/writer/xml_util.h"
#include "model/word_page_limits.h"

namespace razizov::serialize::detail {

namespace {

using model::PageNumberFormat;
using model::PageTextDirection;
using model::SectionPageSetup;
using model::SectionType;

constexpr int kClosingParagraphLine = 1;      // twips
// w:sz counts half points, so this is a 1-point font.
constexpr int kClosingParagraphHalfPoints = 2;
using morvent::utils::kMaxWordPageSideTwips;
using morvent::utils::kMinWordPageSideTwips;

pugi::xml_node sect_child(pugi::xml_node sectPr, const char* name) {
  return child_in_order(sectPr, name, kSectPrOrder);
}

const char* section_type_name(SectionType type) {
  switch (type) {
    case SectionType::kNextPage: return "nextPage";
    case SectionType::kEvenPage: return "evenPage";
    case SectionType::kOddPage: return "oddPage";
    // Any other type, the continuous one included, ends up here.
    default: return "continuous";
  }
}

const char* page_number_format_name(PageNumberFormat format) {
  switch (format) {
    case PageNumberFormat::kNumberInDash: return "numberInDash";
    case PageNumberFormat::kCardinalText: return "cardinalText";
    case PageNumberFormat::kOrdinalText: return "ordinalText";
    case PageNumberFormat::kLowerLetter: return "lowerLetter";
    case PageNumberFormat::kUpperLetter: return "upperLetter";
    case PageNumberFormat::kLowerRoman: return "lowerRoman";
    case PageNumberFormat::kUpperRoman: return "upperRoman";
    default: return "decimal";
  }
}

// The schema has no "tbLr" or "rlTb": vertical left-to-right is "tbLrV", and right-to-left
// horizontal lines have no WordprocessingML direction, so they stay "lrTb".
const char* text_direction_name(PageTextDirection direction) {
  switch (direction) {
    case PageTextDirection::kTbRl: return "tbRl";
    case PageTextDirection::kTbLr: return "tbLrV";
    default: return "lrTb";
  }
}

void apply_title_page(const SectionPageSetup& setup, pugi::xml_node sectPr) {
  // Absence is written as removal, so a later setup without a title page undoes the one an earlier
  // setup made.
  if (setup.titlePage) {
    sect_child(sectPr, "w:titlePg");
  } else if (pugi::xml_node title = sectPr.child("w:titlePg")) {
    sectPr.remove_child(title);
  }
}

// The two margins of one page side shrunk alike so that `side` keeps the smallest page side
// between them for the text.
void fit_margins(int side, std::optional<int>& before, std::optional<int>& after) {
  // A missing or negative margin counts as zero here. The sums are 64-bit because a margin times
  // the room can exceed 32 bits.
  const long long first = std::max(0, before.value_or(0));
  const long long second = std::max(0, after.value_or(0));
  // The caller has already clamped `side`, so the room is not negative, and the divisor below is
  // above zero once the early return is passed.
  const long long room = side - kMinWordPageSideTwips;
  if (first + second <= room) return;
  // Both margins keep their proportion: with a room of 3000, margins of 4000 and 2000 become 4000
  // * 3000 / 6000 = 2000 and 1000. Division rounds down, so the two together do not exceed the
  // room. A missing margin stays missing.
  if (before) *before = static_cast<int>(first * room / (first + second));
  if (after) *after = static_cast<int>(second * room / (first + second));
}

// The setup with its page sides within Word's range (a page beyond it comes out clamped) and its
// margins fitting them.
SectionPageSetup fitted_to_word_page(SectionPageSetup setup) {
  // The loop goes through pointers to the members of the by-value copy, so the clamp reaches the
  // copy and the caller's setup stays as it was. It must run before the margins are fitted.
  for (std::optional<int>* side : {&setup.pageWidth, &setup.pageHeight}) {
    if (*side) **side = std::clamp(**side, kMinWordPageSideTwips, kMaxWordPageSideTwips);
  }
  // Margins are fitted only along a side whose length is known; without a page width the left and
  // right margins pass through unchanged.
  if (setup.pageWidth) fit_margins(*setup.pageWidth, setup.marginLeft, setup.marginRight);
  if (setup.pageHeight) fit_margins(*setup.pageHeight, setup.marginTop, setup.marginBottom);
  return setup;
}

void apply_page_size(const SectionPageSetup& setup, pugi::xml_node sectPr) {
  // Attributes the setup lacks are left alone, so a width written earlier survives a setup that
  // gives only an orientation.
  if (!setup.orientation && !setup.pageWidth && !setup.pageHeight) return;
  pugi::xml_node pgSz = sect_child(sectPr, "w:pgSz");
  if (setup.pageWidth) set_attr(pgSz, "w:w", *setup.pageWidth);
  if (setup.pageHeight) set_attr(pgSz, "w:h", *setup.pageHeight);
  if (setup.orientation) {
    const bool portrait = *setup.orientation == model::PageOrientation::kPortrait;
    set_attr(pgSz, "w:orient", portrait ? "portrait" : "landscape");
  }
}

// All seven margins are required by the schema: one the setup lacks keeps the value already
// written, else takes the default setup's value.
void apply_page_margins(const SectionPageSetup& setup, pugi::xml_node sectPr) {
  struct Margin {
    const char* name;
    std::optional<int> SectionPageSetup::*field;
  };
  // Pairs each attribute with a pointer to its member, so the test for any value and the writing
  // loop go through the same list.
  static constexpr Margin kMargins[] = {
      {"w:top", &SectionPageSetup::marginTop},       {"w:right", &SectionPageSetup::marginRight},
      {"w:bottom", &SectionPageSetup::marginBottom}, {"w:left", &SectionPageSetup::marginLeft},
      {"w:header", &SectionPageSetup::headerDistance},
      {"w:footer", &SectionPageSetup::footerDistance},
      {"w:gutter", &SectionPageSetup::gutter},
  };
  bool any = false;
  for (const Margin& margin : kMargins) any = any || (setup.*margin.field).has_value();
  // With no margin given an existing w:pgMar stays as it is, and none is created.
  if (!any) return;
  static const SectionPageSetup kDefaults;
  pugi::xml_node pgMar = sect_child(sectPr, "w:pgMar");
  for (const Margin& margin : kMargins) {
    if (const auto& value = setup.*margin.field) {
      set_attr(pgMar, margin.name, *value);
    } else if (!pgMar.attribute(margin.name)) {
      set_attr(pgMar, margin.name, (kDefaults.*margin.field).value_or(0));
    }
  }
}

void apply_explicit_columns(const SectionPageSetup& setup, pugi::xml_node cols) {
  const std::size_t count = setup.columns.size();
  // Without equal widths Word takes the sizes from the w:col children, whose number has to agree
  // with w:num.
  set_attr(cols, "w:equalWidth", "0");
  set_attr(cols, "w:num", static_cast<std::int64_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const model::SectionColumn& column = setup.columns[i];
    pugi::xml_node col = cols.append_child("w:col");
    set_attr(col, "w:w", column.width);
    // The space lies between a column and the next, so the last column gets none: of three
    // columns, the first two may carry it.
    if (column.hasSpace && i + 1 < count) set_attr(col, "w:space", column.space);
  }
}

void apply_columns(const SectionPageSetup& setup, pugi::xml_node sectPr) {
  // Mode 0 without a spacing leaves an existing w:cols untouched.
  if (!setup.columnSpace && setup.columnMode == 0) return;
  // Columns from an earlier setup are removed before new ones are appended; otherwise a second
  // setup would add its w:col elements to the old ones.
  pugi::xml_node cols = sect_child(sectPr, "w:cols");
  while (pugi::xml_node col = cols.child("w:col")) cols.remove_child(col);
  if (setup.columnSpace) set_attr(cols, "w:space", *setup.columnSpace);
  // Mode 2 needs at least two listed columns. With fewer, neither branch runs and only the spacing
  // is written.
  if (setup.columnMode == 2 && setup.columns.size() >= 2) {
    apply_explicit_columns(setup, cols);
  } else if (setup.columnMode == 1) {
    // A missing count is taken as one column, which needs neither w:equalWidth nor w:num.
    const int count = setup.columnCount.value_or(1);
    if (count < 2) return;
    set_attr(cols, "w:equalWidth", "1");
    set_attr(cols, "w:num", count);
    for (int i = 0; i < count; ++i) cols.append_child("w:col");
  }
}

void apply_page_numbering(const SectionPageSetup& setup, pugi::xml_node sectPr) {
  if (!setup.pageNumberFormat && !setup.pageNumberStart) return;
  pugi::xml_node pgNumType = sect_child(sectPr, "w:pgNumType");
  if (setup.pageNumberFormat) {
    set_attr(pgNumType, "w:fmt", page_number_format_name(*setup.pageNumberFormat));
  }
  if (setup.pageNumberStart) {
    // A page count cannot start below zero.
    set_attr(pgNumType, "w:start", std::max(*setup.pageNumberStart, 0));
  } else {
    // Without w:start the section goes on counting from the one before it. A start left by an
    // earlier setup would restart the numbering, so it is taken out.
    pgNumType.remove_attribute("w:start");
  }
}

pugi::xml_node last_paragraph(pugi::xml_node body) {
  // Walks backwards over the body's direct children only; a paragraph inside a table cell is not
  // found.
  for (pugi::xml_node child = body.last_child(); child; child = child.previous_sibling()) {
    if (std::strcmp(child.name(), "w:p") == 0) return child;
  }
  return pugi::xml_node();
}

pugi::xml_node paragraph_properties(pugi::xml_node p) {
  pugi::xml_node pPr = p.child("w:pPr");
  // w:pPr has to be the first child of its paragraph, ahead of runs that may already be there.
  return pPr ? pPr : p.prepend_child("w:pPr");
}

void append_closing_paragraph(pugi::xml_node body) {
  pugi::xml_node pPr = body.append_child("w:p").append_child("w:pPr");
  pugi::xml_node spacing = pPr.append_child("w:spacing");
  // The exact rule makes Word take the line height as given; otherwise the height of the font
  // would stretch the line. With zero space before and after, the paragraph adds almost nothing to
  // the page.
  set_attr(spacing, "w:lineRule", "exact");
  set_attr(spacing, "w:line", kClosingParagraphLine);
  set_attr(spacing, "w:before", 0);
  set_attr(spacing, "w:after", 0);
  pugi::xml_node rPr = pPr.append_child("w:rPr");
  set_attr(rPr.append_child("w:sz"), "w:val", kClosingParagraphHalfPoints);
  set_attr(rPr.append_child("w:szCs"), "w:val", kClosingParagraphHalfPoints);
}

void point_reference(pugi::xml_node sectPr, const char* elementName, const char* type,
                     const char* relationshipId) {
  pugi::xml_node reference;
  // A reference of the same type is reused, so a second call changes its target and adds no
  // duplicate. One without a w:type reads as an empty string and matches neither type.
  for (pugi::xml_node child : sectPr.children(elementName)) {
    if (std::strcmp(child.attribute("w:type").value(), type) == 0) {
      reference = child;
      break;
    }
  }
  if (!reference) reference = insert_in_order(sectPr, elementName, kSectPrOrder);
  set_attr(reference, "r:id", relationshipId);
  set_attr(reference, "w:type", type);
}

}  // namespace

void append_sectPr_text_direction(pugi::xml_node sectPr, PageTextDirection direction) {
  if (!sectPr) return;
  set_attr(sect_child(sectPr, "w:textDirection"), "w:val", text_direction_name(direction));
}

void apply_section_page_setup(const SectionPageSetup& requested, pugi::xml_node sectPr) {
  if (!sectPr) return;
  // The steps below read the fitted copy, not `requested`, so no unclamped page side reaches the
  // XML.
  const SectionPageSetup setup = fitted_to_word_page(requested);
  apply_title_page(setup, sectPr);
  apply_page_size(setup, sectPr);
  apply_page_margins(setup, sectPr);
  if (setup.textDirection) append_sectPr_text_direction(sectPr, *setup.textDirection);
  apply_columns(setup, sectPr);
  if (setup.sectionType) {
    // w:type precedes w:pgSz in the schema although it is written later; the ordered lookup puts
    // it in its place.
    set_attr(sect_child(sectPr, "w:type"), "w:val", section_type_name(*setup.sectionType));
  }
  apply_page_numbering(setup, sectPr);
}

pugi::xml_node append_section_break_paragraph(pugi::xml_node body,
                                              const model::SectionBreak& sectionBreak) {
  if (!body) return pugi::xml_node();
  pugi::xml_node p = last_paragraph(body);
  if (!p) p = body.append_child("w:p");
  pugi::xml_node pPr = paragraph_properties(p);
  // A paragraph can end only one section. For two breaks in a row, the second finds the w:sectPr
  // of the first and gets a new paragraph of its own.
  if (pPr.child("w:sectPr")) pPr = body.append_child("w:p").append_child("w:pPr");
  pugi::xml_node sectPr = insert_in_order(pPr, "w:sectPr", kPPrOrder);
  apply_section_page_setup(sectionBreak.pageSetup, sectPr);
  return sectPr;
}

pugi::xml_node ensure_trailing_section_properties(const model::Doc& doc, pugi::xml_node body) {
  if (!body) return pugi::xml_node();
  // The paragraph goes in before the section properties because the body's w:sectPr must be its
  // last child.
  append_closing_paragraph(body);
  pugi::xml_node sectPr = body.append_child("w:sectPr");
  apply_section_page_setup(doc.pageSetup, sectPr);
  // Laid over the document's own setup: values it holds win, and most of those it lacks stay from
  // the first pass.
  if (doc.finalPageSetup) apply_section_page_setup(*doc.finalPageSetup, sectPr);
  // This has to follow both setups, since either one removes w:titlePg when it has no title page
  // itself. The document's text direction likewise wins by coming last.
  if (doc.titlePage) sect_child(sectPr, "w:titlePg");
  if (doc.textDirection) append_sectPr_text_direction(sectPr, *doc.textDirection);
  return sectPr;
}

void insert_reference_node(pugi::xml_node sectPr, const char* elementName,
                           const char* relationshipId) {
  if (!sectPr || !elementName) return;
  point_reference(sectPr, elementName, "default", relationshipId);
  // This looks at the XML and not at the model, so the page setup has to be applied to `sectPr`
  // beforehand; a title page added later would have no "first" reference.
  if (sectPr.child("w:titlePg")) point_reference(sectPr, elementName, "first", relationshipId);
}

}  // namespace razizov::serialize::detail
