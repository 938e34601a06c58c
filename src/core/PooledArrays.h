#pragma once

#include <cstddef>
#include <limits>
#include <new>
#include <vector>

namespace tolvaris {

/// Storage for arrays that the frame reads by the thousand beside the pooled objects: a small one comes from a pool of
/// its size, so that arrays made together lie together on the pools' huge slabs; one of half a huge page or more takes
/// whole huge pages of its own; those between come from the ordinary allocator. What is given back is reused by arrays
/// of its size, and the pools last as long as the process.
void* TakeArray(std::size_t size, std::size_t alignment);
/// Gives back what `TakeArray(size, alignment)` handed out.
void GiveArray(void* storage, std::size_t size, std::size_t alignment);

/// Hands out a container's storage through TakeArray.
template <class T>
struct PooledAllocator {
    using value_type = T;

    PooledAllocator() = default;
    template <class U>
    PooledAllocator(const PooledAllocator<U>&) {}

    T* allocate(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(TakeArray(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* storage, std::size_t count) { GiveArray(storage, count * sizeof(T), alignof(T)); }

    friend bool operator==(PooledAllocator, PooledAllocator) { return true; }
};

template <class T>
using PooledVector = std::vector<T, PooledAllocator<T>>;

} // namespace tolvaris
