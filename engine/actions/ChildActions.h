// The children of a composite action (sequence, spawn), held in the action
// itself up to a few, so that making a composite of a handful of steps, the
// common case, costs one allocation: the composite.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/ObjectPool.h"

namespace engine {

struct ChildAction {
    RefPtr<FiniteTimeAction> action;
    float start = 0;  // where the child begins, as a fraction of the composite's time (sequences)
};

class ChildActions {
public:
    static constexpr size_t kInline = 4;

    ChildActions() = default;
    // The children in order; empty when the list is empty or holds a null
    // (with a warning naming `what`).
    ChildActions(std::span<FiniteTimeAction* const> actions, const char* what);

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    ChildAction& operator[](size_t i) { return i < kInline ? _inline[i] : _overflow[i - kInline]; }
    const ChildAction& operator[](size_t i) const { return i < kInline ? _inline[i] : _overflow[i - kInline]; }
    FiniteTimeAction* action(size_t i) const { return (*this)[i].action.get(); }

private:
    std::array<ChildAction, kInline> _inline;
    std::vector<ChildAction, object_pool::Allocator<ChildAction>> _overflow;
    size_t _size = 0;
};

}  // namespace engine
