// The engine's one rule for walking a container that changes during the walk.
//
// A walk visits the elements that were in the container when it began, in
// the container's order. An element removed before the walk reaches it is
// skipped; an element added during the walk is first visited by the next
// walk. Every element the walk may still reach is kept alive until the walk
// ends, so a handler may remove any element, itself included, even when the
// container held the last reference to it.
//
// Array::snapshot, the action manager's update, the scheduler's tick, touch
// dispatch, notification posting and a node's walks over its children
// (onEnter, onExit, cleanup) all follow it.
#pragma once

#include <vector>

#include "engine/base/ObjectPool.h"
#include "engine/base/Ref.h"

namespace engine {

// Strong references to `items`, in order: a walk's hold on a list of plain
// pointers, kept in the object pool (nodes enter and leave every frame).
template <class T, class Allocator>
std::vector<RefPtr<T>, object_pool::Allocator<RefPtr<T>>> retainAll(const std::vector<T*, Allocator>& items) {
    return std::vector<RefPtr<T>, object_pool::Allocator<RefPtr<T>>>(items.begin(), items.end());
}

}  // namespace engine
