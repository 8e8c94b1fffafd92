/*
 * Declares the object that holds a whole document and the calls that edit it. Body content is one
 * ordered list of owned blocks, and the insert calls return references into it so that callers can
 * go on filling a node. Styles, numberings and section headers are kept by three members with
 * their own rules, reached through thin forwarding methods. Most state is public and can be set
 * directly, but the document-level header and footer are private because they are created on
 * demand.
 */
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "docx/model/doc_numbering_domain.h"
#include "docx/model/doc_section_hf_registry.h"
#include "docx/model/doc_style_domain.h"
#include "docx/model/font_table.h"
#include "docx/model/header_footer.h"
#include "docx/model/list.h"
#include "docx/model/node.h"
#include "docx/model/paragraph.h"
#include "docx/model/section_break.h"
#include "docx/model/section_page_setup.h"
#include "docx/model/table.h"

namespace razizov::model {

// Declarations are enough here, since these types appear only as references.
class MenuParagraph;
class TableOfContentSDT;
class TextFrame;

// The root of one Word document: the body, page setup, the final section, document-wide
// settings, style defaults and operations, and the header and footer bindings. Blocks are
// found by address, never by content.
class Doc {
 public:
  Doc();
  // A copy could not share the owned blocks, and its header bindings would still point at the
  // first document's section breaks. Deleting the copy operations also leaves the class without a
  // move, so a Doc keeps its address.
  Doc(const Doc&) = delete;
  Doc& operator=(const Doc&) = delete;

  // Body.
  Paragraph& appendParagraph();
  Paragraph& appendParagraph(const std::string& text);
  Paragraph& appendPageBreak();
  Table& appendTable(int rows, int columns);
  Paragraph& prependParagraph();
  Paragraph& prependParagraph(const std::string& text);
  Paragraph& insertParagraphBefore(const Paragraph& paragraph);
  Paragraph& insertParagraphAfter(const Paragraph& paragraph);
  // Section breaks are built from pageSetup as it stands at the call, so set the orientation and
  // gutter first if the break should start from them.
  SectionBreak& appendSectionBreak();
  TableOfContentSDT& appendTableOfContentSDT();
  MenuParagraph& appendMenuParagraph(std::string anchor);
  SectionBreak& insertSectionBreakBefore(const Paragraph& paragraph);
  SectionBreak& insertSectionBreakAfter(const Paragraph& paragraph);
  // False when the paragraph is not a direct block of the body, for instance one inside a header.
  bool removeParagraph(const Paragraph& paragraph);

  // Settings.
  void setDefaultLanguage(const std::string& tag);
  void setPageOrientation(PageOrientation orientation);
  // Takes centimetres but stores whole twips.
  void setGutter(GutterPosition position, double centimetres);
  void addVars(const std::map<std::string, std::string>& variables);
  void ensureHeadingStyle(int level) { styles.ensureHeadingStyle(level); }
  void ensureTocStyle(int level) { styles.ensureTocStyle(level); }
  void upsertParagraphStyle(std::string styleId, std::string name, std::string basedOn,
                            ParagraphStyle paragraphStyle, RunStyle runStyle);
  // False only for an empty string.
  bool upsertStyleXml(std::string xml) { return styles.upsertStyleXml(std::move(xml)); }

  // Numbering (see DocNumberingDomain); the handles append numbered body paragraphs.
  int insertNumbering(int index) { return numbering.insertNumbering(index); }
  int insertCustomSymbolNumbering(const std::string& symbol, const std::string& font,
                                  const std::string& eastAsiaFont, const std::string& colour) {
    return numbering.insertCustomSymbolNumbering(symbol, font, eastAsiaFont, colour);
  }
  List appendSymbolNumbering(const std::string& symbol, const std::string& font,
                             const std::string& eastAsiaFont, const std::string& colour);
  // Not const because registering writes the new id and name back into the style.
  List appendCustomNumbering(nimbel::common::ListNumberingStyle& style);
  // The same registration for a list written inside `frame`; the id is read from the style.
  void appendCustomNumberingInTextFrame(nimbel::common::ListNumberingStyle& style, TextFrame& frame);

  // Headers and footers.
  Header& header();
  Footer& footer();
  // Null until header() has been called; unlike that call, this one creates nothing.
  const Header* documentHeader() const { return header_.get(); }
  const Footer* documentFooter() const { return footer_.get(); }
  HeaderFooterPair registerSectionForHeaderFooter(const SectionBreak* section);
  // The pair passed in is not always the pair returned: an earlier registration for the same
  // section wins, and a null pointer leads to a new pair. Go on with the returned pointers.
  HeaderFooterPair registerSectionForHeaderFooterReuse(const SectionBreak* section,
                                                       Header* header, Footer* footer);
  HeaderFooterPair registerLastSectionForHeaderFooter();
  HeaderFooterPair registerLastSectionForHeaderFooterReuse(Header* header, Footer* footer);
  // Tells only of section registrations; a document header made through header() does not count.
  bool hasSectionHeaderFooterRegistrations() const { return !sectionHeaderFooters.empty(); }
  std::vector<SectionHFView> sectionHeaderFooterViews() const;

  // Bookmarks, in document order: body, document header, document footer, then each
  // registration's header and footer.
  std::vector<std::string> bookmarkNames() const;
  // Builds the full list of names on each call, so for many lookups call bookmarkNames() once.
  bool hasBookmark(const std::string& name) const;
  // Returns how many bookmarks were removed; what they enclosed stays in place.
  int removeBookmarksByName(const std::string& name);
  Bookmark& appendBookmark(Paragraph& paragraph, const std::string& name);
  // Wraps the inlines from first up to but not including last; an empty range gives an empty
  // bookmark.
  Bookmark& wrapInBookmark(Paragraph& paragraph, std::size_t first, std::size_t last,
                           const std::string& name);

  BlockList blocks;
  // Absent until setPageOrientation is called, which lets a reader tell "never set" from portrait.
  std::optional<PageOrientation> pageOrientation;
  SectionPageSetup pageSetup;
  std::optional<GutterPosition> gutterPosition;
  std::optional<int> gutter;
  bool titlePage = false;
  std::optional<PageTextDirection> textDirection;
  std::optional<SectionPageSetup> finalPageSetup;
  bool readOnly = false;
  std::optional<std::string> backgroundColor;
  std::optional<std::string> defaultLanguage;
  // Filled by the constructor, so a new document already has language, size and spacing defaults.
  DocumentStyleDefaults styleDefaults;
  std::vector<std::string> fonts{"Times New Roman", "Calibri", "Arial"};
  // Filled from the fonts the document uses just before it is written.
  std::vector<FontTableEntry> fontTable;
  // Holds one value for each name, and iterates in name order rather than in the order of
  // addition.
  std::map<std::string, std::string> docVars;
  DocStyleDomain styles;
  DocNumberingDomain numbering;
  // Refers to section breaks in blocks by address and does not own them.
  DocSectionHeaderFooterRegistry sectionHeaderFooters;

 private:
  // The body is in document.cpp, so a source file that includes just this header has nothing to
  // instantiate it from.
  template <typename Node>
  Node& insert_block(std::size_t index, std::unique_ptr<Node> node);
  std::size_t index_after(const BlockNode& block) const;
  std::size_t index_of(const BlockNode& block) const;  // blocks.size() when absent
  // The pointers lead into live paragraphs; use them before any block is removed.
  std::vector<InlineList*> inline_lists();

  // Null until header() or footer() first creates the part.
  std::unique_ptr<Header> header_;
  std::unique_ptr<Footer> footer_;
};

}  // namespace razizov::model
