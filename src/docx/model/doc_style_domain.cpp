/*
 * Queues style requests without carrying them out. Each call fills just the fields its kind uses
 * and appends one operation; nothing is merged, so the same call made twice leaves two entries.
 */
#include "docx/model/doc_style_domain.h"

#include <algorithm>
#include <utility>

namespace razizov::model {

// Out-of-range levels are moved to the nearest end: 0 becomes 1 and 12 becomes 9.
int clamp_style_level(int level) { return std::clamp(level, 1, 9); }

void DocStyleDomain::ensureHeadingStyle(int level) {
  StyleOp op;
  op.opKind = kHeading;
  op.level = clamp_style_level(level);
  ops.push_back(std::move(op));
}

void DocStyleDomain::ensureTocStyle(int level) {
  StyleOp op;
  op.opKind = kToc;
  op.level = clamp_style_level(level);
  ops.push_back(std::move(op));
}

void DocStyleDomain::upsertParagraphStyle(std::string styleId, std::string name,
                                          std::string basedOn, ParagraphStyle paragraphStyle,
                                          RunStyle runStyle) {
  // A style without an id is dropped and the caller is not told.
  if (styleId.empty()) return;
  StyleOp op;
  op.opKind = kParagraphStyle;
  op.styleId = std::move(styleId);
  op.name = std::move(name);
  op.basedOn = std::move(basedOn);
  op.paragraph = std::move(paragraphStyle);
  op.run = std::move(runStyle);
  ops.push_back(std::move(op));
}

bool DocStyleDomain::upsertStyleXml(std::string xml) {
  // The text is not parsed here; true means only that it was queued.
  if (xml.empty()) return false;
  StyleOp op;
  op.opKind = kStyleXml;
  op.xml = std::move(xml);
  ops.push_back(std::move(op));
  return true;
}

}  // namespace razizov::model
