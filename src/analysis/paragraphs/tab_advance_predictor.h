#pragma once

#include <functional>

#include "model/text_model.h"

namespace morvent::core {

// Handed in by the DOCX line fitting: how far the Word target advances the pen over a span.
struct DocxTabAdvancePredictor {
  // Points; used only when finite and not negative. May be empty.
  std::function<float(const nimbel::common::TextSpan&)> advance;
};

}  // namespace morvent::core
