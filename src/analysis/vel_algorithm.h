#pragma once

// The text-geometry vocabulary shared by span merging, paragraph layout and the writers.
// VELAlgorithm gathers the static tests of the files below under one name
// (VELAlgorithm::is_same_line, VELAlgorithm::parse_page_ranges, ...); the free functions of
// those files live in morvent::utils.

#include "ai/ocr_axis_geometry.h"
#include "ai/ocr_spans.h"
#include "analysis/geometry/hanging_indent.h"
#include "analysis/geometry/inline_script.h"
#include "analysis/geometry/layout_chars.h"
#include "analysis/geometry/line_geometry.h"
#include "analysis/geometry/object_flow.h"
#include "analysis/geometry/overprint.h"
#include "analysis/geometry/quarter_turn.h"
#include "analysis/geometry/rotated_projection.h"
#include "analysis/geometry/segment_tests.h"
#include "analysis/geometry/span_baseline.h"
#include "analysis/geometry/span_measures.h"
#include "analysis/geometry/span_merge_tests.h"
#include "analysis/geometry/text_orientation.h"
#include "analysis/geometry/visible_glyphs.h"
#include "analysis/geometry/visual_rows.h"
#include "analysis/lines/line_cleanup.h"
#include "analysis/lines/object_dedupe.h"
#include "analysis/lines/object_lines.h"
#include "analysis/lines/page_object_order.h"
#include "analysis/lines/span_lines.h"
#include "analysis/merging/aligned_row_merge.h"
#include "analysis/merging/inline_row_merge.h"
#include "analysis/merging/natural_wrap.h"
#include "analysis/merging/text_flow_merge.h"
#include "analysis/merging/vertical_text_merge.h"
#include "analysis/merging/visual_line.h"
#include "analysis/page/document_language.h"
#include "analysis/page/header_footer_occlusion.h"
#include "analysis/page/catalogue_inline_image.h"
#include "analysis/page/catalogue_page_merge.h"
#include "analysis/page/figure_placement.h"
#include "analysis/page/inline_figures.h"
#include "analysis/page/inline_image_span.h"
#include "analysis/page/page_backdrop.h"
#include "analysis/page/plain_page_fallback.h"
#include "analysis/page/punctuation_hanging.h"
#include "analysis/page/single_line_objects.h"
#include "analysis/page/text_edge_alignment.h"
#include "analysis/page/text_paint_order.h"
#include "analysis/rows/intrusion_split.h"
#include "analysis/spans/near_white_text.h"
#include "analysis/spans/ocr_margin_split.h"
#include "analysis/spans/ocr_span_duplicates.h"
#include "analysis/spans/overlapping_span_merge.h"
#include "analysis/spans/path_bullet_markers.h"
#include "analysis/spans/rule_decorations.h"
#include "analysis/spans/shape_text_style.h"
#include "analysis/spans/stray_symbol_spans.h"
#include "analysis/spans/symbol_span_pass.h"
#include "analysis/spans/text_backdrop.h"
#include "analysis/tables/lattice_cell_rects.h"
#include "analysis/tables/ruled_table_classifier.h"
#include "analysis/tables/stream_table_word_rects.h"
#include "analysis/tables/table_cell_check.h"
#include "analysis/tables/table_filling.h"
#include "analysis/tables/table_route.h"
#include "analysis/utils/color_similarity.h"
#include "analysis/utils/file_naming.h"
#include "analysis/utils/number_text.h"
#include "analysis/utils/ocr_language.h"
#include "analysis/utils/page_ranges.h"
#include "analysis/utils/thai_marks.h"
#include "docx/maker/catalogue_title_parts.h"
#include "docx/maker/list_numbering_styles.h"
#include "utils/color_text.h"
#include "utils/disjoint_set.h"
#include "utils/font_weight_names.h"
#include "utils/ocr_image_enhance.h"
#include "utils/page_scale.h"
#include "utils/text_chars.h"
#include "writers/presentation/html_css.h"
#include "writers/presentation/html_safe_text.h"
#include "writers/spreadsheet/csv_text.h"
#include "writers/spreadsheet/xlsx_visual_backgrounds.h"
#include "writers/spreadsheet/xlsx_visual_boundaries.h"
#include "writers/spreadsheet/xlsx_visual_columns.h"
#include "writers/spreadsheet/xlsx_visual_markers.h"
#include "writers/spreadsheet/xlsx_visual_rows.h"
#include "writers/spreadsheet/xlsx_visual_table_grid.h"
#include "writers/spreadsheet/xlsx_visual_text_blocks.h"
#include "writers/spreadsheet/xlsx_visual_text_height.h"

namespace morvent::utils {

class VELAlgorithm : public LineGeometry,
                     public SpanMergeTests,
                     public OverprintTests,
                     public VisibleGlyphs,
                     public TextOrientation,
                     public QuarterTurn,
                     public PageScale,
                     public OcrLanguage,
                     public NumberText,
                     public ColorText,
                     public PageRanges,
                     public FileNaming,
                     public TextChars,
                     public FontWeightNames,
                     public ColorSimilarity,
                     public SegmentTests,
                     public HangingIndent,
                     public ObjectLines,
                     public SpanLines,
                     public LineCleanup,
                     public ObjectDedupe,
                     public PageObjectOrder,
                     public OcrImageEnhance,
                     public IntrusionSplit,
                     public ShapeTextStyle,
                     public RuleDecorations,
                     public PathBulletMarkers,
                     public OverlappingSpanMerge,
                     public NearWhiteText,
                     public TextBackdrop,
                     public StraySymbolSpans,
                     public SymbolSpanPass,
                     public NaturalWrap,
                     public VisualLine,
                     public TextFlowMerge,
                     public VerticalTextMerge,
                     public InlineRowMerge,
                     public AlignedRowMerge,
                     public DocumentLanguage,
                     public PageBackdropTests,
                     public HeaderFooterOcclusion,
                     public DocxListNumbering,
                     public CatalogueTitleParts,
                     public PunctuationHanging,
                     public SingleLineObjects,
                     public TextEdgeAlignment,
                     public InlineImageSpan,
                     public CatalogueInlineImage,
                     public InlineFigures,
                     public FigurePlacement,
                     public TextPaintOrder,
                     public CataloguePageMerge,
                     public PlainPageFallback,
                     public OcrAxisGeometry,
                     public OcrSpans,
                     public OcrMarginSplit,
                     public OcrSpanDuplicates,
                     public RuledTableClassifier,
                     public TableCellCheck,
                     public StreamTableWordRects,
                     public LatticeCellRects,
                     public TableRoute,
                     public TableFilling,
                     public veltxt::CsvText,
                     public conversion::xlsx::VisualBackgrounds,
                     public conversion::xlsx::VisualBoundaries,
                     public conversion::xlsx::VisualColumns,
                     public conversion::xlsx::VisualRows,
                     public conversion::xlsx::VisualTextBlocks,
                     public conversion::xlsx::VisualTableGrids,
                     public conversion::xlsx::VisualTextMarkers,
                     public conversion::xlsx::VisualTextHeights,
                     public velhtml::HtmlCss,
                     public velhtml::HtmlSafeText {
 public:
  using DisjointSet = utils::DisjointSet;

  VELAlgorithm() = delete;
};

}  // namespace morvent::utils
