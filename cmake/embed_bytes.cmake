# Writes a C++ source that holds the bytes of one file:
#   cmake -DIN=file -DOUT=file.cpp -DSYMBOL=Name -P embed_bytes.cmake
# gives `const unsigned char tess::Name[]` and `const std::size_t tess::NameSize`.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT}.tmp "// Made by cmake/embed_bytes.cmake from ${IN}.\n#include <cstddef>\nnamespace tess {\n"
  "extern const unsigned char ${SYMBOL}[];\nextern const std::size_t ${SYMBOL}Size;\n"
  "const unsigned char ${SYMBOL}[] = {\n${bytes}\n};\nconst std::size_t ${SYMBOL}Size = ${size};\n}  // namespace tess\n")
file(RENAME ${OUT}.tmp ${OUT})
