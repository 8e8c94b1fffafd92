/*
 * Writes a page number or page count as a complex field, the form in which fldChar marks split
 * instruction from result. Both entry points build the instruction and the shown text, then pass
 * them to one routine that appends the runs in order.
 */
#include "docx/writer/field_xml.h"

#include <string>

#include "docx/writer/run_properties_xml.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

namespace {

using model::PageNumberFormat;

// Lower Roman PAGE gives " PAGE  \* roman "; a format other than the two Roman ones adds no switch
// and leaves " PAGE ".
std::string instruction(const char* field_name, const model::PageField& field) {
  std::string text = std::string(" ") + field_name + " ";
  if (field.format == PageNumberFormat::kLowerRoman) text += " \\* roman ";
  if (field.format == PageNumberFormat::kUpperRoman) text += " \\* ROMAN ";
  return text;
}

// Stored text wins; otherwise the result is page one in the field's own number format.
std::string shown_text(const model::PageField& field) {
  if (!field.text.empty()) return field.text;
  if (field.format == PageNumberFormat::kUpperRoman) return "I";
  if (field.format == PageNumberFormat::kLowerRoman) return "i";
  return "1";
}

pugi::xml_node append_field_run(pugi::xml_node parent, const model::PageField& field) {
  pugi::xml_node run = parent.append_child("w:r");
  // Run properties reach only their own run, so each run of the field repeats the style.
  if (field.runStyle) append_run_style_rPr(run.append_child("w:rPr"), *field.runStyle);
  return run;
}

void append_field_char(pugi::xml_node parent, const model::PageField& field, const char* type) {
  set_attr(append_field_run(parent, field).append_child("w:fldChar"), "w:fldCharType", type);
}

void append_complex_field(pugi::xml_node parent, const std::string& instruction_text,
                          const std::string& shown, const model::PageField& field) {
  append_field_char(parent, field, "begin");
  pugi::xml_node instr = append_field_run(parent, field).append_child("w:instrText");
  // Without preserve, a reader may strip the spaces around the instruction.
  set_attr(instr, "xml:space", "preserve");
  set_text(instr, instruction_text);
  append_field_char(parent, field, "separate");
  set_text(append_field_run(parent, field).append_child("w:t"), shown);
  append_field_char(parent, field, "end");
}

}  // namespace

void append_page_number_field(pugi::xml_node parent, const model::PageNumber& field) {
  append_complex_field(parent, instruction("PAGE", field), shown_text(field), field);
}

void append_num_pages_field(pugi::xml_node parent, const model::NumPages& field) {
  append_complex_field(parent, instruction("NUMPAGES", field), shown_text(field), field);
}

}  // namespace razizov::serialize::detail
