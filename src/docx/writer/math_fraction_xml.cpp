/*
 * Builds a fraction from the outside in, moving the insertion point into m:e when a delimiter pair
 * encloses it, and writes numerator and denominator through one helper with the same run style.
 */
#include "docx/writer/math_fraction_xml.h"

#include <string>

#include "docx/writer/run_properties_xml.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

namespace {

void append_math_argument(pugi::xml_node parent, const char* element, const std::string& text,
                          const model::RunStyle& style) {
  pugi::xml_node run = parent.append_child(element).append_child("m:r");
  set_attr(run.append_child("m:rPr").append_child("m:sty"), "m:val", style.italic ? "i" : "p");
  // Math and Word run properties sit side by side in the math run, and the schema wants both ahead
  // of m:t.
  append_run_style_rPr(run.append_child("w:rPr"), style);
  pugi::xml_node t = run.append_child("m:t");
  set_attr(t, "xml:space", "preserve");
  set_text(t, text);
}

}  // namespace

void append_math_fraction_inline(pugi::xml_node parent, const model::MathFraction& fraction) {
  pugi::xml_node math = parent.append_child("m:oMath");
  pugi::xml_node holder = math;
  // A lone delimiter is dropped: with "(" and no closing one the fraction is written bare.
  if (!fraction.openDelimiter.empty() && !fraction.closeDelimiter.empty()) {
    pugi::xml_node delimiter = math.append_child("m:d");
    pugi::xml_node dPr = delimiter.append_child("m:dPr");
    set_attr(dPr.append_child("m:begChr"), "m:val", fraction.openDelimiter);
    set_attr(dPr.append_child("m:endChr"), "m:val", fraction.closeDelimiter);
    holder = delimiter.append_child("m:e");
  }
  pugi::xml_node f = holder.append_child("m:f");
  set_attr(f.append_child("m:fPr").append_child("m:type"), "m:val", "bar");
  append_math_argument(f, "m:num", fraction.numerator, fraction.style);
  append_math_argument(f, "m:den", fraction.denominator, fraction.style);
}

}  // namespace razizov::serialize::detail
