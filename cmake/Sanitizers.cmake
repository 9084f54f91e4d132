# The test tree runs everything under AddressSanitizer and UndefinedBehaviorSanitizer;
# any report stops the process, so ctest counts it as a failure.
if(PLX_TREE STREQUAL "test")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()
