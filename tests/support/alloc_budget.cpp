/*
 * Replaces the global operator new and delete with versions that can refuse memory on demand. Each
 * form of new goes through allocate, which asks refuse first; the throwing forms turn its null
 * into std::bad_alloc, the nothrow forms pass it on. AllocationLimit and AllocationPause hold no
 * data and only set the thread-local values that refuse reads.
 */
#include "alloc_budget.h"

#include <cstdlib>
#include <new>

namespace marbelin::test {

namespace {

// Plain thread-local values: operator new must not allocate to find out whether it may.
thread_local bool limited = false;
thread_local bool failOnce = false;
thread_local bool refusedOne = false;
thread_local std::size_t remaining = 0;
thread_local int pauses = 0;

// Whether this allocation is to be refused; counts it against the limit otherwise.
bool refuse() {
    if (!limited || pauses > 0)
        return false;
    // With allowed = 2, two calls pass and bring this to 0, and the third is refused.
    if (remaining > 0) {
        --remaining;
        return false;
    }
    refusedOne = true;
    // Lifting the limit here lets later allocations succeed, while refusedOne stays set for
    // refused().
    if (failOnce)
        limited = false;
    return true;
}

void* allocate(std::size_t size, std::size_t alignment) {
    if (refuse())
        return nullptr;
    // malloc(0) may return null, which would look like a refusal.
    if (size == 0)
        size = 1;
    // The forms without an alignment pass 0 and so end up here.
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    void* p = nullptr;
    // posix_memalign reports failure through its return value, and its memory is released with
    // free, as every delete below does.
    return ::posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
    void* p = allocate(size, alignment);
    if (!p)
        throw std::bad_alloc();
    return p;
}

} // namespace

// Overwrites the thread's one set of values, so limits do not nest: a second one replaces the
// first, and the end of either lifts the limit.
AllocationLimit::AllocationLimit(std::size_t allowed, bool once) {
    remaining = allowed;
    failOnce = once;
    refusedOne = false;
    limited = true;
}

AllocationLimit::~AllocationLimit() {
    limited = false;
}

bool AllocationLimit::refused() const {
    return refusedOne;
}

AllocationPause::AllocationPause() {
    // A counter rather than a flag, so that pauses can nest; the count left in remaining is
    // untouched meanwhile.
    ++pauses;
}

AllocationPause::~AllocationPause() {
    --pauses;
}

} // namespace marbelin::test

using marbelin::test::allocate;
using marbelin::test::allocateOrThrow;

// clang-format off
void* operator new(std::size_t n) { return allocateOrThrow(n, 0); }
void* operator new[](std::size_t n) { return allocateOrThrow(n, 0); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate(n, 0); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return allocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return allocate(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return allocate(n, static_cast<std::size_t>(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
// clang-format on
