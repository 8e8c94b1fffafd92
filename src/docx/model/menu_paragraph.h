#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "docx/model/image.h"
#include "docx/model/node.h"
#include "docx/model/paragraph_style.h"
#include "docx/model/run_style.h"
#include "docx/model/simple_inlines.h"
#include "docx/model/text.h"
#include "model/enums.h"

namespace razizov::model {

// One table-of-contents entry: the title linked to a bookmark, a tab with a leader, then the
// page number as plain text.
class MenuParagraph final : public BlockNode {
 public:
  explicit MenuParagraph(std::string anchorName);
  MenuParagraph(std::string anchorName, std::string title, int pageNumber);

  BlockKind kind() const override { return BlockKind::kMenuParagraph; }

  // A new empty run directly after the first title run: a title built from several styled
  // parts is added from its last part to its first.
  Text& appendTitlePartRun();
  // Replaces the page number's text.
  Text& appendRun(std::string text);
  Text& appendOrderedTitleText(std::string text);
  // An inline picture (size in EMU) in the ordered title.
  Image& appendOrderedTitleImage(std::vector<std::uint8_t> bytes, std::string extension, std::int64_t cx,
                                 std::int64_t cy);
  // A tab in the ordered title, to `titleTabPosition`.
  Tab& appendOrderedTitleTab();

  std::string anchor;
  ParagraphStyle style;  // only style, spacing, indents, alignment and auto spacing are written
  std::vector<std::unique_ptr<Text>> titleRuns;
  InlineList orderedTitleParts;  // replaces titleRuns in the output when not empty
  Text pageNumberRun;
  RunStyle tabRunStyle;
  std::int32_t tabPosition = 8296;
  // A left tab stop (twips) where the title's words start after a set-apart section number;
  // none when 0 or not left of `tabPosition`.
  std::int32_t titleTabPosition = 0;
  std::string tabAlignment = "right";
  nimbel::common::CatalogueTabType leader = nimbel::common::CatalogueTabType::kHyphen;
};

}  // namespace razizov::model
