#pragma once

#include "pdf/paths/line_segment_lists.h"
#include "pdf/paths/line_segment_merge.h"
#include "pdf/paths/line_segment_queries.h"
#include "pdf/paths/page_paths.h"
#include "pdf/paths/path_groups.h"

namespace morvent::base {

// The page's paths and the line-segment operations under one name: page extraction, per-rule
// queries, list filters and sorts, the duplicate merge and the table regrouping of path groups.
class PDFPath : public PagePaths,
                public LineSegmentQueries,
                public LineSegmentLists,
                public LineSegmentMerge,
                public PathGroupReorganization {};

}  // namespace morvent::base
