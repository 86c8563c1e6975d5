# The fuzz targets, built by clang in a build of their own under <build>/fuzz whenever this build
# is; the test suite runs each for a few seconds on its seed corpus (new inputs go to the build
# folder, never into the source tree). A long run is the same program with -runs=N.
find_program(TRELLUNE_CLANGXX clang++)
find_program(TRELLUNE_CLANG clang)
if(NOT TRELLUNE_CLANGXX OR NOT TRELLUNE_CLANG)
  message(WARNING "clang not found: the fuzz targets are not built (scripts/packages.txt lists it)")
  return()
endif()
include(ExternalProject)
ExternalProject_Add(fuzz_targets
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=${TRELLUNE_CLANG}
             -DCMAKE_CXX_COMPILER=${TRELLUNE_CLANGXX} -DTRELLUNE_FUZZ=ON -DTRELLUNE_TESTS=OFF -DTRELLUNE_BENCH=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target settings_document_fuzzer
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
set(fuzz_scratch ${CMAKE_BINARY_DIR}/fuzz/corpus/settings)
add_test(NAME settings_document_fuzz_short
         COMMAND sh -c "mkdir -p '${fuzz_scratch}' && exec '${CMAKE_BINARY_DIR}/fuzz/fuzz/settings_document_fuzzer' \
-max_total_time=8 -max_len=4096 -rss_limit_mb=2048 '${fuzz_scratch}' '${CMAKE_SOURCE_DIR}/fuzz/corpus/settings'")
