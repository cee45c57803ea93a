#include "engine/base/ObjectPool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_USES_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_USES_HEAP 1
#endif
#endif

namespace engine::object_pool {

#ifdef ENGINE_POOL_USES_HEAP

void* allocate(std::size_t size) { return ::operator new(size); }
void deallocate(void* block, std::size_t) noexcept { ::operator delete(block); }

#else

namespace {

// Blocks come in steps of the fundamental alignment; larger objects (a
// scene, a battle) are rare and go to the heap.
constexpr std::size_t kStep = alignof(std::max_align_t);
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kClasses = kLargestPooled / kStep;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Each chunk starts with a link to the one made before it, so the chunks
// stay reachable for leak checkers; they are never given back.
struct alignas(std::max_align_t) Chunk {
    Chunk* previous;
};

// Plain pointers, zero before any constructor runs and never destroyed, so
// objects made or dropped during static initialisation or at exit are safe.
constinit std::array<FreeBlock*, kClasses> freeLists{};
constinit Chunk* newestChunk = nullptr;

std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

// Fills an empty size class with the blocks of a new chunk.
void refill(std::size_t sizeClass) {
    const std::size_t blockBytes = (sizeClass + 1) * kStep;
    auto* chunk = static_cast<Chunk*>(::operator new(kChunkBytes));
    chunk->previous = newestChunk;
    newestChunk = chunk;
    std::byte* first = reinterpret_cast<std::byte*>(chunk) + sizeof(Chunk);
    const std::size_t count = (kChunkBytes - sizeof(Chunk)) / blockBytes;
    FreeBlock* list = freeLists[sizeClass];
    for (std::size_t i = count; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(first + i * blockBytes);
        block->next = list;
        list = block;
    }
    freeLists[sizeClass] = list;
}

}  // namespace

void* allocate(std::size_t size) {
    if (size > kLargestPooled) return ::operator new(size);
    const std::size_t sizeClass = classOf(size);
    if (!freeLists[sizeClass]) refill(sizeClass);
    FreeBlock* block = freeLists[sizeClass];
    freeLists[sizeClass] = block->next;
    return block;
}

void deallocate(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    const std::size_t sizeClass = classOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = freeLists[sizeClass];
    freeLists[sizeClass] = freed;
}

#endif

}  // namespace engine::object_pool
