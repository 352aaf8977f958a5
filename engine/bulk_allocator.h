#pragma once
// An allocator for the large tables a load fills from end to end (the quiz's bytes, its line
// table). Elements are left uninitialised until written, so a buffer that read() is about to
// fill is not cleared first. The whole 2 MiB pages inside a large block are advised onto the
// kernel's huge pages: filling a fresh 40 MB buffer then takes a few dozen page faults instead
// of ten thousand, which is most of what the first open of a large quiz in a new process costs.
// Everything comes from plain operator new, so running out of memory is std::bad_alloc and a
// block freed by an earlier load is reused as before.
#include <cstddef>
#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <type_traits>
#include <utility>

namespace marbelin {

template <typename T> class BulkAllocator {
    static_assert(std::is_trivially_destructible_v<T>);

  public:
    using value_type = T;

    BulkAllocator() = default;
    template <typename U> BulkAllocator(const BulkAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        const std::size_t bytes = n * sizeof(T);
        void* p = ::operator new(bytes);
        // Only advice, and only for the whole huge pages inside the block: where the kernel has
        // none to give, ordinary pages serve. A block the allocator hands back from its free
        // list has been touched already and is not changed by it.
        const auto from = (reinterpret_cast<std::uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
        const auto to = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kHugePage - 1);
        if (from < to)
            ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { ::operator delete(p); }
    // Default-initialising: a resized buffer is not written until its contents arrive.
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const BulkAllocator&, const BulkAllocator&) { return true; }

  private:
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;
};

} // namespace marbelin
