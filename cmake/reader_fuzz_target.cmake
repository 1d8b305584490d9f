# A reader's fuzz target: <prefix>_<reader>_fuzz_smoke runs fuzz/<reader>_fuzz.cpp
# (beside the calling CMakeLists.txt) over seeded mutations in every build; with
# Clang, <prefix>_<reader>_fuzzer is a libFuzzer binary that builds the reader's
# sources (the unnamed arguments) again with coverage instrumentation.
#   SEEDS: files the smoke run mutates besides its own seeds.
#   FUZZER_LIBS: what the libFuzzer binary links for the code it does not build.
function(reader_fuzz_target prefix reader inputs_per_seed library)
  cmake_parse_arguments(ARG "" "" "SEEDS;FUZZER_LIBS" ${ARGN})
  set(smoke ${prefix}_${reader}_fuzz_smoke)
  add_executable(${smoke} fuzz/${reader}_fuzz.cpp ${PROJECT_SOURCE_DIR}/tests/fuzz/reader_fuzz_smoke_main.cpp)
  target_link_libraries(${smoke} PRIVATE ${library})
  add_test(NAME ${smoke} COMMAND ${smoke} ${inputs_per_seed} ${ARG_SEEDS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(fuzzer ${prefix}_${reader}_fuzzer)
    add_executable(${fuzzer} fuzz/${reader}_fuzz.cpp ${ARG_UNPARSED_ARGUMENTS})
    target_compile_options(${fuzzer} PRIVATE -fsanitize=fuzzer,address)
    target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer,address)
    target_link_libraries(${fuzzer} PRIVATE ${ARG_FUZZER_LIBS} Qt6::Core)
  endif()
endfunction()
