/*
 * Lays invisible text over the pages of an output PDF. write_text_layers first scans the runs of
 * all pages, loads at most two fonts through load_font (one for runs in the standard encoding, one
 * for the rest), and then adds the runs page by page. The scan has to come first because the
 * fallback font is subset to the characters of the whole document.
 */
#include "writers/pdf/mrv_pdf_generator.h"

#include <algorithm>

#include "font/sfnt/standard_font_names.h"
#include "utils/font_subset_utils.h"
#include "model/utf8.h"
#include "model/vel_logger.h"
#include "pdf/writing/output_pdf_document.h"

namespace nimbel::generator::pdf {
namespace {

using morvent::base::InvisibleTextRun;
using morvent::base::OutputPdfDocument;
using morvent::conversion::TextLayerRun;

// The requests made of the mapper: a standard font, and a family no standard font stands for,
// which the mapper answers with the embedded fallback font.
constexpr const char* kStandardRequest = "Helvetica";
constexpr const char* kFallbackRequest = "SimSun";
constexpr int kRegularWeight = 400;

// The code points of the runs that the standard encoding does not hold, sorted and unique.
std::vector<std::uint32_t> fallback_code_points(const std::vector<std::vector<TextLayerRun>>& pages) {
  std::vector<std::uint32_t> code_points;
  for (const auto& runs : pages) {
    for (const TextLayerRun& run : runs) {
      if (run.standard_encoding) continue;
      // Blanks inside a fallback run are gathered too, since the whole run is set in that font.
      std::size_t pos = 0;
      while (pos < run.text.size()) code_points.push_back(morvent::utils::utf8::decode_next(run.text, &pos));
    }
  }
  std::sort(code_points.begin(), code_points.end());
  // std::unique drops only equal neighbours, hence the sort before it.
  code_points.erase(std::unique(code_points.begin(), code_points.end()), code_points.end());
  return code_points;
}

bool any_standard_run(const std::vector<std::vector<TextLayerRun>>& pages) {
  return std::any_of(pages.begin(), pages.end(), [](const std::vector<TextLayerRun>& runs) {
    return std::any_of(runs.begin(), runs.end(), [](const TextLayerRun& run) { return run.standard_encoding; });
  });
}

}  // namespace

MRVPDFGenerator::MRVPDFGenerator() : mapper_(nullptr) {}

int MRVPDFGenerator::load_font(OutputPdfDocument& document, const char* name,
                               const std::vector<std::uint32_t>& code_points) {
  const std::vector<std::uint8_t> answer = mapper_.FindSubset(name, kRegularWeight, false);
  // An answer of one byte is an index into the standard font names; a longer one is a font
  // program. The size is tested first, so front() is not called on an empty answer.
  if (answer.size() == 1 && answer.front() < font::kBase14FontNames.size()) {
    return document.add_standard_font(std::string(font::kBase14FontNames[answer.front()]));
  }
  std::vector<std::uint8_t> subset;
  if (!morvent::utils::FontSubsetUtils::subset_truetype_font(answer, code_points, true, &subset)) {
    // A failed subset costs file size, not the text: the whole program goes in instead.
    morvent::log_format(morvent::kLogWarning, "Text layer font not subset; embedded whole. request={}", name);
    return document.add_truetype_font(answer);
  }
  return document.add_truetype_font(subset);
}

int MRVPDFGenerator::write_text_layers(OutputPdfDocument& document, const std::vector<std::vector<TextLayerRun>>& pages) {
  const std::vector<std::uint32_t> fallback_points = fallback_code_points(pages);
  // -1 stands for a font not loaded because no run calls for it: runs that are all in the standard
  // encoding bring in no fallback font.
  const int standard = any_standard_run(pages) ? load_font(document, kStandardRequest, {}) : -1;
  const int fallback = fallback_points.empty() ? -1 : load_font(document, kFallbackRequest, fallback_points);
  int placed = 0;
  std::size_t total = 0;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    std::vector<InvisibleTextRun> runs;
    runs.reserve(pages[page].size());
    for (const TextLayerRun& run : pages[page]) {
      runs.push_back({run.text, run.left, run.right, run.baseline, run.font_size,
                      run.standard_encoding ? standard : fallback});
    }
    total += runs.size();
    // The position in `pages` is the page index in the output, so a page without text still needs
    // its empty entry, or later text would land a page early.
    placed += document.add_invisible_text(static_cast<int>(page), runs);
  }
  // Runs left out do not fail the call: with 8 of 10 placed the log says "2 of 10" and the caller
  // gets 8.
  if (static_cast<std::size_t>(placed) < total) {
    morvent::log_format(morvent::kLogWarning, "Text layer runs left out: {} of {}", total - static_cast<std::size_t>(placed),
                        total);
  }
  return placed;
}

}  // namespace nimbel::generator::pdf
