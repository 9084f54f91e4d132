# cmake -DIN=form.dfm -DOUT=source.cpp -DSYMBOL=Name -P EmbedForm.cmake
# Writes a C++ source defining `extern const char* const SYMBOL`, the form text as it stands
# (bytes, so that no character of the form needs escaping).
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('[^']*',){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUT}.tmp"
  "// Generated from ${IN} at build time; do not edit.\n"
  "namespace {\nconst char kText[] = {\n    ${bytes}'\\0'};\n}\n"
  "extern const char* const ${SYMBOL};\nconst char* const ${SYMBOL} = kText;\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
