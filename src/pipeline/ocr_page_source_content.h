// What of a page's own content stays beside the text that OCR read from it: the pictures and
// vector paths that are not the recognised text's own ink.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "model/path_records.h"
#include "model/text_model.h"

namespace morvent::common {

// The pictures to keep beside the recognised spans, of `boxes` in paint order, picture i
// existing only when it paints; the indexes of those kept, ascending. A picture in which no
// span has its centre stays. One that holds spans is the text's own raster and goes, unless it
// lies behind: most of the spans it holds also lie in smaller pictures painted after it (a
// photograph under text pictures), and then it stays too. Whether a picture paints is asked at
// most once per picture, and only where the answer can change the choice, so a text raster is
// not drawn unless a picture behind it needs to know it exists: `paints(i)` asks it of a
// picture that is kept when it paints, `shows_ink(i)` of a text raster, which is never kept.
std::vector<std::size_t> pictures_beside_ocr_text(
    const std::vector<nimbel::common::Rect>& boxes, const std::function<bool(std::size_t)>& paints,
    const std::function<bool(std::size_t)>& shows_ink,
    const std::vector<nimbel::common::TextSpan>& spans,
    const std::vector<nimbel::common::TextSpan>& rotated_spans);

// Drops from `paths` each path that is glyph ink of a recognised span: its box's centre in the
// span's box and its shorter side no longer than the span's line height. Fills and rules behind
// or beside the text (a band under a title, a barcode) stay.
void drop_paths_of_ocr_text(std::vector<nimbel::common::PathObject>& paths,
                            const std::vector<nimbel::common::TextSpan>& spans,
                            const std::vector<nimbel::common::TextSpan>& rotated_spans);

}  // namespace morvent::common
