#pragma once

// The whole page model: geometry, enumerations, name tables, text, layout objects, paths,
// pages and documents.
#include "model/annotation_shapes.h"
#include "model/enums.h"
#include "model/geometry.h"
#include "model/layout_objects.h"
#include "model/name_tables.h"
#include "model/outline.h"
#include "model/page.h"
#include "model/path_records.h"
#include "model/text_model.h"
