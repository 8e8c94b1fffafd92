#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "analysis/page_numbers/page_num_series.h"
#include "docx/maker/band_drawings.h"
#include "docx/evidence/output_evidence_records.h"
#include "docx/evidence/word_body_emission_contract.h"
#include "docx/maker/docx_family_names.h"
#include "docx/maker/docx_output_inputs.h"
#include "docx/maker/docx_text_predicates.h"
#include "docx/maker/header_footer_sharing.h"
#include "docx/model/document.h"
#include "docx/model/drawing_group.h"
#include "docx/model/drawing_path_group.h"
#include "docx/model/header_footer.h"
#include "docx/model/paragraph.h"
#include "docx/model/rect_emu.h"
#include "docx/model/section_break.h"
#include "docx/model/text_frame.h"
#include "docx/model/vml_path_shape.h"
#include "model/page.h"

namespace morvent::conversion::docx {

class DocxWordTracking;
class ListItemNumbering;
struct ListItemNumber;
struct PictureGroupKind;

// Turns analysed pages into one Word document tree and writes it as a ".docx" package. One
// maker serves one output file: the setters run first, then `save`. Each page becomes its own
// continuous section; a page whose body breaks its expected emission contract makes `save`
// fail without writing, so that the caller can retry with simpler drawings.
class DocxMaker {
 public:
  using SuppressionCallback = std::function<bool(std::uint64_t token)>;
  // 64-bit content hash of a page's header (or footer) objects.
  using HFIndividualKey = std::uint64_t;
  struct HFIndividualKeyHash {
    std::size_t operator()(HFIndividualKey key) const { return static_cast<std::size_t>(key); }
  };
  // Numbering continued across the lists of one export chain.
  struct ExportChainNumberingState {
    nimbel::common::ListNumberingStyle numbering_style;
    std::vector<int> first_starts;
    int body_numbering_id = -1;
    std::unordered_map<const razizov::model::TextFrame*, int> frame_numbering_ids;
  };

  DocxMaker();
  DocxMaker(const DocxMaker&) = delete;
  DocxMaker& operator=(const DocxMaker&) = delete;
  ~DocxMaker();

  // Inputs (docx_maker_inputs.cpp).
  void set_pages(std::vector<nimbel::common::Page>& pages);
  void add_page(nimbel::common::Page& page);
  std::vector<nimbel::common::Page> take_pages();
  // The pages' drawings, one record per page in page order; borrowed: they must outlive `save`.
  void set_page_outputs(std::span<const DocxPageOutputs> pages);
  // The same for another attempt after a contract failure: each replaced page's baseline
  // drawing path groups instead of its current ones, no drawing groups and no output tokens.
  void set_baseline_page_outputs(std::span<const DocxPageOutputs> pages);
  void set_source_output_suppression_callback(SuppressionCallback callback);
  void set_word_body_emission_contracts(std::vector<WordBodyEmissionContract> contracts);
  void set_page_number_series(std::vector<common::PageNumSeries> series);
  // Asked before each page is made and before the package is written; true stops `save`,
  // which then writes nothing.
  void set_cancel_question(std::function<bool()> question);

  // Page loop and contract check (docx_maker_save.cpp): true when the package was written.
  // Once the contract check passes the pages are let go (without contracts, each page's body as
  // soon as the page after it is made); after a contract failure take_pages() hands them back
  // for another attempt.
  bool save(const std::string& path, const std::string& language);
  void validate_word_body_emission_contract(int page_number, std::size_t first_block,
                                            std::size_t end_block, int& z,
                                            std::unordered_set<int>& seen);
  bool contract_failed() const { return contract_failure_; }
  const razizov::model::Doc& document() const { return doc_; }

  // Page assembly (docx_maker_page.cpp, docx_maker_columns.cpp, docx_maker_fat.cpp).
  void make_page(nimbel::common::Page& page);
  static void set_page_size_margin(const nimbel::common::Page& page,
                                   razizov::model::SectionBreak& section);
  // Page size, margins and text direction of the page, in twips.
  static void fill_page_setup(const nimbel::common::Page& page,
                              razizov::model::SectionPageSetup& setup);
  void make_page_object(const nimbel::common::PageObject& object);
  void make_page_objects(const std::vector<nimbel::common::PageObject>& objects);
  void make_single_column(const nimbel::common::Column& column);
  void make_multi_column(const std::vector<nimbel::common::Column>& columns);
  void make_fat(const nimbel::common::FatObject& fat);
  void make_single_column_fat(const nimbel::common::FatObject& fat);

  // Text blocks and text frames (docx_maker_text.cpp, docx_maker_text_frames.cpp,
  // docx_maker_paragraph_style.cpp).
  void make_text(const nimbel::common::TextObject* text, bool keep_line_breaks);
  void make_text(const nimbel::common::FatObject& fat, const nimbel::common::TextObject* text,
                 bool keep_line_breaks);
  static void set_paragraph_style(razizov::model::Paragraph& paragraph,
                                  const nimbel::common::TextObject& text);
  static void reset_paragraph_format(razizov::model::Paragraph& paragraph);
  static razizov::model::TextFrame& append_text_frame(razizov::model::Paragraph& anchor,
                                                      const razizov::model::RectEmu& rect,
                                                      bool at_origin, std::string fill_colour,
                                                      std::string line_colour, bool vertical);

  // Runs (docx_maker_runs.cpp, docx_maker_run_style.cpp, docx_maker_overlays.cpp). Run
  // properties read the document language, so set_text_style is not static; their languages come
  // from the run's text, which is set first.
  void set_paragraph_text(razizov::model::Paragraph& paragraph,
                          const nimbel::common::TextObject& text, bool keep_line_breaks);
  // With `readable_scale`, a run of glyphs whose scale and spacing stay readable around that
  // source scale (limit_docx_run_distortion).
  void set_text_style(razizov::model::Text& run, const nimbel::common::Style& style, int scale,
                      int spacing, bool apply_spacing, bool latin_only_ocr, bool resolve_tracking,
                      float natural_advance, std::optional<int> readable_scale) const;
  // The source's own scale a run of visible glyphs is kept readable around; none for a run of
  // blanks, which only sets a gap and keeps any width.
  static std::optional<int> readable_scale_of(const nimbel::common::TextSpan& span);
  // With `words`, a span of that line takes its word's tracking.
  void set_text_style(razizov::model::Text& run, const nimbel::common::TextSpan& span,
                      bool apply_spacing, bool latin_only_ocr,
                      const DocxWordTracking* words = nullptr) const;
  void flush_hyperlink_span(const std::vector<const nimbel::common::TextSpan*>& spans,
                            razizov::model::Hyperlink& hyperlink, const DocxWordTracking* words = nullptr);
  static void log_resolved_font_plan_mismatch(const nimbel::common::TextSpan& span);
  void emit_text_inline_overlays(razizov::model::Paragraph& paragraph,
                                 const nimbel::common::TextSpan& span);

  // Tables.
  void make_table(nimbel::common::TableObject* table);
  void make_table(const nimbel::common::FatObject& fat, nimbel::common::TableObject* table);
  void make_table_by_simple_table_object(razizov::model::Table& word, nimbel::common::TableObject* table);

  // Lists and numbering.
  void make_list(nimbel::common::ListObject* list);
  void make_list(const nimbel::common::FatObject& fat, nimbel::common::ListObject* list);
  int ensure_list_numbering_id(nimbel::common::ListObject* list, razizov::model::TextFrame* frame);
  void make_list_by_list_object(int id, nimbel::common::ListObject* list, razizov::model::TextFrame* frame);
  // The numbering state of every export chain, from its lists in the order they are written.
  void collect_export_chain_numbering_states();
  void collect_export_chain_numbering_state(const nimbel::common::ListObject& list);

  // Tables of contents.
  void make_catalogue(nimbel::common::CatalogueObject* catalogue);
  void make_catalogue(const nimbel::common::FatObject& fat,
                      nimbel::common::CatalogueObject* catalogue);
  void apply_catalogue_level_styles(const nimbel::common::CatalogueObject& catalogue);
  bool append_catalogue_ordered_title(razizov::model::MenuParagraph& paragraph,
                                      const nimbel::common::CatalogueObject::CatalogueBody& entry);

  // Headers and footers (docx_maker_header_footer_content.cpp, docx_maker_header_footer_runs.cpp,
  // docx_maker_page_numbers.cpp).
  void make_header_content(razizov::model::Header* header, const nimbel::common::Page& page);
  void make_footer_content(razizov::model::Footer* footer, const nimbel::common::Page& page);
  // The header and footer forms of set_paragraph_text; the last argument selects the form.
  void set_paragraph_text(razizov::model::Paragraph& paragraph, const nimbel::common::TextObject& text,
                          bool keep_line_breaks, razizov::model::Header*);
  void set_paragraph_text(razizov::model::Paragraph& paragraph, const nimbel::common::TextObject& text,
                          bool keep_line_breaks, razizov::model::Footer*);
  // A running page number as a PAGE field between its texts; false (nothing written) for a
  // candidate that is neither a number alone nor a number and a total.
  bool emit_page_number_field(razizov::model::Paragraph& paragraph, const nimbel::common::TextObject& text,
                              const common::FooterPageNumCandidate& candidate);
  void make_headerfooter_image(razizov::model::Paragraph& paragraph, const nimbel::common::ImageObject* image,
                               razizov::model::Header* header, razizov::model::Footer* footer);
  const common::FooterPageNumCandidate* find_header_page_number_candidate(int page_index, int object_index) const;
  const common::FooterPageNumCandidate* find_footer_page_number_candidate(int page_index, int object_index) const;
  const common::PageNumSeries* find_page_number_series_for_header_object(int page_index, int object_index) const;
  const common::PageNumSeries* find_page_number_series_for_footer_object(int page_index, int object_index) const;
  // The member that restarts the page numbering on the page; null where the numbering counts on.
  const common::FooterPageNumCandidate* find_page_number_restart_candidate(int page_index) const;
  static std::unordered_map<int, const common::FooterPageNumCandidate*> find_page_number_restarts(
      const std::vector<common::PageNumSeries>& series);

  // Images and drawings.
  void make_image(const nimbel::common::ImageObject* image, SourceOutputContainer container,
                  razizov::model::Paragraph* paragraph, float vertical_offset);
  bool make_path_visual_drawing_group(const nimbel::common::ImageObject* image);
  bool make_annotation_drawing_group(const nimbel::common::ImageObject* image);
  // The groups on the page's anchor paragraph; `tokens` is parallel to `groups`, a missing
  // token reads as 0.
  void make_drawing_groups(const std::vector<razizov::model::DrawingGroupProperties>& groups,
                           std::span<const std::uint64_t> tokens);
  // The current page's drawing path groups but those its header or footer writes.
  void make_drawing_path_groups(std::span<const razizov::model::DrawingPathGroupProperties> groups,
                                std::span<const std::uint64_t> tokens);
  void make_vml_path_shapes(const std::vector<razizov::model::VmlPathShapeProperties>& shapes);

  // Settings the converter writes directly.
  std::optional<nimbel::common::Color> background_colour;
  std::optional<bool> overflow_punctuation;

 private:
  // Text block and run helpers.
  void make_body_text(const nimbel::common::TextObject& text, bool keep_line_breaks);
  void make_main_text_frame(const nimbel::common::TextObject& text, bool keep_line_breaks);
  void style_text_paragraph(razizov::model::Paragraph& paragraph,
                            const nimbel::common::TextObject& text);
  void fill_frame_paragraph(razizov::model::Paragraph& paragraph,
                            const nimbel::common::TextObject& text, bool keep_line_breaks);
  // The bookmark of a bookmark target, with the heading style of its outline level.
  // The target's bookmark around nothing at the paragraph's start; the name, empty when the object
  // is no bookmark target.
  std::string append_bookmark_anchor(razizov::model::Paragraph& paragraph, const nimbel::common::Object& target);
  // A bookmark of that name unless the document has one already.
  void write_bookmark(razizov::model::Paragraph& paragraph, const std::string& name);
  // Destinations of the page that no written object took are anchored at the page's start, so
  // that no link into the page is left without its target.
  void anchor_remaining_page_bookmarks();
  // The anchor, and the heading style of the contents level that links to it, else of
  // `outline_level` (the source outline's level of the paragraph's text; 0 for none).
  void append_bookmark(razizov::model::Paragraph& paragraph, const nimbel::common::Object& target, int outline_level);
  float label_line_height(const nimbel::common::TextObject& text) const;
  razizov::model::Paragraph& text_frame_anchor();
  razizov::model::TextFrame& append_text_block_frame(razizov::model::RectEmu rect,
                                                     const nimbel::common::TextObject& text,
                                                     bool keep_line_breaks, bool vertical);
  void append_line_runs(razizov::model::Paragraph& paragraph,
                        const nimbel::common::TextObject& text,
                        const nimbel::common::TextLine& line, bool drop_break_placeholder);
  void append_plain_span(razizov::model::Paragraph& paragraph,
                         const nimbel::common::TextObject& text,
                         const nimbel::common::TextSpan& span, bool latin_line,
                         const DocxWordTracking& words);
  razizov::model::RunStyle overlay_run_style(const nimbel::common::TextInlineOverlay& overlay) const;

  // Table cell helpers (docx_maker_table_cells.cpp).
  void write_table_cell(razizov::model::TableCell& cell, nimbel::common::TableObject& table,
                        std::size_t record);
  void write_cell_paragraph(razizov::model::Paragraph& paragraph, const nimbel::common::TextObject& text);
  void write_residual_table_images(nimbel::common::TableObject& table);
  // The pictures of a table written as paragraphs, each once.
  void write_unwrapped_table_images(nimbel::common::TableObject& table);

  // Header and footer helpers.
  razizov::model::Paragraph& append_band_text_frame(razizov::model::Paragraph& anchor,
                                                    const nimbel::common::PageObject& object,
                                                    const nimbel::common::TextObject& text,
                                                    const common::PageNumSeries* series);
  void write_band_lines(razizov::model::Paragraph& paragraph, const nimbel::common::TextObject& text,
                        bool keep_line_breaks);
  void append_band_line_runs(razizov::model::Paragraph& paragraph, const nimbel::common::TextLine& line,
                             bool drop_break_placeholder);
  razizov::model::RunStyle page_number_field_style(const nimbel::common::TextSpan& span) const;
  // The band's text as flowing paragraphs of the part (docx_maker_band_flow.cpp); the first
  // one, or null with nothing written when some object cannot flow or the rows cannot stand
  // where the source prints them.
  razizov::model::Paragraph* write_band_in_flow(razizov::model::HeaderFooterContent& part,
                                                const nimbel::common::Page& page, bool header);
  void write_band_object_text(razizov::model::Paragraph& paragraph, std::size_t object,
                              const nimbel::common::TextObject& text, bool header);
  std::pair<const common::PageNumSeries*, const common::FooterPageNumCandidate*> find_band_page_number(
      int page_index, int object_index, bool header) const;

  // Image and drawing helpers (docx_maker_images.cpp, docx_maker_drawings.cpp).
  // The image's file as the package stores it (PNG with alpha, else JPEG); none when it has
  // nothing to save or cannot be encoded.
  static std::optional<razizov::model::Image::FileData> encoded_picture(const nimbel::common::ImageObject& image);
  razizov::model::Paragraph* image_paragraph(const nimbel::common::ImageObject& image,
                                             razizov::model::Paragraph* given);
  // The image as a floating one-picture drawing group; true when written or suppressed.
  bool make_picture_drawing_group(const nimbel::common::ImageObject& image, const PictureGroupKind& kind);
  bool is_suppressed_output(std::uint64_t token) const;
  void record_output(const razizov::model::InlineNode& node, std::uint64_t token,
                     SourceOutputContainer container);

  // Page assembly helpers.
  razizov::model::Paragraph& append_spacer_paragraph();
  // A spacer line `height` twips tall just before `paragraph`.
  razizov::model::Paragraph& insert_spacer_paragraph_before(const razizov::model::Paragraph& paragraph, int height);
  razizov::model::SectionBreak& close_section_after_spacer(const nimbel::common::Page& page);
  void begin_page_state(const nimbel::common::Page& page);
  // The page-number format and start that a page's opening section break restarts with.
  struct PageNumberRestart {
    razizov::model::PageNumberFormat format;
    int start = 1;
  };
  std::optional<PageNumberRestart> page_number_restart(int page_index) const;
  bool continues_previous_section(std::size_t page_index) const;
  WrittenBand written_band(std::size_t page_index, bool header) const;
  static std::array<int, 4> band_placement(const nimbel::common::Page& page, bool header);
  // The body holds blocks after its last section break (or no break yet).
  bool section_open_since_break() const;
  // The page's header and footer parts, shared with earlier pages of the same band; an opening
  // break gets them as its references, a page continuing its section inherits them.
  void bind_header_footer(const nimbel::common::Page& page, razizov::model::SectionBreak* opening);
  void make_sections(const nimbel::common::Page& page);
  void make_section(const nimbel::common::Section& section);
  void lead_column_section_with_spacer(std::size_t first_block);
  void make_flow_objects(const std::vector<nimbel::common::PageObject>& objects);
  void make_page_drawings();
  // The current page's drawing record; null when it has none.
  const DocxPageOutputs* current_page_outputs() const;
  // The drawing path groups a page writes (the baseline ones when the maker draws those), and
  // their tokens.
  std::span<const razizov::model::DrawingPathGroupProperties> page_drawing_path_groups(std::size_t page_index) const;
  std::span<const std::uint64_t> page_drawing_path_group_tokens(std::size_t page_index) const;
  // Band drawings (docx_maker_band_drawings.cpp): found for all pages before the first is made.
  bool page_drawings_may_leave_body(std::size_t page_index) const;
  void find_page_band_drawings();
  bool holds_band_drawings(bool header) const;
  void append_band_drawings(razizov::model::Paragraph& anchor, bool header);
  // Whether drawing path group `group` of the current page is written in its header or footer.
  bool is_band_drawing(std::size_t group) const;
  void make_page_break_to_next(const nimbel::common::Page& page);
  razizov::model::SectionType opening_section_type() const;
  void make_fat_member(const nimbel::common::FatObject& fat,
                       const nimbel::common::PageObject& member);
  const nimbel::common::Page* next_page() const;
  void write_final_section();

  // List and table-of-contents helpers.
  razizov::model::Paragraph& write_list_paragraph(const nimbel::common::TextObject& text,
                                                  razizov::model::TextFrame* frame);
  void write_numbered_list_item(const nimbel::common::ListObject& list, std::size_t item,
                                const ListItemNumber& numbered, const ListItemNumbering& numbering,
                                nimbel::common::TextObject& text, razizov::model::TextFrame* frame);
  void write_catalogue_entries(const nimbel::common::CatalogueObject& catalogue,
                               razizov::model::TableOfContentSDT* control, razizov::model::TextFrame* frame);
  void fill_catalogue_entry(razizov::model::MenuParagraph& paragraph,
                            const nimbel::common::CatalogueObject::CatalogueBody& entry);
  void write_catalogue_title(razizov::model::MenuParagraph& paragraph,
                             const nimbel::common::CatalogueObject::CatalogueBody& entry);
  // A one-line title whose section number is set apart from its words: number, tab to where the
  // words start, words. False, writing nothing, for any other entry.
  bool append_catalogue_numbered_title(razizov::model::MenuParagraph& paragraph,
                                       const nimbel::common::CatalogueObject::CatalogueBody& entry);
  // Writes chars [from, to) of the line's spans as ordered title runs.
  void append_catalogue_title_slice(razizov::model::MenuParagraph& paragraph, const nimbel::common::TextLine& line,
                                    std::size_t from, std::size_t to);
  // A title over several lines: each line's spans in order, a wrapped line closed by a space.
  void write_wrapped_catalogue_title(razizov::model::MenuParagraph& paragraph,
                                     const nimbel::common::CatalogueObject::CatalogueBody& entry);

  int current_page_index_ = 0;
  int next_bookmark_id_ = 0;
  std::set<std::string> written_bookmarks_;
  int current_page_number_ = 0;
  float current_page_height_ = 0.0f;
  std::string language_;
  // Filled as runs are styled; holds nothing a reader of the maker sees.
  mutable DocxFamilyNames family_names_;
  float margin_left_ = 0.0f;
  float margin_top_ = 0.0f;
  float margin_right_ = 0.0f;
  float margin_bottom_ = 0.0f;

  // Emission context of the page being built.
  const nimbel::common::PageObject* last_non_image_fat_member_ = nullptr;
  razizov::model::Paragraph* current_paragraph_ = nullptr;
  razizov::model::Paragraph* page_anchor_paragraph_ = nullptr;
  razizov::model::Paragraph* last_top_bottom_image_paragraph_ = nullptr;
  razizov::model::Paragraph* header_anchor_paragraph_ = nullptr;
  razizov::model::Paragraph* footer_anchor_paragraph_ = nullptr;
  razizov::model::TextFrame* single_column_fat_frame_ = nullptr;
  bool check_box_struck_ = false;

  // Declared before the headers and footers, so it is destroyed after them.
  razizov::model::Doc doc_;
  razizov::model::HeaderFooterPair current_header_footer_{nullptr, nullptr};
  std::vector<nimbel::common::Point> current_bookmark_points_;
  std::vector<nimbel::common::Page> pages_;

  // Per-page drawing inputs, borrowed from the caller.
  std::span<const DocxPageOutputs> page_outputs_;
  std::vector<BandDrawings> band_drawings_;  // by page index
  bool baseline_drawings_ = false;
  SuppressionCallback suppression_callback_;
  std::vector<WordBodyEmissionContract> contracts_;
  std::function<bool()> cancel_question_;

  // Emission bookkeeping, keyed by node address.
  std::unordered_map<const razizov::model::InlineNode*, std::uint64_t> output_tokens_;
  std::unordered_map<const razizov::model::InlineNode*, SourceOutputContainer> output_containers_;
  std::unordered_map<const razizov::model::Table*, SourceOutputRect> table_rects_;
  bool contract_failure_ = false;

  std::unordered_map<std::string, int> bookmark_outline_levels_;
  std::unordered_map<int, ExportChainNumberingState> export_chain_numbering_states_;
  std::set<int> settled_toc_levels_;  // levels whose table-of-contents style is settled
  std::vector<common::PageNumSeries> page_number_series_;
  std::unordered_map<int, const common::FooterPageNumCandidate*> page_number_restarts_;  // by page index
  int current_header_object_index_ = -1;
  int current_footer_object_index_ = -1;
  HeaderFooterSharing<razizov::model::Header> header_sharing_;
  HeaderFooterSharing<razizov::model::Footer> footer_sharing_;
  std::vector<std::unique_ptr<razizov::model::Header>> headers_;
  std::vector<std::unique_ptr<razizov::model::Footer>> footers_;
};

}  // namespace morvent::conversion::docx
