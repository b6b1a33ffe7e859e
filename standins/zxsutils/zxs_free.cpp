/*
 * Frees a block with the COM task allocator, so the block must come from there; null does nothing.
 */
#include "sdk/store.h"

void __cdecl zxsFree(void* block)
{
    ::CoTaskMemFree(block);
}
