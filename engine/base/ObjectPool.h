// Memory for engine objects. A battle makes and drops thousands of small
// objects a second (sprites, actions, their sequences), a few dozen sizes in
// all, so each size class keeps the blocks its objects gave back and hands
// them out again: in steady state making an object costs a pop from a list
// instead of a trip through the heap. Blocks are carved from large chunks
// that stay with the process, so memory stays at the peak a battle needed.
//
// Like the rest of the engine it belongs to one thread at a time (the GL
// thread rule) and takes no locks. Builds under AddressSanitizer use the
// heap for every object, so that the sanitizer sees each one.
#pragma once

#include <cstddef>

namespace engine::object_pool {

// Memory for an object of `size` bytes, aligned for any type; throws
// std::bad_alloc as operator new does.
void* allocate(std::size_t size);
// Gives back memory from allocate(size) of the same size.
void deallocate(void* block, std::size_t size) noexcept;

// A standard allocator drawing on the pool, for the small containers the
// engine makes and drops every frame (a composite's children, the action
// table's entries).
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}  // NOLINT: rebinding is implicit by design
    T* allocate(std::size_t count) { return static_cast<T*>(object_pool::allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { object_pool::deallocate(block, count * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::object_pool
