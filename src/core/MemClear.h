#pragma once
// The block clear of the flag maps, sprite buffers and the like (blocks of up to several
// hundred kilobytes).

#include <cstddef>

// Sets `length` bytes at `block` to zero.
void memclear(void* block, size_t length);
