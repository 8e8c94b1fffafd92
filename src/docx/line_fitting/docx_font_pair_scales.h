#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "docx/line_fitting/docx_span_faces.h"
#include "font/renderer_profiles.h"
#include "model/code_point_classes.h"
#include "model/text_model.h"

// Width samples and horizontal scales per font pair: over the document (the converter's shared
// map) and over one paragraph (the scales the span fitting applies).
namespace morvent::common {

using FontPairScales = std::unordered_map<std::string, int32_t>;  // horizontal scale percent

// Source-to-Word width ratios of one font pair.
struct DocxFontPairScaleSamples {
  std::vector<double> ratios;
  nimbel::common::Style style;  // of the first sample's measured run
  bool has_style = false;
};
using FontPairSamples = std::unordered_map<std::string, DocxFontPairScaleSamples>;

// One measured sample: the pair's key, source width / Word width, and the measured run's style.
struct FontPairWidthSample {
  std::string key;
  double ratio = 0.0;
  nimbel::common::Style style;
};

// The sample of a span without tab that is flow-metric eligible: its nominal non-space source
// width against its Word width without spaces; none when the face has no metrics or a width
// is not positive and finite.
std::optional<FontPairWidthSample> measure_font_pair_width_sample(const nimbel::common::TextSpan& span,
                                                                  ::utils::Script line_script,
                                                                  const DocxSpanFaces& faces);
// Adds the sample to its key's ratios.
void add_font_pair_width_sample(FontPairSamples& samples, FontPairWidthSample sample);
// The scale of each key whose ratios have a positive finite median: round(median x 100) in
// 1..600.
void derive_font_pair_scales(const FontPairSamples& samples, FontPairScales& scales);

// The scales of one paragraph's font pairs: the document's scale of a pair, else the median of
// the paragraph's own samples, else a design sample of the span's own letters, each kept for
// the rest of the paragraph once found.
class DocxParagraphFontPairScales {
 public:
  // `shared` (may be null) is read only when the paragraph uses the document's samples.
  DocxParagraphFontPairScales(const DocxSpanFaces& faces, const FontPairScales* shared, bool uses_shared)
      : faces_(faces), shared_(uses_shared ? shared : nullptr) {}

  // Samples the paragraph's spans (call only when it uses the document's samples).
  void sample(const std::vector<nimbel::common::TextLine>& lines);
  // The width the span's scale is fitted to: its pair's scale applied to its Word width
  // without trailing whitespace; none when that width is not usable.
  std::optional<float> scale_width(const nimbel::common::TextSpan& span, const nimbel::common::FontInfo& source,
                                   const nimbel::common::FontInfo& face, font::FontRendererProfile profile,
                                   ::utils::Script line);

  const FontPairScales& scales() const { return scales_; }

 private:
  int32_t design_sample_scale(const nimbel::common::TextSpan& measure, const nimbel::common::FontInfo& source,
                              const nimbel::common::FontInfo& face, font::FontRendererProfile profile,
                              ::utils::Script script, int32_t scale) const;

  const DocxSpanFaces& faces_;
  const FontPairScales* shared_;
  FontPairScales scales_;
};

}  // namespace morvent::common
