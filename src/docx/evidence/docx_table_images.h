#pragma once

#include <cstddef>
#include <optional>

#include "model/table_object.h"

// Which images of a table the Word table builder writes from inside a cell and which it
// writes beside the table. Pure, so that the output manifest can predict the builder.
namespace morvent::conversion::docx {

bool should_emit_docx_table_image_in_cell(const nimbel::common::TableObject& table,
                                          const nimbel::common::ImageObject& image, std::size_t cell);
bool docx_table_image_needs_residual_emission(const nimbel::common::TableObject& table,
                                              const nimbel::common::ImageObject& image);
// Whether `rect` meets the rectangle of any text object of any cell (tolerance 0).
bool docx_table_rect_touches_cell_text(const nimbel::common::TableObject& table, const nimbel::common::Rect& rect);
nimbel::common::ImageWrapType decide_residual_table_image_wrap(const nimbel::common::TableObject& table,
                                                               const nimbel::common::ImageObject& image);
// How an image of a table written as paragraphs is placed: in front of the text when it belongs
// to a cell, as a residual image otherwise; none for an image the table never writes.
std::optional<nimbel::common::ImageWrapType> docx_unwrapped_table_image_wrap(const nimbel::common::TableObject& table,
                                                                             const nimbel::common::ImageObject& image);

}  // namespace morvent::conversion::docx
