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
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
