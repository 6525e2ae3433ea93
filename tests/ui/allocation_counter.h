// Counts every allocation of the test program that includes it (one file a program), so a test
// can count those of one call.
#pragma once

#include <cstdlib>
#include <new>

namespace allocation_counter {
inline long allocations = 0;
}

void* operator new(std::size_t size)
{
    ++allocation_counter::allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Every plain form, so that each allocation pairs with a release of its own kind.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocation_counter::allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
