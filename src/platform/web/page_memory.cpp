// The page's memory copies: memcpy, memmove and memset as WebAssembly's own bulk memory
// instructions (memory.copy, memory.fill) for every caller, the libraries built from Debian's
// sources included, in place of the C library's, which hands each copy of 512 bytes or more to
// JavaScript. Built with -mbulk-memory (cmake/web_libs.cmake), which is what makes the compiler
// emit those instructions for the builtins below rather than calls.
#include <cstddef>

extern "C" {

void* memcpy(void* dest, const void* src, std::size_t n) { return __builtin_memmove(dest, src, n); }

void* memmove(void* dest, const void* src, std::size_t n) { return __builtin_memmove(dest, src, n); }

void* memset(void* dest, int c, std::size_t n) { return __builtin_memset(dest, c, n); }

}  // extern "C"
