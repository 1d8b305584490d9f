# Parsing Qt's and GoogleTest's headers is most of the work of compiling a
# file here, so each tree of targets shares one precompiled copy of them:
# the code's own targets one, the targets that link GoogleTest another.
#
# The compiler takes a precompiled header only where the flags and the macros
# it was made with match the file's; elsewhere it reads the headers again, so
# a target it does not fit still builds, only slower. Hence the copies are
# made with the flags of the directory whose targets use them (the
# ThreadSanitizer pass instruments the reporter's folders alone), and a target
# with compile options of its own (-O0, -g0, a fuzzer's) reads its headers
# itself.

set(VELDORIN_PRECOMPILED_HEADERS
  <algorithm> <cstdint> <functional> <map> <memory> <mutex> <optional> <string> <vector>
  <QByteArray> <QDateTime> <QObject> <QString> <QStringList> <QVariant>)

# Through a precompiled header GCC 12 loses that <string> is a system header
# and warns falsely (-Warray-bounds) where these files join strings with
# operator+; they read their headers themselves.
set(VELDORIN_FILES_WITHOUT_PRECOMPILED_HEADERS
  src/crashreport/send/smtp/message_layout.cpp
  tests/crashreport/report/whole_report_test.cpp
  tests/crashreport/send/smtp/smtp_sending_test.cpp
  tests/crashreport/send/web/proxy_upload_test.cpp)

# Sets <out> to TRUE when <target> gets the usage requirements of <wanted>:
# directly, or through the public side of what it links.
function(_veldorin_inherits target wanted out)
  set(pending ${target})
  set(seen)
  set(found FALSE)
  set(first TRUE)
  while(pending AND NOT found)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      set(current ${aliased})
    endif()
    if(current STREQUAL wanted)
      set(found TRUE)
      break()
    endif()
    set(links)
    if(first)
      get_target_property(links ${current} LINK_LIBRARIES)
      set(first FALSE)
    else()
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    endif()
    foreach(link IN LISTS links)
      # What a static library links privately reaches the program's link only.
      if(link AND NOT link MATCHES "^\\$<LINK_ONLY:")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_veldorin_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _veldorin_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# veldorin_make_precompiled_headers(<name>): <name>_headers, the copy for
# targets that use Qt, and <name>_gtest_headers for those that link
# GoogleTest too, made with the calling directory's flags.
function(veldorin_make_precompiled_headers name)
  add_library(${name}_headers OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
  target_link_libraries(${name}_headers PRIVATE Qt6::Core)
  target_precompile_headers(${name}_headers PRIVATE ${VELDORIN_PRECOMPILED_HEADERS})
  if(TARGET GTest::gtest)
    add_library(${name}_gtest_headers OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
    target_link_libraries(${name}_gtest_headers PRIVATE Qt6::Core GTest::gtest)
    target_precompile_headers(${name}_gtest_headers PRIVATE ${VELDORIN_PRECOMPILED_HEADERS} <gtest/gtest.h>)
  endif()
endfunction()

# veldorin_use_precompiled_headers_below(<name>): every target made in the
# calling directory and below it that uses Qt, has no precompiled header yet
# and no compile options of its own takes <name>'s copies.
function(veldorin_use_precompiled_headers_below name)
  _veldorin_targets_below(${CMAKE_CURRENT_SOURCE_DIR} targets)
  get_property(directory_options DIRECTORY PROPERTY COMPILE_OPTIONS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(own_headers ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(own_headers OR reused OR NOT "${options}" STREQUAL "${directory_options}")
      continue()
    endif()
    _veldorin_inherits(${target} Qt6::Core uses_qt)
    if(NOT uses_qt)
      continue()
    endif()
    _veldorin_inherits(${target} GTest::gtest uses_gtest)
    if(uses_gtest AND TARGET ${name}_gtest_headers)
      target_precompile_headers(${target} REUSE_FROM ${name}_gtest_headers)
    else()
      target_precompile_headers(${target} REUSE_FROM ${name}_headers)
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
      cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
      if(source IN_LIST VELDORIN_FILES_WITHOUT_PRECOMPILED_HEADERS)
        set_source_files_properties(${PROJECT_SOURCE_DIR}/${source} TARGET_DIRECTORY ${target}
                                    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endforeach()
endfunction()
