#pragma once

#include "pdf/engine/pdfium_types.h"
#include "pdf/source/pdf_source_object_record.h"

#include <cstdint>

namespace morvent::base {

// What the page object index records of one engine object, read through the engine's public
// interface. The caller holds the engine lock.
//
// The interface reports neither blend mode, soft mask, transparency group attributes, text
// clips, overprint, content-stream numbers, resource names nor object numbers. In their place:
// transparency the engine reports but the fill and stroke alphas do not explain marks a soft
// mask (a form: a transparency group, not known to be isolated); a painting fill or stroke
// without an RGB colour marks pattern paint; content_stream is -1, resource_name empty and
// form_stream_object_number 0 for every object; the content hash covers the facts the
// interface does give, all read from the parsed file, so two loads of one file agree.

PdfSourceObjectType source_object_type(int engine_type);

// The object's own matrix (a form object's form matrix); identity when the engine has none.
PdfSourceMatrix source_object_matrix(engine::FPDF_PAGEOBJECT object);

struct SourceObjectFacts {
  // The object's rectangle (holder space) mapped by the holder-to-display matrix, cut by its
  // clip box; all zero when either is empty.
  PdfSourceObjectBBox bbox;
  std::uint32_t flags = 0;
  PdfSourceObjectFingerprint fingerprint;
};

// `has_characters` tells whether a text object painted any character of the text page.
SourceObjectFacts read_source_object_facts(engine::FPDF_PAGEOBJECT object,
                                           const PdfSourceMatrix& to_display, bool has_characters);

PdfSourceObjectFingerprint make_source_object_fingerprint(engine::FPDF_PAGEOBJECT object);

}  // namespace morvent::base
