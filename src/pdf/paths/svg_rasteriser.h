#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_STROKER_H

#include <memory>
#include <opencv2/core.hpp>

#include "pdf/paths/svg_path_reader.h"

// Anti-aliased drawing of read SVG shapes with FreeType's outline renderer and stroker.
namespace morvent::base {

// Largest canvas side: the renderer's spans carry 16-bit signed x coordinates.
inline constexpr int kMaxSvgCanvasSide = 32767;

struct FtStrokerCloser {
  void operator()(FT_Stroker stroker) const { FT_Stroker_Done(stroker); }
};

class SvgRasteriser {
 public:
  // Takes the calling thread's FreeType library and a stroker of it.
  SvgRasteriser();

  // False when FreeType or its stroker could not be had; draw then does nothing.
  bool ready() const { return library_ != nullptr && stroker_ != nullptr; }

  // Draws every shape in order, its fill and then its stroke, source-over onto `canvas`
  // (8-bit B, G, R, A with straight alpha), one SVG unit per pixel. False, drawing nothing,
  // when not ready, the canvas is not such a matrix or a side exceeds kMaxSvgCanvasSide.
  bool draw(const SvgDocument& document, cv::Mat& canvas) const;

 private:
  FT_Library library_ = nullptr;
  std::unique_ptr<FT_StrokerRec_, FtStrokerCloser> stroker_;
};

}  // namespace morvent::base
