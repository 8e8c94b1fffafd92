#pragma once

#include "model/page.h"

// An image standing alone in its band is written anchored to the page unless it wraps inline
// or top and bottom; at the end of a column's flow it needs nothing from the flow, yet the flow
// would reach it with spacer lines that a word processor setting the text a little taller
// pushes onto a page of their own.
namespace morvent::core {

// Takes out of the flow (anchors) the images that end the flow of a column of the page's last
// section and are written anchored to the page.
void anchor_docx_trailing_flow_images(nimbel::common::Page& page);

}  // namespace morvent::core
