/*
 * Turns rows of packed source pixels into opaque 32-bit ones, and fills rows with one value. On
 * x86 a vector loop takes whole blocks and scalar code finishes from the first pixel not yet
 * written; elsewhere scalar code does the whole row. Both paths must give identical pixels, so a
 * change to one belongs in the other. SSE2 is taken for granted on x86, while SSSE3 is used only
 * after asking the processor.
 */
#include "PixelRows.h"

#include "ByteReader.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#include <tmmintrin.h>
#define KADROLET_X86 1
#endif

namespace {

// Four pixels are three little-endian words: B0G0R0B1 G1R1B2G2 R2B3G3R3.
void OpaqueFromBgrPlain(const std::uint8_t* src, TPixel* dst, std::size_t count) {
    std::size_t x = 0;
    for (; x + 4 <= count; x += 4, src += 12) {
        const std::uint32_t w0 = LoadLe32(src);
        const std::uint32_t w1 = LoadLe32(src + 4);
        const std::uint32_t w2 = LoadLe32(src + 8);
        dst[x] = OpaqueAlpha | w0;
        // The top byte of w0 is B1, and w1 << 8 puts G1 and R1 above it. B2 also lands in the top
        // byte, where the alpha's set bits cover it, so no masking is needed.
        dst[x + 1] = OpaqueAlpha | w0 >> 24 | w1 << 8;
        dst[x + 2] = OpaqueAlpha | w1 >> 16 | w2 << 16;
        dst[x + 3] = OpaqueAlpha | w2 >> 8;
    }
    // Byte by byte, since a word load for the last pixel would read one byte past the row.
    for (; x < count; ++x, src += 3) {
        dst[x] = OpaqueAlpha | TPixel{src[2]} << 16 | TPixel{src[1]} << 8 | src[0];
    }
}

#ifdef KADROLET_X86

// Sixteen pixels from 48 bytes in four loads that never reach past them.
__attribute__((target("ssse3"))) void OpaqueFromBgrSsse3(const std::uint8_t* src, TPixel* dst,
                                                         std::size_t count) {
    // An index of -1 yields a zero byte, left for alpha. The first mask spreads bytes 0 to 11 of a
    // load, the second bytes 4 to 15.
    const __m128i low = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i high = _mm_setr_epi8(4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(OpaqueAlpha));
    const auto load = [](const std::uint8_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    const auto store = [](TPixel* p, __m128i v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    };
    std::size_t x = 0;
    for (; x + 16 <= count; x += 16, src += 48) {
        const __m128i a = load(src);
        const __m128i b = load(src + 12);
        const __m128i c = load(src + 24);
        // The last four pixels start at byte 36, but a load there would run to byte 51. Loading
        // from 32 ends at byte 47, and the second mask skips the four extra bytes in front.
        const __m128i d = load(src + 32);
        store(dst + x, _mm_or_si128(_mm_shuffle_epi8(a, low), alpha));
        store(dst + x + 4, _mm_or_si128(_mm_shuffle_epi8(b, low), alpha));
        store(dst + x + 8, _mm_or_si128(_mm_shuffle_epi8(c, low), alpha));
        store(dst + x + 12, _mm_or_si128(_mm_shuffle_epi8(d, high), alpha));
    }
    // The loop has advanced src but not dst, hence dst + x. At most 15 pixels are left.
    OpaqueFromBgrPlain(src, dst + x, count - x);
}

bool HasSsse3() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return has;
}

#endif

} // namespace

void FillPixels(TPixel* dst, std::size_t count, TPixel value) {
    std::size_t x = 0;
#ifdef KADROLET_X86
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    for (; x + 4 <= count; x += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), four);
    }
#endif
    std::fill(dst + x, dst + count, value);
}

void OpaqueFromBgr(const std::uint8_t* src, TPixel* dst, std::size_t count) {
#ifdef KADROLET_X86
    // The SSSE3 function is compiled for that instruction set whatever the build targets, so
    // calling it unchecked could raise an illegal instruction.
    if (HasSsse3()) {
        OpaqueFromBgrSsse3(src, dst, count);
        return;
    }
#endif
    OpaqueFromBgrPlain(src, dst, count);
}

void OpaqueFromBgrx(const std::uint8_t* src, TPixel* dst, std::size_t count) {
    std::size_t x = 0;
#ifdef KADROLET_X86
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(OpaqueAlpha));
    for (; x + 4 <= count; x += 4) {
        // x86 is little-endian, so blue lands in the low byte and the unused fourth byte in the
        // top one, where alpha covers it.
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_or_si128(four, alpha));
    }
#endif
    for (; x < count; ++x) {
        dst[x] = OpaqueAlpha | LoadLe32(src + 4 * x);
    }
}

void OpaqueFromFields16(const std::uint8_t* src, TPixel* dst, std::size_t count,
                        const std::array<Field16, 3>& fields) {
    std::size_t x = 0;
#ifdef KADROLET_X86
    // Each channel in sixteen-bit lanes, as Field16::Scale computes it; the
    // constants are made once, outside the loop.
    struct Lanes {
        __m128i Mask, Shift, Round, Multiplier, PostShift;
    };
    const auto lanesOf = [](const Field16& f) {
        return Lanes{_mm_set1_epi16(static_cast<short>(f.Mask)),
                     _mm_cvtsi32_si128(static_cast<int>(f.Shift)),
                     _mm_set1_epi16(static_cast<short>(f.Round)),
                     _mm_set1_epi16(static_cast<short>(f.Multiplier)),
                     _mm_cvtsi32_si128(static_cast<int>(f.PostShift))};
    };
    const Lanes r = lanesOf(fields[0]);
    const Lanes g = lanesOf(fields[1]);
    const Lanes b = lanesOf(fields[2]);
    const __m128i times255 = _mm_set1_epi16(255);
    const auto channel = [times255](__m128i values, const Lanes& f) {
        const __m128i field = _mm_srl_epi16(_mm_and_si128(values, f.Mask), f.Shift);
        // The low-half multiply keeps sixteen bits, so field * 255 + Round must stay below 65536:
        // a field of 255 gives 65025, leaving 510 for Round. The high-half multiply and last shift
        // then stand in for a division.
        const __m128i scaled = _mm_add_epi16(_mm_mullo_epi16(field, times255), f.Round);
        return _mm_srl_epi16(_mm_mulhi_epu16(scaled, f.Multiplier), f.PostShift);
    };
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(0xFF00));
    for (; x + 8 <= count; x += 8) {
        const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * x));
        const __m128i red = channel(values, r);
        const __m128i green = channel(values, g);
        const __m128i blue = channel(values, b);
        // Blue and green form each pixel's low half, red and alpha its high.
        const __m128i low = _mm_or_si128(blue, _mm_slli_epi16(green, 8));
        const __m128i high = _mm_or_si128(red, alpha);
        // Interleaving puts each high lane above its low one: blue 0x40, green 0x80 and red 0x20
        // give 0x8040 and 0xFF20, stored as 0xFF208040.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_unpacklo_epi16(low, high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x + 4), _mm_unpackhi_epi16(low, high));
    }
#endif
    for (; x < count; ++x) {
        const std::uint32_t value = src[2 * x] | std::uint32_t{src[2 * x + 1]} << 8;
        dst[x] = OpaqueAlpha | fields[0].Scale(value) << 16 | fields[1].Scale(value) << 8 |
                 fields[2].Scale(value);
    }
}
