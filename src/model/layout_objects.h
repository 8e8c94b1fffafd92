#pragma once

// Every layout-object record of the page model.
#include "model/annotation_shapes.h"
#include "model/catalogue_object.h"
#include "model/image_object.h"
#include "model/list_object.h"
#include "model/object.h"
#include "model/page_object.h"
#include "model/table_object.h"
#include "model/text_object.h"
