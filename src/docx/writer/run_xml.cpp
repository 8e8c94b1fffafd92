/*
 * Turns text, tabs, soft hyphens and breaks into w:r elements. A text run is first cleaned of
 * control characters, then cut into fragments and tab or hyphen elements, and its symbols follow.
 * The cutting code is a template over the sink, so the tree form and the raw text form of a run
 * share one path and cannot drift apart.
 */
#include "docx/writer/run_xml.h"

#include <cstring>
#include <string>
#include <string_view>

#include "docx/writer/raw_xml_pieces.h"
#include "docx/writer/run_properties_cache.h"
#include "docx/writer/run_properties_xml.h"
#include "docx/writer/xml_util.h"
#include "model/string_utils.h"

namespace razizov::serialize::detail {

namespace {

constexpr std::string_view kSoftHyphen = "\xC2\xAD";  // U+00AD

// Drops the bytes below 0x20 other than tab, line feed and carriage return.
std::string without_controls(const std::string& text) {
  // The cast to unsigned char matters: where char is signed, the UTF-8 bytes from 0x80 up would
  // compare as negative and be dropped.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\r') out += c;
  }
  return out;
}

bool is_space_like(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// An empty fragment writes nothing, so two tabs in a row leave no empty w:t between them. Outside
// a hyperlink xml:space is written each time; inside one, only when a space-like character stands
// at either end, since a reader may strip it otherwise.
template <typename Sink>
void append_text_fragment(Sink& run, std::string_view fragment, bool in_hyperlink) {
  if (fragment.empty()) return;
  run.open("w:t");
  const bool trimmed = !is_space_like(fragment.front()) && !is_space_like(fragment.back());
  if (!in_hyperlink || !trimmed) run.attr("xml:space", "preserve");
  run.text(fragment);
  run.close();
}

// Each cut writes the pending text from `start` first and then its element, which keeps the order
// of the text. For "a", tab, soft hyphen, "b" the output is w:t "a", w:tab, w:softHyphen, w:t "b";
// the hyphen moves `pos` by its two bytes.
template <typename Sink>
void append_text_pieces(Sink& run, std::string_view text, bool in_hyperlink) {
  std::size_t start = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const bool tab = text[pos] == '\t';
    const bool soft_hyphen = !tab && text.substr(pos, kSoftHyphen.size()) == kSoftHyphen;
    if (!tab && !soft_hyphen) {
      ++pos;
      continue;
    }
    append_text_fragment(run, text.substr(start, pos - start), in_hyperlink);
    run.empty(tab ? "w:tab" : "w:softHyphen");
    pos += tab ? 1 : kSoftHyphen.size();
    start = pos;
  }
  append_text_fragment(run, text.substr(start), in_hyperlink);
}

// The run's content after its properties; the sink's current element is the run.
template <typename Sink>
void write_text_run_content(Sink& run, const model::Text& text, bool in_hyperlink) {
  // The fragments are views into this string, so it has to live until the last of them is written.
  const std::string cleaned = without_controls(text.text);
  append_text_pieces(run, cleaned, in_hyperlink);
  for (const model::Text::Sym& sym : text.syms) {
    run.open("w:sym");
    run.attr("w:font", morvent::utils::StringUtils::str_to_u8str(sym.font));
    run.attr("w:char", sym.code);
    run.close();
  }
}

bool is_hyperlink(pugi::xml_node node) { return std::strcmp(node.name(), "w:hyperlink") == 0; }

pugi::xml_node append_plain_run(pugi::xml_node parent) {
  pugi::xml_node run = parent.append_child("w:r");
  run.append_child("w:rPr");
  return run;
}

}  // namespace

void append_text_run(pugi::xml_node parent, const model::Text& text) {
  pugi::xml_node run = parent.append_child("w:r");
  append_run_style_rPr(run.append_child("w:rPr"), text.style);
  XmlTreeSink sink(run);
  write_text_run_content(sink, text, is_hyperlink(parent));
}

void append_text_run(EmitContext& ctx, pugi::xml_node parent, const model::Text& text) {
  // Raw output needs both the pieces and the properties cache; with either one absent the run goes
  // into the tree.
  if (!ctx.rawRuns || !ctx.runProperties) return append_text_run(parent, text);
  XmlTextSink& sink = ctx.rawRuns->sink_below(parent);
  sink.open("w:r");
  sink.append_xml(ctx.runProperties->rPr_xml(text.style));
  write_text_run_content(sink, text, is_hyperlink(parent));
  sink.close();
}

void append_legacy_text_run(pugi::xml_node parent, const model::Text& text) {
  pugi::xml_node run = parent.append_child("w:r");
  append_run_style_rPr(run.append_child("w:rPr"), text.style);
  const std::string cleaned = without_controls(text.text);
  // The run stays in the tree with its properties alone.
  if (cleaned.empty()) return;
  pugi::xml_node t = run.append_child("w:t");
  add_attr(t, "xml:space", "preserve");
  set_text(t, cleaned);
}

void append_soft_hyphen_run(pugi::xml_node parent) {
  append_plain_run(parent).append_child("w:softHyphen");
}

void append_tab_run(pugi::xml_node parent) { append_plain_run(parent).append_child("w:tab"); }

void append_break_run(pugi::xml_node parent, const model::Break& brk) {
  pugi::xml_node run = parent.append_child("w:r");
  // A page break run carries no w:rPr, while the other kinds get an empty one. A kind that is
  // neither page nor column leaves w:type out, which means a plain line break.
  if (brk.breakKind != model::Break::kPage) run.append_child("w:rPr");
  pugi::xml_node br = run.append_child("w:br");
  if (brk.breakKind == model::Break::kPage) add_attr(br, "w:type", "page");
  if (brk.breakKind == model::Break::kColumn) add_attr(br, "w:type", "column");
}

}  // namespace razizov::serialize::detail
