#pragma once
// A limit on the allocations of the test program, so that a test can make memory run out at
// any allocation it chooses instead of exhausting the machine. Linking alloc_budget.cpp into a
// test program replaces its global operator new and delete; while no limit is set they are
// malloc and free. The limit holds on the thread that set it only.
#include <cstddef>

namespace marbelin::test {

class AllocationLimit {
  public:
    // From now on `allowed` more allocations succeed; the ones after them throw std::bad_alloc
    // (all of them, or only the first when once is true) until the object goes.
    explicit AllocationLimit(std::size_t allowed, bool once = false);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

    // Whether an allocation has been refused under this limit.
    bool refused() const;
};

// Lifts the limit while it lives, for what a test keeps for itself (a fake control's rows).
class AllocationPause {
  public:
    AllocationPause();
    ~AllocationPause();
    AllocationPause(const AllocationPause&) = delete;
    AllocationPause& operator=(const AllocationPause&) = delete;
};

} // namespace marbelin::test
