// Counts a test's allocations: every C++ allocation (each unaligned form of new, all on malloc so
// that every delete matches) and, without the address sanitizer (which owns malloc), every C
// allocation too, glibc's. It replaces the program's allocator, so exactly one source file of a
// test program includes it; nothing is counted until a test turns `counting` on.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace tess::allocation_count {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

inline void note() {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}

// The allocations `step` makes.
template <class Step>
long during(Step&& step) {
  allocations = 0;
  counting = true;
  step();
  counting = false;
  return allocations.load();
}

}  // namespace tess::allocation_count

// GCC's optimiser cannot see that malloc's memory handed out by new goes back to free in delete
// once the calls are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  tess::allocation_count::note();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  tess::allocation_count::note();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  tess::allocation_count::note();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  tess::allocation_count::note();
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* malloc(std::size_t size) {
  tess::allocation_count::note();
  return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
  tess::allocation_count::note();
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
  tess::allocation_count::note();
  return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
}
#endif
