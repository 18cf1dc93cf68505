#include "PixelStorage.h"

#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t HugePageBytes = std::size_t{2} * 1024 * 1024;

} // namespace

PixelStorage AllocatePixels(std::size_t count) {
    if (count == 0) {
        return nullptr;
    }
    if (count > SIZE_MAX / sizeof(TPixel)) {
        throw std::bad_alloc();
    }
    const std::size_t bytes = count * sizeof(TPixel);
    void* memory = nullptr;
    if (bytes < HugePageBytes) {
        memory = std::malloc(bytes);
    } else if (::posix_memalign(&memory, HugePageBytes, bytes) != 0) {
        memory = nullptr;
    } else {
        // Only whole huge pages inside the buffer; the tail keeps small ones,
        // so the buffer never holds more memory than it asked for. Without
        // huge-page support madvise fails and nothing changes.
        ::madvise(memory, bytes / HugePageBytes * HugePageBytes, MADV_HUGEPAGE);
    }
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return PixelStorage(static_cast<TPixel*>(memory));
}
