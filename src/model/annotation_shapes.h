#pragma once

#include <cstdint>
#include <string>

#include "model/enums.h"
#include "model/geometry.h"

// Shapes and links derived from a page's annotations (also built from ruling lines).
namespace nimbel::common {

// A highlighted box.
struct Fill {
  Rect rect;
  ShapeType type = ShapeType::kHighlight;
  Color color;
};

// An underline, strike-out, squiggly, line or square box, or a ruling line.
struct Stroke {
  Rect rect;
  ShapeType type = ShapeType::kUnderline;
  Color color;
  float thickness = 0.0f;
  Point start;
  Point end;
  bool doubled = false;  // two stacked rules of one extent: a double underline or strike-out
};

// A link area: a URI link when uri is not empty, else an internal link to target_page.
struct Hyperlink {
  Rect rect;
  ShapeType type = ShapeType::kLink;
  Color color;
  Point target_point;
  int32_t target_page = -1;
  std::string uri;
};

}  // namespace nimbel::common
