#pragma once

#include <string>
#include <unordered_set>

#include "font/font_info.h"
#include "model/enums.h"
#include "model/text_model.h"

namespace font {
class FontManager;
}  // namespace font

// The three faces a span is fitted with: the catalogue face that measures it as Word lays it
// out, the face its width samples are measured with, and its source PDF font record. Every
// lookup gives a record (an empty one, without metrics, when nothing is known).
namespace morvent::common {

class DocxSpanFaces {
 public:
  DocxSpanFaces(nimbel::common::ConvertType type, const font::FontManager* fonts) : type_(type), fonts_(fonts) {}
  virtual ~DocxSpanFaces() = default;

  // The plan's bound face, else the document's face of the family, else of the normalised
  // family; for DOCX with the renderer metrics of the span's characters loaded.
  virtual const nimbel::common::FontInfo& span_face_for_fitting(const nimbel::common::TextSpan& span) const;
  // As for fitting, but the family's face counts only when it differs from the normalised
  // family and has per-code-point metrics.
  virtual const nimbel::common::FontInfo& span_face_for_sampling(const nimbel::common::TextSpan& span) const;
  // The source font record of the span's source font identity, else of its normalised family.
  virtual const nimbel::common::FontInfo& span_source_font(const nimbel::common::TextSpan& span) const;

  bool is_docx() const { return type_ == nimbel::common::ConvertType::kDocx; }

 protected:
  // The span's face for sampling or for fitting; a bound span's face is the same for both.
  const nimbel::common::FontInfo& lookup(const nimbel::common::TextSpan& span, bool sampling) const;
  // `face`, for DOCX with the renderer metrics of the span's characters loaded.
  const nimbel::common::FontInfo& loaded(const nimbel::common::FontInfo& face,
                                         const nimbel::common::TextSpan& span) const;

 private:

  nimbel::common::ConvertType type_;
  const font::FontManager* fonts_;
};

// The faces of one paragraph's runs while its lines are fitted. A DOCX run bound to a face finds
// it by its plan's face id, the face of the last id kept; the renderer metrics of its characters
// at its size are loaded unless an earlier run with the same face, size and characters loaded
// them, for fitting and for sampling alike (a bound run's face does not depend on the purpose):
// loading them again changes nothing (a face's metrics only grow). Relies on the catalogue not
// changing while the paragraph is fitted (the kept faces point into it). Every other run is
// looked up. One paragraph, one thread.
class ParagraphSpanFaces final : public DocxSpanFaces {
 public:
  using DocxSpanFaces::DocxSpanFaces;

  const nimbel::common::FontInfo& span_face_for_fitting(const nimbel::common::TextSpan& span) const override;
  const nimbel::common::FontInfo& span_face_for_sampling(const nimbel::common::TextSpan& span) const override;

 private:
  const nimbel::common::FontInfo& bound_face(const nimbel::common::TextSpan& span) const;
  // The catalogue face of a plan's face id; null when there is none.
  const nimbel::common::FontInfo* plan_face(const std::string& physical_id) const;

  mutable std::string last_id_;
  mutable const nimbel::common::FontInfo* last_face_ = nullptr;
  // By face, size and code points: the runs whose renderer metrics are loaded.
  mutable std::unordered_set<std::string> loaded_;
  mutable std::string key_;
};

// A face has metrics when its per-code-point metrics table is not empty.
inline bool has_metrics(const nimbel::common::FontInfo& face) { return !face.char_metrics.empty(); }

}  // namespace morvent::common
