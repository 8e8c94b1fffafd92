/*
 * Factories for page-model text and readers that reduce written Word XML to strings that are easy
 * to compare. A test first reads the relationships part with relationship_targets, then passes
 * that map to summarise_paragraph, which calls summarise_run for the paragraph's own runs and for
 * those inside hyperlinks. Elements are matched by their prefixed names as plain strings, so the
 * XML must use the prefixes w, m, mc and r.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "model/text_object.h"

// Page-model text built in a line and the Word paragraphs written from it, read back as short
// summaries: "run:text", "tab", "br", "sym:F041", "link(target)[...]", "math", "frame".
namespace morvent::conversion::docx::testing {

// Font size and rectangle stay at their defaults, so a test that depends on them must set them
// itself.
inline nimbel::common::TextSpan span(std::string text) {
  nimbel::common::TextSpan s;
  s.text = std::move(text);
  s.style.font_family = "Arial";
  return s;
}

inline nimbel::common::TextSpan linked(std::string text, std::string uri) {
  nimbel::common::TextSpan s = span(std::move(text));
  s.style.hyperlink = true;
  s.style.link_target = std::move(uri);
  return s;
}

// Fills internal_link and bookmark_link, where linked fills hyperlink and link_target; neither
// touches the other's pair.
inline nimbel::common::TextSpan anchored(std::string text, std::string bookmark) {
  nimbel::common::TextSpan s = span(std::move(text));
  s.style.internal_link = true;
  s.style.bookmark_link = std::move(bookmark);
  return s;
}

inline nimbel::common::TextLine line(std::vector<nimbel::common::TextSpan> spans, bool hard_break = false) {
  nimbel::common::TextLine l;
  l.spans = std::move(spans);
  l.line_end_flag = hard_break ? 1 : 0;
  return l;
}

// The rectangle goes to the object alone; the lines keep the one they came with.
inline nimbel::common::TextObject text_of(std::vector<nimbel::common::TextLine> lines,
                                          nimbel::common::Rect rect = {72, 100, 300, 120}) {
  nimbel::common::TextObject text;
  text.rect = rect;
  text.lines = std::move(lines);
  return text;
}

// Relationship id to target of a part's relationships.
inline std::map<std::string, std::string> relationship_targets(const std::string& rels_xml) {
  pugi::xml_document doc;
  doc.load_string(rels_xml.c_str());
  std::map<std::string, std::string> targets;
  for (pugi::xml_node rel : doc.document_element().children("Relationship")) {
    targets[rel.attribute("Id").value()] = rel.attribute("Target").value();
  }
  return targets;
}

// Joins the pieces of a run with single spaces: a text "a", a tab and a text "b" become "run:a tab
// run:b".
inline std::string summarise_run(pugi::xml_node run) {
  std::string out;
  for (pugi::xml_node child : run.children()) {
    const std::string name = child.name();
    std::string piece;
    if (name == "w:t") piece = std::string("run:") + child.text().get();
    if (name == "w:tab") piece = "tab";
    if (name == "w:br") piece = "br";
    if (name == "w:sym") piece = std::string("sym:") + child.attribute("w:char").value();
    if (name == "mc:AlternateContent" || name == "w:drawing" || name == "w:pict") piece = "frame";
    // Run properties and other unlisted elements end here, so they add no stray separator.
    if (piece.empty()) continue;
    out += (out.empty() ? "" : " ") + piece;
  }
  return out;
}

// The inline content of a w:p, one entry per run, hyperlink, bookmark or math zone.
inline std::vector<std::string> summarise_paragraph(pugi::xml_node p,
                                                    const std::map<std::string, std::string>& rels) {
  std::vector<std::string> out;
  for (pugi::xml_node child : p.children()) {
    const std::string name = child.name();
    if (name == "w:r") {
      const std::string run = summarise_run(child);
      if (!run.empty()) out.push_back(run);
    } else if (name == "w:hyperlink") {
      const char* anchor = child.attribute("w:anchor").value();
      // An id that is not in the map, or a link without one, falls back to "#" and the w:anchor
      // value, as in "link(#_Toc1)[run:Title]".
      const auto rel = rels.find(child.attribute("r:id").value());
      std::string link = "link(" + (rel != rels.end() ? rel->second : std::string("#") + anchor) + ")[";
      bool first = true;
      for (pugi::xml_node run : child.children("w:r")) {
        // Runs with an empty summary are kept inside a link, whereas direct runs of the paragraph
        // are dropped when empty.
        link += (first ? "" : ", ") + summarise_run(run);
        first = false;
      }
      out.push_back(link + "]");
    } else if (name == "w:bookmarkStart") {
      out.push_back(std::string("bookmark:") + child.attribute("w:name").value());
    } else if (name == "m:oMath") {
      out.push_back("math");
    }
  }
  return out;
}

}  // namespace morvent::conversion::docx::testing
