/*
 * Binds a header and footer pair to each section and returns that pair to the caller. The public
 * register calls differ only in scope and in whether the pair is created here or supplied; all of
 * them look for an earlier binding first, and a repeated call changes nothing. views() and
 * registrations() then hand out the bindings in the order they were made.
 */
#include "docx/model/doc_section_hf_registry.h"

namespace razizov::model {

namespace {

// The scope is part of the key because the final section is stored with a null section; it keeps
// that entry apart from a null passed as an ordinary section.
constexpr int kSectionScope = 0;
constexpr int kFinalSectionScope = 1;

HeaderFooterPair pair_of(const SectionHFReg& reg) { return {reg.header, reg.footer}; }

}  // namespace

// The result points into regs_ and is good only until the next push_back.
const SectionHFReg* DocSectionHeaderFooterRegistry::find(int scope,
                                                         const SectionBreak* section) const {
  for (const SectionHFReg& reg : regs_) {
    if (reg.scope == scope && reg.section == section) return &reg;
  }
  return nullptr;
}

HeaderFooterPair DocSectionHeaderFooterRegistry::register_owned(int scope,
                                                                const SectionBreak* section) {
  if (const SectionHFReg* existing = find(scope, section)) return pair_of(*existing);
  SectionHFReg reg;
  reg.scope = scope;
  reg.section = section;
  reg.ownedHeader = std::make_unique<Header>();
  reg.ownedFooter = std::make_unique<Footer>();
  // These raw pointers stay valid when the entry moves into regs_ or the vector grows, since
  // moving a unique_ptr leaves its object in place.
  reg.header = reg.ownedHeader.get();
  reg.footer = reg.ownedFooter.get();
  regs_.push_back(std::move(reg));
  return pair_of(regs_.back());
}

HeaderFooterPair DocSectionHeaderFooterRegistry::register_reused(int scope,
                                                                 const SectionBreak* section,
                                                                 Header* header,
                                                                 Footer* footer) {
  if (const SectionHFReg* existing = find(scope, section)) return pair_of(*existing);
  // Half a pair is not bound: if either pointer is null, both parts are created new and the one
  // supplied is left out.
  if (!header || !footer) return register_owned(scope, section);
  SectionHFReg reg;
  reg.scope = scope;
  reg.section = section;
  // The owned pointers stay null here, so the caller must keep both objects alive as long as the
  // registry is read.
  reg.header = header;
  reg.footer = footer;
  regs_.push_back(std::move(reg));
  return pair_of(regs_.back());
}

HeaderFooterPair DocSectionHeaderFooterRegistry::registerSectionForHeaderFooter(
    const SectionBreak* section) {
  return register_owned(kSectionScope, section);
}

HeaderFooterPair DocSectionHeaderFooterRegistry::registerSectionForHeaderFooterReuse(
    const SectionBreak* section, Header* header, Footer* footer) {
  return register_reused(kSectionScope, section, header, footer);
}

HeaderFooterPair DocSectionHeaderFooterRegistry::registerLastSectionForHeaderFooter() {
  return register_owned(kFinalSectionScope, nullptr);
}

HeaderFooterPair DocSectionHeaderFooterRegistry::registerLastSectionForHeaderFooterReuse(
    Header* header, Footer* footer) {
  return register_reused(kFinalSectionScope, nullptr, header, footer);
}

std::vector<SectionHFView> DocSectionHeaderFooterRegistry::views() const {
  std::vector<SectionHFView> result;
  result.reserve(regs_.size());
  for (const SectionHFReg& reg : regs_) {
    result.push_back({reg.scope == kFinalSectionScope, reg.section, reg.header, reg.footer});
  }
  return result;
}

std::vector<RegisteredHF> DocSectionHeaderFooterRegistry::registrations() const {
  std::vector<RegisteredHF> result;
  result.reserve(regs_.size());
  // A header shared by two sections is listed twice, once for each registration.
  for (const SectionHFReg& reg : regs_) result.push_back({reg.header, reg.footer});
  return result;
}

}  // namespace razizov::model
