/*
 * Finds, for an address inside a compilation unit, the DWARF routine that holds it, the class that
 * declares that routine and, for inlined code, the file and line of the call. unitFor reads a unit
 * once, keeping its routines that have code and a map from member declarations to class names, and
 * caches the result. find tests those routines in order, follows the routine to its declaration to
 * look up the class, then descends through lexical blocks to the outermost inlined copy for the
 * call site. Every step goes through libdw(), so the library must already be loaded.
 */
#include "src/crashreport/report/stack/dwarf_routines.h"

#include "src/crashreport/report/stack/libdw_library.h"

#include <dwarf.h>

// DWARF attribute 0x47: a definition's link to the entry that declares it.
constexpr unsigned int kLinkToDeclaration = 0x47;

namespace crashnote::report {

namespace {

// Declarations carry neither a low pc nor address ranges, so they are never stored as routines and
// find does not test them.
bool hasCode(Dwarf_Die *die) {
  Dwarf_Addr low = 0;
  return libdw().dwarf_lowpc(die, &low) == 0 || libdw().dwarf_hasattr(die, DW_AT_ranges);
}

// The declaration a definition or inlined copy refers to.
Dwarf_Die declarationOf(Dwarf_Die die) {
  // The abstract origin is followed first, then the declaration link from wherever that led. An
  // inlined or out-of-line copy can thus reach the in-class declaration. A link is taken only when
  // its attribute and its reference both resolve; otherwise the entry stays as it was.
  for (unsigned int link : {unsigned(DW_AT_abstract_origin), kLinkToDeclaration}) {
    Dwarf_Attribute attribute;
    Dwarf_Die target;
    if (libdw().dwarf_attr(&die, link, &attribute) && libdw().dwarf_formref_die(&attribute, &target)) die = target;
  }
  return die;
}

template <typename Visit>
void forEachChild(Dwarf_Die *parent, Visit visit) {
  Dwarf_Die child;
  // A nonzero result means no child or an error; either way nothing is visited.
  if (libdw().dwarf_child(parent, &child) != 0) return;
  // dwarf_child already gave the first child, hence do/while; dwarf_siblingof overwrites child in
  // place and returns 0 while another sibling follows.
  do visit(child);
  while (libdw().dwarf_siblingof(&child, &child) == 0);
}

// The outermost inlined copy holding the address, inside lexical blocks too.
std::optional<Dwarf_Die> inlinedAt(Dwarf_Die *parent, Dwarf_Addr address) {
  std::optional<Dwarf_Die> found;
  forEachChild(parent, [&](Dwarf_Die &child) {
    // Once something is found, later siblings are ignored. The search never enters an inlined copy
    // it has found, so the outermost one wins.
    if (found || libdw().dwarf_haspc(&child, address) != 1) return;
    const int tag = libdw().dwarf_tag(&child);
    if (tag == DW_TAG_inlined_subroutine)
      found = child;
    else if (tag == DW_TAG_lexical_block)
      found = inlinedAt(&child, address);
  });
  return found;
}

std::optional<std::pair<QString, std::uint32_t>> callSiteOf(Dwarf_Die *unit, Dwarf_Die &inlined) {
  Dwarf_Attribute attribute;
  Dwarf_Word line = 0, file = 0;
  Dwarf_Files *files = nullptr;
  std::size_t fileCount = 0;
  // The call site is dropped when the line or file attribute cannot be read, when the unit has no
  // file table, or when the file index lies past its end.
  if (libdw().dwarf_formudata(libdw().dwarf_attr(&inlined, DW_AT_call_line, &attribute), &line) != 0 ||
      libdw().dwarf_formudata(libdw().dwarf_attr(&inlined, DW_AT_call_file, &attribute), &file) != 0 ||
      libdw().dwarf_getsrcfiles(unit, &files, &fileCount) != 0 || file >= fileCount)
    return std::nullopt;
  return std::make_pair(QString::fromUtf8(libdw().dwarf_filesrc(files, file, nullptr, nullptr)), std::uint32_t(line));
}

}  // namespace

const DwarfRoutines::Unit &DwarfRoutines::unitFor(Dwarf_Die *unitDie) {
  // Map nodes never move, so the returned reference stays valid as other units are added.
  const auto [entry, isNew] = units_.try_emplace(unitDie->addr);
  Unit &unit = entry->second;
  if (!isNew) return unit;
  // The lambda receives itself so it can recurse. className is the innermost enclosing type; a
  // namespace clears it. Routines nested in routines are not visited.
  const auto walk = [&unit](auto &self, Dwarf_Die *parent, const QString &className) -> void {
    forEachChild(parent, [&](Dwarf_Die &child) {
      switch (libdw().dwarf_tag(&child)) {
        case DW_TAG_subprogram:
          if (hasCode(&child)) unit.routines.push_back(child);
          // Keyed by the declaration's offset, because find looks the class up through
          // declarationOf, and out-of-line definitions sit outside the class.
          if (!className.isEmpty()) unit.classes.emplace(libdw().dwarf_dieoffset(&child), className);
          break;
        case DW_TAG_namespace: self(self, &child, QString()); break;
        case DW_TAG_class_type:
        case DW_TAG_structure_type:
        case DW_TAG_union_type: self(self, &child, QString::fromUtf8(libdw().dwarf_diename(&child))); break;
        default: break;
      }
    });
  };
  walk(walk, unitDie, QString());
  return unit;
}

// Returns the first routine, in walk order, whose ranges contain the address, or nullopt when none
// does. Example: for an address inside code inlined into routine f, routine is f and callSite is
// the call's line within f.
std::optional<RoutinePlace> DwarfRoutines::find(Dwarf_Die *unitDie, Dwarf_Addr address) {
  const Unit &unit = unitFor(unitDie);
  for (Dwarf_Die routine : unit.routines) {
    if (libdw().dwarf_haspc(&routine, address) != 1) continue;
    RoutinePlace place{routine, {}, std::nullopt};
    Dwarf_Die declaration = declarationOf(routine);
    if (const auto found = unit.classes.find(libdw().dwarf_dieoffset(&declaration)); found != unit.classes.end())
      place.className = found->second;
    if (std::optional<Dwarf_Die> inlined = inlinedAt(&routine, address)) place.callSite = callSiteOf(unitDie, *inlined);
    return place;
  }
  return std::nullopt;
}

}  // namespace crashnote::report
