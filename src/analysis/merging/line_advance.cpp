#include "analysis/merging/line_advance.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "analysis/geometry/span_baseline.h"
#include "model/span_measures.h"

namespace morvent::utils {

bool text_line_baseline(const nimbel::common::TextLine& line, float* y) {
  bool baseline = false;
  return get_spans_axis_y(line.spans, line.rect, y, &baseline) && baseline;
}

float text_line_advance(const nimbel::common::TextLine& above,
                        const nimbel::common::TextLine& below) {
  float y_above = 0.0f;
  float y_below = 0.0f;
  if (text_line_baseline(above, &y_above) && text_line_baseline(below, &y_below)) return y_below - y_above;
  return below.rect.top - above.rect.top;
}

float median_line_advance(const nimbel::common::TextObject& text) {
  std::vector<float> tops;
  std::vector<float> baselines;
  for (const nimbel::common::TextLine& line : text.lines) {
    if (!line.rect.valid()) continue;
    tops.push_back(line.rect.top);
    if (float y = 0.0f; text_line_baseline(line, &y)) baselines.push_back(y);
  }
  if (tops.size() < 2) return 0.0f;
  std::vector<float> positions =
      baselines.size() == tops.size() ? std::move(baselines) : std::move(tops);
  std::sort(positions.begin(), positions.end());
  std::vector<float> steps;
  for (std::size_t i = 1; i < positions.size(); ++i) {
    if (const float step = positions[i] - positions[i - 1]; step > 0.0f) steps.push_back(step);
  }
  return median_value(std::move(steps));
}

}  // namespace morvent::utils
