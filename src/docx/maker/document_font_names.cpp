/*
 * Walks the document tree and gathers the non-empty font names it meets into one sorted set.
 * Blocks lead to inlines, table cells and contents entries, while shapes, text frames and drawing
 * text boxes lead from inlines back to blocks, so the block and inline walkers call each other to
 * whatever depth the content is nested. One FontSet is passed through the whole walk, and its
 * contents are taken once at the end. A node kind with no branch here adds no names, so a new kind
 * that carries fonts needs its own.
 */
#include "docx/maker/document_font_names.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>

#include "docx/model/drawing_group.h"
#include "docx/model/fields.h"
#include "docx/model/links.h"
#include "docx/model/math_fraction.h"
#include "docx/model/menu_paragraph.h"
#include "docx/model/shape.h"
#include "docx/model/text_frame.h"

namespace morvent::conversion::docx {

namespace {

namespace model = razizov::model;

// The names found so far. Runs name one font in their four slots, and runs in a row mostly the
// same one, so a name equal to the one added last is not looked up again.
class FontSet {
 public:
  void insert(const std::string& name) {
    if (last_ != nullptr && *last_ == name) return;
    // The pointer stays valid while the set grows, because inserting into a std::set does not move
    // its elements.
    last_ = &*names_.insert(name).first;
  }
  // Ends the collecting: last_ is not reset when the names move out, so nothing may be inserted
  // afterwards.
  std::set<std::string> take() { return std::move(names_); }

 private:
  std::set<std::string> names_;
  const std::string* last_ = nullptr;  // an element of names_
};

// A missing name and an empty one both mean that no font is named, so neither reaches the result.
void add_font(FontSet& set, const std::optional<std::string>& name) {
  if (name && !name->empty()) set.insert(*name);
}

void add_font(FontSet& set, const std::string& name) {
  if (!name.empty()) set.insert(name);
}

void collect_run_style_fonts(FontSet& set, const model::RunStyle& style) {
  add_font(set, style.ascii);
  add_font(set, style.eastAsia);
  add_font(set, style.hAnsi);
  add_font(set, style.cs);
}

// Declared ahead because inline nodes can hold blocks and blocks hold inline nodes.
void collect_blocks_fonts(FontSet& set, const model::BlockList& blocks);

// The casts below rely on kind() telling the concrete type of the node, so each branch must match
// its kind.
void collect_inline_fonts(FontSet& set, const model::InlineNode& node) {
  switch (node.kind()) {
    case model::InlineKind::kText: {
      const auto& text = static_cast<const model::Text&>(node);
      collect_run_style_fonts(set, text.style);
      // Symbols name their fonts outside the run style, so the style alone would miss them.
      for (const model::Text::Sym& sym : text.syms) add_font(set, sym.font);
      break;
    }
    case model::InlineKind::kHyperlink:
      for (const auto& child : static_cast<const model::Hyperlink&>(node).children) {
        if (child) collect_inline_fonts(set, *child);
      }
      break;
    case model::InlineKind::kBookmark:
      for (const auto& child : static_cast<const model::Bookmark&>(node).children) {
        if (child) collect_inline_fonts(set, *child);
      }
      break;
    case model::InlineKind::kPageNumber:
    case model::InlineKind::kNumPages: {
      // Both fields are cast to their concrete type and then to the shared PageField base, which
      // holds the optional run style.
      const auto& field = node.kind() == model::InlineKind::kPageNumber
                              ? static_cast<const model::PageField&>(
                                    static_cast<const model::PageNumber&>(node))
                              : static_cast<const model::PageField&>(
                                    static_cast<const model::NumPages&>(node));
      if (field.runStyle) collect_run_style_fonts(set, *field.runStyle);
      break;
    }
    case model::InlineKind::kMathFraction:
      collect_run_style_fonts(set, static_cast<const model::MathFraction&>(node).style);
      break;
    case model::InlineKind::kShape:
      collect_blocks_fonts(set, static_cast<const model::Shape&>(node).blocks);
      break;
    case model::InlineKind::kTextFrame:
      collect_blocks_fonts(set, static_cast<const model::TextFrame&>(node).blocks);
      break;
    case model::InlineKind::kDrawingGroup:
      for (const auto& child : static_cast<const model::DrawingGroup&>(node).properties.children) {
        // Only text boxes among the children of a group are searched; the other alternatives of
        // the variant are passed over.
        if (const auto* box = std::get_if<model::DrawingGroupTextBox>(&child)) {
          collect_blocks_fonts(set, box->blocks);
        }
      }
      break;
    default:
      break;
  }
}

// The mark style, the title (its ordered parts when there are any), the page number and the
// tab of a table-of-contents entry.
void collect_menu_paragraph_fonts(FontSet& set, const model::MenuParagraph& entry) {
  if (entry.style.markRunStyle) collect_run_style_fonts(set, *entry.style.markRunStyle);
  // The choice rests on the list being non-empty: once it holds an entry, even a null one, the
  // fonts of titleRuns are not read.
  if (!entry.orderedTitleParts.empty()) {
    for (const auto& node : entry.orderedTitleParts) {
      if (node) collect_inline_fonts(set, *node);
    }
  } else {
    for (const auto& run : entry.titleRuns) {
      if (run) collect_run_style_fonts(set, run->style);
    }
  }
  collect_run_style_fonts(set, entry.pageNumberRun.style);
  collect_run_style_fonts(set, entry.tabRunStyle);
}

void collect_table_fonts(FontSet& set, const model::Table& table) {
  for (const model::TableRow& row : table.rows) {
    // Cells go back through the block walker, which also reaches tables nested in them.
    for (const model::TableCell& cell : row.cells) collect_blocks_fonts(set, cell.blocks);
  }
}

void collect_blocks_fonts(FontSet& set, const model::BlockList& blocks) {
  for (const auto& block : blocks) {
    // Null blocks are skipped before kind() is asked, as null inline nodes are below.
    if (!block) continue;
    if (block->kind() == model::BlockKind::kParagraph) {
      const auto& paragraph = static_cast<const model::Paragraph&>(*block);
      // The paragraph mark has its own style, so even a paragraph without inlines can add fonts.
      if (paragraph.style.markRunStyle) collect_run_style_fonts(set, *paragraph.style.markRunStyle);
      for (const auto& node : paragraph.inlines) {
        if (node) collect_inline_fonts(set, *node);
      }
    } else if (block->kind() == model::BlockKind::kMenuParagraph) {
      collect_menu_paragraph_fonts(set, static_cast<const model::MenuParagraph&>(*block));
    } else if (block->kind() == model::BlockKind::kTable) {
      collect_table_fonts(set, static_cast<const model::Table&>(*block));
    }
  }
}

// Takes the fonts of every definition and level, whether or not a paragraph uses that numbering.
void collect_numbering_fonts(FontSet& set, const model::DocNumberingDomain& numbering) {
  for (const auto& definition : numbering.definitions()) {
    add_font(set, definition.symbolFont);
    add_font(set, definition.symbolEastAsiaFont);
    for (const auto& level : definition.levels) {
      add_font(set, level.asciiFont);
      add_font(set, level.eastAsiaFont);
      add_font(set, level.hAnsiFont);
      add_font(set, level.csFont);
    }
  }
}

}  // namespace

// The order of these steps does not change the result, since the set sorts the names and drops
// duplicates.
std::set<std::string> collect_document_font_names(const model::Doc& doc) {
  FontSet set;
  for (const std::string& font : doc.fonts) add_font(set, font);
  collect_run_style_fonts(set, doc.styleDefaults.runDefaults);
  collect_blocks_fonts(set, doc.blocks);
  collect_numbering_fonts(set, doc.numbering);
  // The header and the footer are each optional, so either is walked only when present.
  if (doc.documentHeader()) collect_blocks_fonts(set, doc.documentHeader()->blocks);
  if (doc.documentFooter()) collect_blocks_fonts(set, doc.documentFooter()->blocks);
  return set.take();
}

}  // namespace morvent::conversion::docx
