/*
 * Builds page content by hand for the maker tests and reduces a finished document to forms that
 * are easy to compare. text_object and page_of supply the input; block_names and section_breaks
 * read the body back, the first as strings, the second as pointers to the breaks themselves.
 * contract_expecting_drawing_groups stands apart and fills in an emission contract for one page.
 * The functions share no state, so they can be called in any order.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "docx/maker/docx_maker.h"
#include "docx/model/simple_inlines.h"
#include "model/page.h"

namespace morvent::conversion::docx::testing {

inline constexpr float kA4Width = 595.28f;   // 11906 twips
inline constexpr float kA4Height = 841.89f;  // 16838 twips

// A text object of one line holding one span per word group.
inline nimbel::common::PageObject text_object(const std::string& text,
                                              nimbel::common::Rect rect = {72, 72, 300, 90}) {
  // Built from the inside out: span into line, line into payload, payload into object. Each is
  // moved from once filled, so later changes to span or line would not reach the object. The whole
  // text, spaces included, stays in one span, and one rect serves every level.
  auto payload = std::make_unique<nimbel::common::TextObject>();
  payload->rect = rect;
  nimbel::common::TextLine line;
  line.rect = rect;
  nimbel::common::TextSpan span;
  span.text = text;
  span.rect = rect;
  line.spans.push_back(std::move(span));
  payload->lines.push_back(std::move(line));
  nimbel::common::PageObject object(nimbel::common::ObjectType::kParagraph, rect, 1.0f, 0);
  object.payload = std::move(payload);
  return object;
}

// The page starts without objects. Its four margins all differ, so a value found in the output
// shows which side it came from.
inline nimbel::common::Page page_of(int number, float width = kA4Width,
                                    float height = kA4Height) {
  nimbel::common::Page page;
  page.number = number;
  page.page_width = width;
  page.page_height = height;
  page.left_margin = 72;
  page.top_margin = 54;
  page.right_margin = 36;
  page.bottom_margin = 18;
  return page;
}

// The body as short names: "spacer", "break" (a section break), "page-break", or the
// paragraph's text.
inline std::vector<std::string> block_names(const razizov::model::Doc& doc) {
  std::vector<std::string> names;
  for (const auto& block : doc.blocks) {
    if (block->kind() == razizov::model::BlockKind::kSectionBreak) {
      names.push_back("break");
      continue;
    }
    if (block->kind() != razizov::model::BlockKind::kParagraph) {
      names.push_back("other");
      continue;
    }
    const auto& paragraph = static_cast<const razizov::model::Paragraph&>(*block);
    const bool spacer_format = paragraph.style.line == 1 && paragraph.style.lineRule == "exact" &&
                               paragraph.style.spacingBefore == 0 &&
                               paragraph.style.spacingAfter == 0;
    // Formatting alone does not make a spacer: an empty paragraph with any other spacing falls
    // through to getText().
    if (paragraph.inlines.empty() && spacer_format) {
      names.push_back("spacer");
    } else if (paragraph.inlines.size() == 1 &&
               paragraph.inlines[0]->kind() == razizov::model::InlineKind::kBreak) {
      const auto& brk = static_cast<const razizov::model::Break&>(*paragraph.inlines[0]);
      const char* name = brk.breakKind == razizov::model::Break::kPage     ? "page-break"
                         : brk.breakKind == razizov::model::Break::kColumn ? "column-break"
                                                                           : "line-break";
      // A lone break without spacer formatting becomes, for example, "page-break (unformatted)",
      // so a test expecting "page-break" fails on it.
      names.push_back(spacer_format ? name : std::string(name) + " (unformatted)");
    } else {
      names.push_back(paragraph.getText());
    }
  }
  return names;
}

// The section breaks of the body, in order.
inline std::vector<const razizov::model::SectionBreak*> section_breaks(
    const razizov::model::Doc& doc) {
  std::vector<const razizov::model::SectionBreak*> breaks;
  for (const auto& block : doc.blocks) {
    if (block->kind() == razizov::model::BlockKind::kSectionBreak) {
      // The kind check makes this cast valid. The pointers are borrowed from doc and dangle once
      // it is destroyed, so don't keep the result of a call on a temporary.
      breaks.push_back(static_cast<const razizov::model::SectionBreak*>(block.get()));
    }
  }
  return breaks;
}

// A complete emission contract of the page expecting, for each token, an anchored drawing group.
inline WordBodyEmissionContract contract_expecting_drawing_groups(int page_number,
                                                                  const std::vector<std::uint64_t>& tokens = {}) {
  WordBodyEmissionContract contract;
  contract.page_number = page_number;
  // Without tokens the contract is complete but has no anchors. A repeated token gets an anchor
  // each time, and the anchors differ only in their token.
  for (std::uint64_t token : tokens) {
    WordAnchorBarrierRecord anchor;
    anchor.output_token = token;
    anchor.page_number = page_number;
    anchor.kind = WordAnchorBarrierKind::kDrawingGroup;
    anchor.layer = known_word_layer_fact(SourceOutputPlacement::kBody, SourceOutputContainer::kPageDrawing,
                                         WordZOrderScheme::kDrawingRelativeHeight, WordLayerPlane::kInFrontOfText,
                                         0x0F000000);
    anchor.rect = SourceOutputRect{0, 0, 10, 10};
    contract.anchors.push_back(anchor);
  }
  contract.complete = true;
  return contract;
}

}  // namespace morvent::conversion::docx::testing
