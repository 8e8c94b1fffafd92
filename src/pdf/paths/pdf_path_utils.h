#pragma once

#include "pdf/paths/advanced_paths.h"
#include "pdf/paths/dotted_lines.h"
#include "pdf/paths/line_segment_queries.h"
#include "pdf/paths/path_clipping.h"
#include "pdf/paths/path_classification.h"
#include "pdf/paths/path_groups.h"
#include "pdf/paths/path_object_reader.h"
#include "pdf/paths/path_object_walk.h"
#include "pdf/paths/path_provenance.h"
#include "pdf/paths/path_transforms.h"

namespace morvent::base {

// The path utilities under one name: the page-object walk, path and clip reading, clipping,
// advanced-path test, continuous-line queries, classification and decomposition, dotted lines,
// provenance, grouping and point transforms.
class PDFPathUtils : public PathObjectWalk,
                     public PathObjectReader,
                     public PathClipping,
                     public AdvancedPathTest,
                     public ContinuousLineQueries,
                     public PathClassification,
                     public DottedLineComposition,
                     public PathProvenance,
                     public PathGrouping,
                     public PathTransforms {};

}  // namespace morvent::base
