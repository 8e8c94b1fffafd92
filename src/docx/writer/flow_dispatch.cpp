/*
 * Routes block and inline model nodes to the writer for their kind through two constant tables
 * indexed by the kind's enum value. A block must also pass a bit mask, which the caller supplies
 * directly when writing or names through a policy when only asking for support. The emitters
 * downcast without a check, so the tables, the kind enums and each node's kind() have to agree. A
 * false result means that no writer ran.
 */
#include "docx/writer/flow_dispatch.h"

#include <array>
#include <cstddef>

#include "docx/model/drawing_group.h"
#include "docx/model/drawing_path_group.h"
#include "docx/model/fields.h"
#include "docx/model/links.h"
#include "docx/model/math_fraction.h"
#include "docx/model/menu_paragraph.h"
#include "docx/model/paragraph.h"
#include "docx/model/shape.h"
#include "docx/model/simple_inlines.h"
#include "docx/model/table.h"
#include "docx/model/text.h"
#include "docx/model/text_frame.h"
#include "docx/model/vml_path_shape.h"
#include "docx/writer/drawing_group_xml.h"
#include "docx/writer/drawing_path_group_xml.h"
#include "docx/writer/field_xml.h"
#include "docx/writer/image_xml.h"
#include "docx/writer/link_bookmark_xml.h"
#include "docx/writer/math_fraction_xml.h"
#include "docx/writer/menu_paragraph_xml.h"
#include "docx/writer/paragraph_xml.h"
#include "docx/writer/run_xml.h"
#include "docx/writer/table_xml.h"
#include "docx/writer/shape_textframe_xml.h"
#include "docx/writer/vml_path_shape_xml.h"

namespace razizov::serialize::detail {

namespace {

using namespace razizov::model;

using BlockEmitter = bool (*)(EmitContext&, pugi::xml_node, const BlockNode&, BlockEmitMask);
using InlineEmitter = bool (*)(EmitContext&, pugi::xml_node, const InlineNode&);

// These counts size the tables and bound the lookups. A new kind needs its count raised and its
// slot filled; a slot left out becomes null and reads as unsupported.
constexpr std::size_t kBlockKinds = 5;
constexpr std::size_t kInlineKinds = 17;
// Indexed by policy, with bit n standing for block kind n. By the order of kBlockEmitters, 7
// admits paragraph, menu paragraph and table, 3 the first two, and 1 the paragraph alone.
constexpr std::array<BlockEmitMask, 5> kPolicyMasks = {7, 3, 7, 1, 1};

// The mask is tested before anything is appended, so a refusal leaves the parent untouched. The
// cast holds only because the table picks this function by kind().
bool emit_paragraph_block(EmitContext& ctx, pugi::xml_node parent, const BlockNode& block,
                          BlockEmitMask mask) {
  if ((mask & kEmitParagraph) == 0) return false;
  append_paragraph(ctx, parent, static_cast<const Paragraph&>(block));
  return true;
}

bool emit_table_block(EmitContext& ctx, pugi::xml_node parent, const BlockNode& block,
                      BlockEmitMask mask) {
  if ((mask & kEmitTable) == 0) return false;
  append_table(ctx, parent, static_cast<const Table&>(block));
  return true;
}

bool emit_menu_paragraph_block(EmitContext& ctx, pugi::xml_node parent, const BlockNode& block,
                               BlockEmitMask mask) {
  if ((mask & kEmitMenuParagraph) == 0) return false;
  append_menu_paragraph(ctx, parent, static_cast<const MenuParagraph&>(block));
  return true;
}

// Slots without an emitter belong to block kinds whose writers live elsewhere or that only
// the body loop writes (content controls, section breaks).
constexpr std::array<BlockEmitter, kBlockKinds> kBlockEmitters = {
    &emit_paragraph_block, &emit_menu_paragraph_block, &emit_table_block, nullptr, nullptr};

// Taking the writer as a template argument makes each instantiation an ordinary function whose
// address fits the table. Node must be the type that belongs to the slot, since the static_cast
// verifies nothing.
template <typename Node, void (*Write)(pugi::xml_node, const Node&)>
bool emit_plain(EmitContext&, pugi::xml_node parent, const InlineNode& node) {
  Write(parent, static_cast<const Node&>(node));
  return true;
}

// The same adapter for writers that also need the context, for instance to allot relationship ids
// or reach the package.
template <typename Node, void (*Write)(EmitContext&, pugi::xml_node, const Node&)>
bool emit_with_context(EmitContext& ctx, pugi::xml_node parent, const InlineNode& node) {
  Write(ctx, parent, static_cast<const Node&>(node));
  return true;
}

// The node carries nothing this writer needs; its kind alone decides the output.
bool emit_soft_hyphen(EmitContext&, pugi::xml_node parent, const InlineNode&) {
  append_soft_hyphen_run(parent);
  return true;
}

bool emit_tab(EmitContext&, pugi::xml_node parent, const InlineNode&) {
  append_tab_run(parent);
  return true;
}

bool emit_bookmark_start(EmitContext&, pugi::xml_node parent, const InlineNode& node) {
  const auto& start = static_cast<const BookmarkStart&>(node);
  append_bookmark_start_fixed(parent, start.id, start.name.c_str());
  return true;
}

bool emit_bookmark_end(EmitContext&, pugi::xml_node parent, const InlineNode& node) {
  append_bookmark_end(parent, static_cast<const BookmarkEnd&>(node).id);
  return true;
}

// The position is the numeric InlineKind: kind 0 is Text, kind 8 PageNumber, kind 16 MathFraction.
// Reordering the enum without reordering this list would send nodes to a writer that casts them to
// the wrong type.
constexpr std::array<InlineEmitter, kInlineKinds> kInlineEmitters = {
    &emit_with_context<Text, append_text_run>,
    &emit_soft_hyphen,
    &emit_plain<Break, append_break_run>,
    &emit_tab,
    &emit_with_context<Hyperlink, append_hyperlink_inline>,
    &emit_with_context<Bookmark, append_bookmark_inline>,
    &emit_bookmark_start,
    &emit_bookmark_end,
    &emit_plain<PageNumber, append_page_number_field>,
    &emit_plain<NumPages, append_num_pages_field>,
    &emit_with_context<Image, append_image_inline>,
    &emit_with_context<Shape, append_shape_inline>,
    &emit_with_context<TextFrame, append_text_frame_inline>,
    &emit_with_context<DrawingPathGroup, append_drawing_path_group_inline>,
    &emit_with_context<DrawingGroup, append_drawing_group_inline>,
    &emit_with_context<VmlPathShape, append_vml_path_shape_inline>,
    &emit_plain<MathFraction, append_math_fraction_inline>,
};

// A value past the table yields null, as an empty slot does; a negative one turns into a huge
// index and fails the same test.
BlockEmitter block_emitter(BlockKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  return index < kBlockKinds ? kBlockEmitters[index] : nullptr;
}

InlineEmitter inline_emitter(InlineKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  return index < kInlineKinds ? kInlineEmitters[index] : nullptr;
}

}  // namespace

bool append_supported_flow_block(EmitContext& ctx, pugi::xml_node parent,
                                 const BlockNode& block, BlockEmitMask mask) {
  // A null emitter stops the && below before the call, so an unsupported kind returns false.
  const BlockEmitter emitter = block_emitter(block.kind());
  return emitter && emitter(ctx, parent, block, mask);
}

bool supports_flow_block(BlockKind kind, BlockEmitPolicy policy) {
  const auto policy_index = static_cast<std::size_t>(policy);
  // The emitter test comes first, so a policy bit cannot promise a kind that has no writer; it
  // also keeps the shift count below 5.
  if (!block_emitter(kind) || policy_index >= kPolicyMasks.size()) return false;
  // A table is kind 2, bit 4: mask 7 gives 7 & 4 = 4 and true, mask 3 gives 0 and false.
  return (kPolicyMasks[policy_index] & (1u << static_cast<unsigned>(kind))) != 0;
}

bool supports_flow_block(const BlockNode& block, BlockEmitPolicy policy) {
  return supports_flow_block(block.kind(), policy);
}

bool append_supported_inline_node(EmitContext& ctx, pugi::xml_node parent,
                                  const InlineNode& node) {
  const InlineEmitter emitter = inline_emitter(node.kind());
  return emitter && emitter(ctx, parent, node);
}

// Drops the result, so a node without a writer adds nothing and the caller is not told.
void append_inline_node(EmitContext& ctx, pugi::xml_node parent, const InlineNode& node) {
  append_supported_inline_node(ctx, parent, node);
}

}  // namespace razizov::serialize::detail
