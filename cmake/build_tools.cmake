# Builds are repeated often (three passes per test run), so where Debian's
# ccache and mold are installed every pass uses them: the cache gives back
# the objects of an unchanged file, and mold links in a fraction of ld's time.
# VELDORIN_FAST_BUILD_TOOLS=OFF builds with the plain compiler and linker.
option(VELDORIN_FAST_BUILD_TOOLS "Compile through ccache and link with mold where they are installed" ON)
if(VELDORIN_FAST_BUILD_TOOLS)
  find_program(VELDORIN_CCACHE ccache)
  if(VELDORIN_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(launcher sh ${CMAKE_CURRENT_LIST_DIR}/ccache_compile.sh ${VELDORIN_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  endif()
  # Nothing here reads where an optimized build keeps its local variables
  # (the reporter reads routines, scopes and lines), and tracking them is a
  # fifth of an optimized compile.
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-fno-var-tracking>)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=mold VELDORIN_LINKS_WITH_MOLD)
  if(VELDORIN_LINKS_WITH_MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endif()
