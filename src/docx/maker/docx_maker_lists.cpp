/*
 * Decides whether a list is written with Word numbering or item by item as ordinary text. Ordered
 * and unordered lists with numbering levels ask ensure_list_numbering_id for an id, and a positive
 * one leads to make_list_by_list_object; everything else goes through make_text. Lists of one
 * chain share an id in the body, while each text frame gets its own. The chain states must have
 * been collected before, since a list whose chain has no state is numbered by itself.
 */
#include "docx/maker/docx_maker.h"
#include "analysis/page_layout/docx/list_numbering_styles.h"
#include "docx/maker/list_item_numbering.h"
#include "docx/model/emu_rect.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::ListNumberingStyle;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using utils::DocxListNumbering;

bool takes_numbering_path(const ListObject& list) {
  return (list.type == ObjectType::kOrderedList || list.type == ObjectType::kUnorderedList) &&
         !list.numbering.levels.empty();
}

using ChainState = DocxMaker::ExportChainNumberingState;

ListNumberingStyle chain_working_style(const ChainState& state, const ListObject& list) {
  if (state.numbering_style.levels.empty()) return DocxListNumbering::build_refreshed_list_numbering_style(list);
  return state.numbering_style;
}

int chain_frame_numbering_id(razizov::model::Doc& doc, ChainState& state, const ListObject& list,
                             razizov::model::TextFrame& frame) {
  // The frame's address is the key, so a second list of the chain in the same frame continues
  // under the id already registered there.
  if (const auto found = state.frame_numbering_ids.find(&frame); found != state.frame_numbering_ids.end()) {
    return found->second;
  }
  ListNumberingStyle style = chain_working_style(state, list);
  // The starts come from this list and not from the chain's first one, because the frame's
  // numbering is separate from the body's.
  DocxListNumbering::apply_starts(style, DocxListNumbering::resolve_list_first_numbering_starts(list, style));
  register_list_numbering_style(doc, style, &frame);
  state.frame_numbering_ids[&frame] = style.id;
  return style.id;
}

int chain_body_numbering_id(razizov::model::Doc& doc, ChainState& state, const ListObject& list) {
  // Once registered, the id serves every later body list of the chain: if the first list got 4,
  // the next also returns 4 and the count runs on.
  if (state.body_numbering_id > 0) return state.body_numbering_id;
  ListNumberingStyle style = chain_working_style(state, list);
  const std::vector<int> starts = DocxListNumbering::resolve_list_first_numbering_starts(list, style);
  // When the list yields no starts of its own, those kept from the chain's first list are used.
  DocxListNumbering::apply_starts(style, starts.empty() ? state.first_starts : starts);
  register_list_numbering_style(doc, style, nullptr);
  state.body_numbering_id = style.id;
  // Storing the registered style back lets later frames of the chain, and the item writer, work
  // from what the body uses.
  state.numbering_style = style;
  return style.id;
}

}  // namespace

void DocxMaker::make_list(ListObject* list) {
  if (list == nullptr) return;
  if (takes_numbering_path(*list)) {
    const int id = ensure_list_numbering_id(list, nullptr);
    if (id > 0) {
      make_list_by_list_object(id, list, nullptr);
      return;
    }
  }
  for (nimbel::common::TextObject& item : list->item_objects) {
    // On this path the bookmark has to travel with the items, as make_text is given the item and
    // not the list.
    if (list->is_bookmark_target) {
      item.is_bookmark_target = true;
      item.bookmark_point = list->bookmark_point;
    }
    make_text(&item, true);
  }
}

void DocxMaker::make_list(const nimbel::common::FatObject& fat, ListObject* list) {
  if (list == nullptr) return;
  // With group value 1 the list goes into the frame stored by an earlier call. Any other value
  // opens a new frame around the list's extent, or its rectangle when the extent is not valid, and
  // stores it for the calls that follow.
  if (fat.group_value != 1) {
    const nimbel::common::Rect& rect = list->list_extent.valid() ? list->list_extent : list->rect;
    single_column_fat_frame_ = &append_text_frame(text_frame_anchor(), emu_rect(rect), false, "", "", false);
  }
  razizov::model::TextFrame* frame = single_column_fat_frame_;
  if (takes_numbering_path(*list)) {
    const int id = ensure_list_numbering_id(list, frame);
    if (id > 0) {
      make_list_by_list_object(id, list, frame);
      return;
    }
  }
  for (const nimbel::common::TextObject& item : list->item_objects) make_text(fat, &item, true);
}

int DocxMaker::ensure_list_numbering_id(ListObject* list, razizov::model::TextFrame* frame) {
  if (list == nullptr) return -1;
  const auto chain = list->chain_id >= 0 ? export_chain_numbering_states_.find(list->chain_id)
                                         : export_chain_numbering_states_.end();
  // Reached both by a list outside any chain and by one whose chain id has no collected state; it
  // registers a style of its own and keeps all of it.
  if (chain == export_chain_numbering_states_.end()) {
    ListNumberingStyle style = DocxListNumbering::build_refreshed_list_numbering_style(*list);
    DocxListNumbering::apply_starts(style, DocxListNumbering::resolve_list_first_numbering_starts(*list, style));
    register_list_numbering_style(doc_, style, frame);
    list->numbering = style;
    return style.id;
  }
  ExportChainNumberingState& state = chain->second;
  const int id = frame != nullptr ? chain_frame_numbering_id(doc_, state, *list, *frame)
                                  : chain_body_numbering_id(doc_, state, *list);
  // A chained list takes over only the id, while the shared style stays in the chain's state.
  list->numbering.id = id;
  return id;
}

}  // namespace morvent::conversion::docx
