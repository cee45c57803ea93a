// A copyable callable like std::function whose callable object lives in the
// engine's object pool. Actions that call back (CallFunc and its kin) are
// made and dropped many times a second, and std::function takes from the heap
// every capture that is not trivially copyable (a held node, a string).
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/base/ObjectPool.h"

namespace engine {

namespace pooled_function {
template <class T>
constexpr bool isStdFunction = false;
template <class S>
constexpr bool isStdFunction<std::function<S>> = true;
}  // namespace pooled_function

template <class Signature>
class PooledFunction;

template <class R, class... Args>
class PooledFunction<R(Args...)> {
public:
    PooledFunction() = default;
    PooledFunction(std::nullptr_t) {}  // NOLINT: converts as std::function does

    // Holds a copy of `function`; a null function pointer or an empty
    // std::function makes an empty one.
    template <class F, class Stored = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<Stored, PooledFunction> &&
                                       std::is_invocable_r_v<R, Stored&, Args...>>>
    PooledFunction(F&& function) {  // NOLINT: converts as std::function does
        static_assert(alignof(Stored) <= alignof(std::max_align_t), "over-aligned callables are not pooled");
        using Given = std::remove_cvref_t<F>;  // a function itself, not a pointer to one, is never null
        if constexpr (std::is_pointer_v<Given> || std::is_member_pointer_v<Given> ||
                      pooled_function::isStdFunction<Given>)
            if (!function) return;
        void* block = object_pool::allocate(sizeof(Stored));
        try {
            _object = new (block) Stored(std::forward<F>(function));
        } catch (...) {
            object_pool::deallocate(block, sizeof(Stored));
            throw;
        }
        _operations = &kOperations<Stored>;
    }

    PooledFunction(const PooledFunction& other)
        : _object(other._operations ? other._operations->copy(other._object) : nullptr),
          _operations(other._operations) {}
    PooledFunction(PooledFunction&& other) noexcept
        : _object(std::exchange(other._object, nullptr)), _operations(std::exchange(other._operations, nullptr)) {}
    PooledFunction& operator=(PooledFunction other) noexcept {
        std::swap(_object, other._object);
        std::swap(_operations, other._operations);
        return *this;
    }
    ~PooledFunction() {
        if (_operations) _operations->destroy(_object);
    }

    explicit operator bool() const { return _operations != nullptr; }
    // Throws std::bad_function_call when empty, as std::function does.
    R operator()(Args... args) const {
        if (!_operations) throw std::bad_function_call();
        return _operations->invoke(_object, std::forward<Args>(args)...);
    }

private:
    struct Operations {
        R (*invoke)(void* object, Args&&... args);
        void* (*copy)(const void* object);
        void (*destroy)(void* object) noexcept;
    };

    template <class Stored>
    static R invokeStored(void* object, Args&&... args) {
        return std::invoke(*static_cast<Stored*>(object), std::forward<Args>(args)...);
    }
    template <class Stored>
    static void* copyStored(const void* object) {
        void* block = object_pool::allocate(sizeof(Stored));
        try {
            return new (block) Stored(*static_cast<const Stored*>(object));
        } catch (...) {
            object_pool::deallocate(block, sizeof(Stored));
            throw;
        }
    }
    template <class Stored>
    static void destroyStored(void* object) noexcept {
        static_cast<Stored*>(object)->~Stored();
        object_pool::deallocate(object, sizeof(Stored));
    }
    template <class Stored>
    static constexpr Operations kOperations{&invokeStored<Stored>, &copyStored<Stored>, &destroyStored<Stored>};

    void* _object = nullptr;
    const Operations* _operations = nullptr;
};

}  // namespace engine
