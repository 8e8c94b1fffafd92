#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace razizov::model {

// Kinds of the nodes that stand in a body, a header, a footer, a table cell or a text box.
enum class BlockKind : int {
  kParagraph = 0,
  kMenuParagraph = 1,
  kTable = 2,
  kTableOfContentSDT = 3,
  kSectionBreak = 4,
};

// Kinds of the nodes that stand inside a paragraph.
enum class InlineKind : std::int32_t {
  kText = 0,
  kSoftHyphen = 1,
  kBreak = 2,
  kTab = 3,
  kHyperlink = 4,
  kBookmark = 5,
  kBookmarkStart = 6,
  kBookmarkEnd = 7,
  kPageNumber = 8,
  kNumPages = 9,
  kImage = 10,
  kShape = 11,
  kTextFrame = 12,
  kDrawingPathGroup = 13,
  kDrawingGroup = 14,
  kVmlPathShape = 15,
  kMathFraction = 16,
};

// Writers dispatch on kind() alone; concrete nodes add no other virtual operation.
class BlockNode {
 public:
  virtual ~BlockNode() = default;
  virtual BlockKind kind() const = 0;
};

class InlineNode {
 public:
  virtual ~InlineNode() = default;
  virtual InlineKind kind() const = 0;
};

// Containers own their children in document order.
using BlockList = std::vector<std::unique_ptr<BlockNode>>;
using InlineList = std::vector<std::unique_ptr<InlineNode>>;

}  // namespace razizov::model
