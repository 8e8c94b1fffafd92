#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "docx/model/header_footer.h"
#include "docx/model/section_break.h"

namespace razizov::model {

// One binding of a header and a footer to a section break (scope 0) or to the final
// section (scope 1, no section).
struct SectionHFReg {
  SectionHFReg() = default;
  SectionHFReg(SectionHFReg&&) noexcept = default;
  SectionHFReg& operator=(SectionHFReg&&) noexcept = default;
  SectionHFReg(const SectionHFReg&) = delete;
  SectionHFReg& operator=(const SectionHFReg&) = delete;

  int scope = 0;
  const SectionBreak* section = nullptr;  // compared by identity, not owned
  std::unique_ptr<Header> ownedHeader;
  std::unique_ptr<Footer> ownedFooter;
  Header* header = nullptr;
  Footer* footer = nullptr;
};

struct SectionHFView {
  bool isLast = false;
  const SectionBreak* section = nullptr;
  Header* header = nullptr;
  Footer* footer = nullptr;
};

struct RegisteredHF {
  Header* header = nullptr;
  Footer* footer = nullptr;
};

using HeaderFooterPair = std::pair<Header*, Footer*>;

// Registrations are kept in order and never removed; the first one made for a section (or
// for the final section) wins. A caller's header and footer are never owned.
class DocSectionHeaderFooterRegistry {
 public:
  HeaderFooterPair registerSectionForHeaderFooter(const SectionBreak* section);
  HeaderFooterPair registerSectionForHeaderFooterReuse(const SectionBreak* section,
                                                       Header* header, Footer* footer);
  HeaderFooterPair registerLastSectionForHeaderFooter();
  HeaderFooterPair registerLastSectionForHeaderFooterReuse(Header* header, Footer* footer);

  bool empty() const { return regs_.empty(); }
  std::vector<SectionHFView> views() const;
  std::vector<RegisteredHF> registrations() const;

 private:
  const SectionHFReg* find(int scope, const SectionBreak* section) const;
  HeaderFooterPair register_owned(int scope, const SectionBreak* section);
  HeaderFooterPair register_reused(int scope, const SectionBreak* section, Header* header,
                                   Footer* footer);

  std::vector<SectionHFReg> regs_;
};

}  // namespace razizov::model
