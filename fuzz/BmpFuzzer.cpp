// Feeds every input to both picture readers. They may only ever fail with
// Exception; anything else (a crash, a sanitizer report, another exception
// escaping) is a finding.

#include "platform/graphics/BmpReader.h"
#include "platform/graphics/Exception.h"
#include "platform/graphics/IcoReader.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// Keeps each input quick: a 1-megapixel picture is as good as a
// 256-megapixel one for finding faults, and the full limit has its own tests.
constexpr std::int64_t FuzzMaxPixels = std::int64_t{1} << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    try {
        const TBitmap picture = DecodeBmp(file, FuzzMaxPixels);
        (void)picture;
    } catch (const Exception&) {
    }
    try {
        const TBitmap picture = DecodeIco(file, FuzzMaxPixels);
        (void)picture;
    } catch (const Exception&) {
    }
    return 0;
}
