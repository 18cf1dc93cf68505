#pragma once

// Heap allocations made through operator new so far, in every thread. The
// count comes from AllocationCount.cpp, which replaces the global operator
// new; it sits in a file of its own so that no caller inlines the
// replacements and sees new paired with free.
long HeapAllocations();
