# The test tree runs everything under AddressSanitizer and UndefinedBehaviorSanitizer;
# any report stops the process, so ctest counts it as a failure.
if(PLX_TREE STREQUAL "test")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz tree (Clang, -DPLX_FUZZ=ON): every project library carries libFuzzer's coverage
# instrumentation beside the sanitizers, so the fuzzer sees inside the reader and everything it
# reaches; only the fuzz targets link libFuzzer itself.
option(PLX_FUZZ "build the libFuzzer targets (Clang only)" OFF)
if(PLX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PLX_FUZZ needs Clang: configure the tree with CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()
