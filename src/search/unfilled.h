#pragma once

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace tolva {

// An allocator that leaves the elements a vector is resized by as the
// memory had them (for numbers: not written), so that the threads which
// fill a large array, and not the one that sizes it, bring its pages in.
template <class T>
struct Unfilled : std::allocator<T> {
    Unfilled() = default;
    template <class U>
    Unfilled(const Unfilled<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

template <class T>
using UnfilledVector = std::vector<T, Unfilled<T>>;

}  // namespace tolva
