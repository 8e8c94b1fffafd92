#pragma once

// The text-geometry vocabulary shared by span merging, paragraph layout and the writers.
// VELAlgorithm gathers the static tests of the files below under one name
// (VELAlgorithm::is_same_line, VELAlgorithm::parse_page_ranges, ...); the free functions of
// those files live in morvent::utils. New code calls the owning class
// (LineGeometry::is_same_line) and includes its header only.

#include "analysis/geometry/hanging_indent.h"
#include "analysis/geometry/overprint.h"
#include "analysis/geometry/quarter_turn.h"
#include "analysis/geometry/segment_tests.h"
#include "analysis/geometry/visible_glyphs.h"
#include "analysis/merging/aligned_row_merge.h"
#include "analysis/merging/inline_row_merge.h"
#include "analysis/merging/natural_wrap.h"
#include "analysis/merging/text_flow_merge.h"
#include "analysis/merging/vertical_text_merge.h"
#include "analysis/merging/visual_line.h"
#include "analysis/page/document_language.h"
#include "analysis/page_layout/header_footer_occlusion.h"
#include "pdf/paths/page_backdrop.h"
#include "analysis/utils/color_similarity.h"
#include "analysis/utils/file_naming.h"
#include "analysis/utils/number_text.h"
#include "analysis/utils/ocr_language.h"
#include "analysis/utils/page_ranges.h"
#include "model/line_geometry.h"
#include "model/text_orientation.h"
#include "utils/color_text.h"

namespace morvent::utils {

class VELAlgorithm : public LineGeometry,
                     public OverprintTests,
                     public VisibleGlyphs,
                     public TextOrientation,
                     public QuarterTurn,
                     public OcrLanguage,
                     public NumberText,
                     public ColorText,
                     public PageRanges,
                     public FileNaming,
                     public ColorSimilarity,
                     public SegmentTests,
                     public HangingIndent,
                     public NaturalWrap,
                     public VisualLine,
                     public TextFlowMerge,
                     public VerticalTextMerge,
                     public InlineRowMerge,
                     public AlignedRowMerge,
                     public DocumentLanguage,
                     public PageBackdropTests,
                     public HeaderFooterOcclusion {
 public:
  VELAlgorithm() = delete;
};

}  // namespace morvent::utils
