# Warnings for the project's own targets.
function(plx_warnings target)
  # -Wrestrict: GCC 12 reports false positives inside std::string concatenation at -O2.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-restrict)
endfunction()
