#pragma once
// An allocator for large tables that start all zero (the line statuses): a large one is mapped
// straight from the kernel, whose fresh pages read as zero and cost nothing until a status is
// first written into them, so a quiz of millions of lines does not pay to clear memory it may
// never touch. Small tables come from operator new and are cleared as usual. Elements are left
// as the memory holds them (zero), so it suits only types for which all-zero bytes are the
// value wanted.
#include <cstddef>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <type_traits>
#include <utility>

namespace marbelin {

template <typename T> class ZeroedAllocator {
    static_assert(std::is_trivially_default_constructible_v<T> &&
                  std::is_trivially_destructible_v<T>);

  public:
    using value_type = T;

    ZeroedAllocator() = default;
    template <typename U> ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kMapFrom) {
            void* p = ::operator new(bytes);
            std::memset(p, 0, bytes);
            return static_cast<T*>(p);
        }
        void* p =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kMapFrom)
            ::operator delete(p);
        else
            ::munmap(p, bytes);
    }
    // Value-initialising an element writes nothing: the memory is zero already.
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }

  private:
    // Below this a mapping costs more than clearing the memory.
    static constexpr std::size_t kMapFrom = std::size_t{1} << 20;
};

} // namespace marbelin
