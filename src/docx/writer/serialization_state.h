#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "docx/model/section_break.h"
#include "docx/package/package.h"
#include "docx/writer/raw_xml_pieces.h"
#include "docx/writer/run_properties_cache.h"

namespace razizov::serialize::detail {

// Counters of one package build, each holding the next value to hand out; they run on
// across the body and every header and footer part, so ids are unique in the package.
struct SerializationState {
  std::int32_t relationshipCounter = 2;  // "rId" + n of the main part's counted relationships
  std::int32_t imageCounter = 1;
  std::int32_t bookmarkCounter = 1;
  std::int32_t drawingIdCounter = 1000;
  std::int32_t zOrderCounter = 0x0F000000;
  std::int32_t vmlShapeCounter = 1026;
};

// What every content writer receives: the package, the part that owns the relationships
// made while writing, and the counters.
struct EmitContext {
  EmitContext(opc::Package& pkg, const std::string& owner, SerializationState& state)
      : package(pkg),
        ownerPart(owner),
        relationshipCounter(state.relationshipCounter),
        imageCounter(state.imageCounter),
        bookmarkCounter(state.bookmarkCounter),
        drawingIdCounter(state.drawingIdCounter),
        zOrderCounter(state.zOrderCounter),
        vmlShapeCounter(state.vmlShapeCounter) {}

  opc::Package& package;
  const std::string& ownerPart;
  std::int32_t& relationshipCounter;
  std::int32_t& imageCounter;
  std::int32_t& bookmarkCounter;
  std::int32_t& drawingIdCounter;
  std::int32_t& zOrderCounter;
  std::int32_t& vmlShapeCounter;
  // Set only for a part printed raw: text runs, paragraph properties and path geometry are
  // written into these pieces, standing in the tree as markers (raw_xml_pieces.h), the run
  // properties of runs and of paragraph marks through the caches.
  RawXmlPieces* rawRuns = nullptr;
  RunPropertiesCache* runProperties = nullptr;
  RunPropertiesCache* markProperties = nullptr;  // asked with complex-script sizes
  std::string paragraphProperties;                // scratch: a paragraph's properties written as text
};

// Which block kinds a dispatch may write: 1 paragraph, 2 menu paragraph, 4 table.
using BlockEmitMask = unsigned;
inline constexpr BlockEmitMask kEmitParagraph = 1;
inline constexpr BlockEmitMask kEmitMenuParagraph = 2;
inline constexpr BlockEmitMask kEmitTable = 4;
inline constexpr BlockEmitMask kEmitAllFlow = 7;

// Named masks: 0 -> 7, 1 -> 3, 2 -> 7, 3 -> 1, 4 -> 1 (headers and footers ask with 4).
enum class BlockEmitPolicy : int { kBody = 0, kTocContent = 1, kTextBox = 2, kCell = 3, kHeaderFooter = 4 };

struct DocumentXmlBuildResult {
  pugi::xml_document document;  // the body's written runs left as markers (BodyFlush)
  std::vector<std::string> flushedBody;
  RawXmlPieces rawRuns;  // runs and paragraph properties, as markers in the tree and in `flushedBody`
  pugi::xml_node sectPr;  // the body's final section properties
  std::unordered_map<const model::SectionBreak*, pugi::xml_node> sectionNodes;
};

}  // namespace razizov::serialize::detail
