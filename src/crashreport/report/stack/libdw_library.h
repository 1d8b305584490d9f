#pragma once

#include <elfutils/libdw.h>
#include <elfutils/libdwfl.h>

namespace crashnote::report {

// The functions of libdw that reports use.
// clang-format off
#define CRASHNOTE_LIBDW_FUNCTIONS(F)                                                                       \
  F(dwfl_begin) F(dwfl_end) F(dwfl_report_begin) F(dwfl_report_end) F(dwfl_linux_proc_report)              \
  F(dwfl_linux_proc_find_elf) F(dwfl_standard_find_debuginfo) F(dwfl_addrmodule) F(dwfl_module_addrinfo)   \
  F(dwfl_module_addrdie) F(dwfl_module_getsrc) F(dwfl_lineinfo) F(dwfl_module_eh_cfi)                      \
  F(dwfl_module_dwarf_cfi) F(dwarf_cfi_addrframe) F(dwarf_frame_cfa) F(dwarf_frame_register)               \
  F(dwarf_attr) F(dwarf_attr_integrate) F(dwarf_formstring) F(dwarf_formudata) F(dwarf_formref_die)        \
  F(dwarf_haspc) F(dwarf_hasattr) F(dwarf_lowpc) F(dwarf_diename) F(dwarf_dieoffset)                       \
  F(dwarf_decl_line) F(dwarf_child) F(dwarf_siblingof) F(dwarf_tag) F(dwarf_getsrcfiles)                   \
  F(dwarf_filesrc)
// clang-format on

// libdw, opened the first time a report reads symbols: linked in, it and the
// libraries it needs would be loaded at every start of the program.
struct LibdwLibrary {
#define CRASHNOTE_LIBDW_POINTER(name) decltype(&::name) name = nullptr;
  CRASHNOTE_LIBDW_FUNCTIONS(CRASHNOTE_LIBDW_POINTER)
#undef CRASHNOTE_LIBDW_POINTER

  // The loaded library, or none when it cannot be opened.
  static const LibdwLibrary *load();
};

// The loaded library, for code that holds something only it could have made
// (a module of a symbol session, a DWARF entry).
const LibdwLibrary &libdw();

}  // namespace crashnote::report
