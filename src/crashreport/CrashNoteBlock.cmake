# crashnote_attach_block(<target> <options-file> [FORM section|trailer] [LEAK_FLAGS <n>])
#
# After each link, writes the crash reporter's configuration block into the
# target's program file. Without the block the reporter stays inactive and a
# program that creates a TCrashNote stops at start-up; configure with
# -DCRASHNOTE_ATTACH_BLOCK=OFF to build such a program on purpose.
option(CRASHNOTE_ATTACH_BLOCK "Write the crash reporter's configuration block into the programs" ON)
# The block tool that writes the blocks; this tree's own by default. A
# sanitized tree names the plain tree's: the tool reads every program's whole
# debug data, which takes it minutes per program when it is instrumented
# itself (its own tests still run the instrumented one).
set(CRASHNOTE_BLOCK_TOOL "" CACHE FILEPATH "The cnblock program that writes the blocks (empty: this tree's own)")

function(crashnote_attach_block target options_file)
  cmake_parse_arguments(PARSE_ARGV 2 CN "" "FORM;LEAK_FLAGS" "")
  if(NOT CN_FORM)
    set(CN_FORM section)
  endif()
  if(NOT CN_LEAK_FLAGS)
    set(CN_LEAK_FLAGS 0)
  endif()
  get_filename_component(options_path "${options_file}" ABSOLUTE)
  # Relink when the options change, so the new block is written.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${options_path}")
  if(NOT CRASHNOTE_ATTACH_BLOCK)
    return()
  endif()
  set(objcopy "${CMAKE_OBJCOPY}")
  if(NOT objcopy)
    set(objcopy objcopy)
  endif()
  if(CRASHNOTE_BLOCK_TOOL)
    set(tool "${CRASHNOTE_BLOCK_TOOL}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${tool}")
  else()
    set(tool $<TARGET_FILE:cnblock>)
    add_dependencies(${target} cnblock)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${tool} --options "${options_path}" --form ${CN_FORM}
            --leak-flags ${CN_LEAK_FLAGS}
            --objcopy "${objcopy}" $<TARGET_FILE:${target}>
    COMMENT "Writing the CrashNote block into ${target}"
    VERBATIM)
endfunction()
