/*
 * Resolves code addresses into stack entries and caches each result by address. resolve finds the
 * module holding the address. It then fills unit, class, routine and line from the block debug
 * data when that data knows the module-relative offset, otherwise from the module's DWARF through
 * libdw. When DWARF gave no routine name, it falls back to the ELF symbol. Names are cut to 64
 * characters, and the entry kind follows from what was found. splitQualifiedName breaks a
 * demangled symbol into class and routine for the symbol fallback.
 */
#include "src/crashreport/report/stack/address_resolver.h"

#include "src/crashreport/report/modules/module_map.h"
#include "src/crashreport/report/stack/libdw_library.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <dwarf.h>
#include <QFileInfo>

namespace crashnote::report {

namespace {

constexpr qsizetype nameLimit = 64;

QString attributeText(Dwarf_Die *die, unsigned int name) {
  Dwarf_Attribute attribute;
  // dwarf_attr_integrate also follows a DIE's abstract origin or specification, so an inlined or
  // separately declared routine still yields its name.
  if (!libdw().dwarf_attr_integrate(die, name, &attribute)) return {};
  const char *text = libdw().dwarf_formstring(&attribute);
  return text ? QString::fromUtf8(text) : QString();
}

QString demangle(const char *symbol) {
  int status = 0;
  char *readable = abi::__cxa_demangle(symbol, nullptr, nullptr, &status);
  // __cxa_demangle returns a malloc'd buffer and status 0 on success; any name it rejects, such as
  // a plain C name, is kept exactly as given.
  const QString name = QString::fromUtf8(status == 0 && readable ? readable : symbol);
  std::free(readable);
  return name;
}

void fromDwarf(Dwfl_Module *module, std::uint64_t address, DwarfRoutines &routines, StackEntry &entry) {
  Dwarf_Addr bias = 0;
  Dwarf_Die *unit = libdw().dwfl_module_addrdie(module, address, &bias);
  // Start-up code without DWARF of its own may be answered with a neighbouring unit.
  if (!unit || libdw().dwarf_haspc(unit, address - bias) != 1) return;
  entry.unit = QFileInfo(QString::fromUtf8(libdw().dwarf_diename(unit))).fileName();
  if (Dwfl_Line *line = libdw().dwfl_module_getsrc(module, address)) {
    int number = 0;
    if (const char *file = libdw().dwfl_lineinfo(line, nullptr, &number, nullptr, nullptr, nullptr)) {
      entry.unit = QFileInfo(QString::fromUtf8(file)).fileName();
      entry.line = std::uint32_t(std::max(number, 0));
    }
  }
  std::optional<RoutinePlace> place = routines.find(unit, address - bias);
  if (!place) return;
  Dwarf_Die &routine = place->routine;
  // A call site found with the routine replaces the file and line taken from the line table.
  if (place->callSite) {
    entry.unit = QFileInfo(place->callSite->first).fileName();
    entry.line = place->callSite->second;
  }
  entry.routine = attributeText(&routine, DW_AT_name);
  entry.className = place->className;
  int firstLine = 0;
  // The offset counts from the routine's declaration line: a routine declared at 40 and reached at
  // 47 gets offset 7. A declaration line after the entry's line leaves the offset as it was.
  if (entry.line && libdw().dwarf_decl_line(&routine, &firstLine) == 0 && std::uint32_t(firstLine) <= entry.line)
    entry.lineOffset = entry.line - std::uint32_t(firstLine);
}

void fromSymbols(Dwfl_Module *module, std::uint64_t address, StackEntry &entry) {
  GElf_Off offset = 0;
  GElf_Sym symbol;
  const char *name = libdw().dwfl_module_addrinfo(module, address, &offset, &symbol, nullptr, nullptr, nullptr);
  if (!name) return;
  splitQualifiedName(demangle(name), entry.className, entry.routine);
}

EntryKind kindOf(const StackEntry &entry) {
  if (!entry.unit.isEmpty() && entry.line) return EntryKind::LineKnown;
  if (!entry.unit.isEmpty()) return EntryKind::UnitNoLine;
  if (!entry.routine.isEmpty()) return EntryKind::RoutineOnly;
  return EntryKind::ModuleOnly;
}

}  // namespace

// Take "ns::Klass::method(int) const". It ends in " const", so the backward scan counts ")" to
// depth 1 and cuts at its "(", leaving "ns::Klass::method". The second loop then splits at the
// last "::" into "ns::Klass" and "method".
void splitQualifiedName(const QString &demangled, QString &className, QString &routine) {
  // Drop the parameter list and qualifiers after it, minding nested parentheses.
  QString name = demangled;
  if (name.endsWith(QLatin1Char(')')) || name.endsWith(QStringLiteral(" const"))) {
    int depth = 0;
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
      if (name.at(i) == QLatin1Char(')'))
        ++depth;
      else if (name.at(i) == QLatin1Char('(') && --depth == 0) {
        name.truncate(i);
        break;
      }
    }
  }
  // The last "::" outside template arguments separates class and routine.
  int angle = 0;
  // Stopping at i > 0 keeps name.at(i - 1) in range. A "::" inside "<...>" is skipped because
  // angle is non-zero there; a name without "::" falls through with an empty class.
  for (qsizetype i = name.size() - 1; i > 0; --i) {
    const QChar c = name.at(i);
    if (c == QLatin1Char('>'))
      ++angle;
    else if (c == QLatin1Char('<'))
      --angle;
    else if (angle == 0 && c == QLatin1Char(':') && name.at(i - 1) == QLatin1Char(':')) {
      className = name.left(i - 1);
      routine = name.mid(i + 1);
      return;
    }
  }
  className.clear();
  routine = name;
}

// The resolver keeps references to symbols and modules, so both must outlive it.
AddressResolver::AddressResolver(const ProcessSymbols &symbols, const std::vector<ModuleInfo> &modules,
                                 std::shared_ptr<const BlockDebugData> blockDebugData)
    : symbols_(symbols), modules_(modules), blockDebugData_(std::move(blockDebugData)) {}

StackEntry AddressResolver::resolve(std::uint64_t address) const {
  // Stacks repeat addresses (recursion, threads running the same code).
  if (const auto known = resolved_.find(address); known != resolved_.end()) return known->second;
  StackEntry entry;
  entry.address = address;
  if (const ModuleInfo *module = moduleHolding(modules_, address)) {
    entry.modulePath = module->path;
    entry.moduleBase = module->base;
  }

  std::optional<DebugPosition> block;
  // The offset is relative to the module base, so the block debug data is asked only when a module
  // holds the address.
  if (blockDebugData_ && !entry.modulePath.isEmpty())
    block = blockDebugData_->find(entry.modulePath, address - entry.moduleBase);
  if (block) {
    entry.unit = QString::fromStdString(block->unit);
    entry.className = QString::fromStdString(block->className);
    entry.routine = QString::fromStdString(block->routine);
    entry.line = block->line;
    entry.lineOffset = block->lineOffset;
  } else if (Dwfl_Module *module = symbols_.moduleAt(address)) {
    fromDwarf(module, address, routines_, entry);
    if (entry.routine.isEmpty()) fromSymbols(module, address, entry);
  }
  entry.unit.truncate(nameLimit);
  entry.className.truncate(nameLimit);
  entry.routine.truncate(nameLimit);
  entry.kind = kindOf(entry);
  // The cached copy has no thread fields set; callers set them on the copy they get back.
  resolved_.emplace(address, entry);
  return entry;
}

}  // namespace crashnote::report
