#include "PngImage.h"

#include <array>
#include <bit>
#include <csetjmp>
#include <exception>
#include <new>
#include <png.h>
#include <vector>

namespace {

// A PNG stream: the 8-byte signature, then the header chunk (length 13,
// "IHDR", width and height big-endian, sample depth, colour type, ...).
constexpr std::array<std::uint8_t, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t PeekBytes = 26;

// libpng's own limits: no chunk held or cached beyond these, so ancillary
// chunks cannot make it allocate without bound. An ICC profile inflates to
// at most ChunkMallocMax; one larger than MaxProfileBytes is then dropped.
constexpr png_uint_32 ChunkCacheMax = 128;
constexpr png_alloc_size_t ChunkMallocMax = std::size_t{8} * 1024 * 1024;

int ChannelsOf(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 0;
    }
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Everything libpng's callbacks need. A failure inside them is turned into
// png_error, which jumps back out of libpng; a read failure of the source
// is kept here and thrown again once libpng is left behind.
struct PngJob {
    const ByteSource* Source = nullptr;
    std::uint64_t Next = 0;
    std::uint64_t End = 0;
    std::exception_ptr ReadFailure;
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    bool ProfileDamaged = false;
    int ProfileChunks = 0; // the iCCP chunks met before the picture data
};

constexpr std::uint32_t IccpType = 0x69434350; // "iCCP"

void ReadData(png_structp png, png_bytep out, png_size_t size) {
    auto& job = *static_cast<PngJob*>(png_get_io_ptr(png));
    bool read = false;
    try {
        read = size <= job.End - job.Next && job.Source->Read(job.Next, std::span(out, size));
    } catch (...) {
        job.ReadFailure = std::current_exception();
    }
    if (!read) {
        png_error(png, "data ends early");
    }
    job.Next += size;
    // Counted here, as each chunk's length and type are read, because
    // libpng's own answer to a second profile differs between its versions.
    if ((png_get_io_state(png) & PNG_IO_MASK_LOC) == PNG_IO_CHUNK_HDR && size == 8 &&
        BigEndian32(out + 4) == IccpType) {
        ++job.ProfileChunks;
    }
}

[[noreturn]] void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
// Warnings are not shown. One while the profile's chunk is read means the
// chunk is damaged even where libpng keeps it (a CRC that does not match).
void OnWarning(png_structp png, png_const_charp) {
    if (png_get_io_chunk_type(png) == IccpType) {
        static_cast<PngJob*>(png_get_error_ptr(png))->ProfileDamaged = true;
    }
}

// libpng allocates through operator new, so its memory counts as ours.
png_voidp Allocate(png_structp, png_alloc_size_t size) {
    return ::operator new(size, std::nothrow);
}
void Free(png_structp, png_voidp p) {
    ::operator delete(p);
}

// The two steps that run inside libpng. They hold nothing with a
// destructor, so libpng's jump out of an error skips no cleanup.
bool ReadInfo(PngJob& job, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(job.Png)) != 0) {
        return false;
    }
    png_read_info(job.Png, job.Info);
    width = png_get_image_width(job.Png, job.Info);
    height = png_get_image_height(job.Png, job.Info);
    return true;
}

bool ReadRows(PngJob& job, TBitmap& picture) {
    if (setjmp(png_jmpbuf(job.Png)) != 0) {
        return false;
    }
    png_structp png = job.Png;
    // Every kind becomes 8-bit blue, green, red, filler in memory: one
    // 0xFFRRGGBB word per pixel, straight into the picture's rows.
    png_set_palette_to_rgb(png);
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, job.Info);
    if (png_get_rowbytes(png, job.Info) != static_cast<png_size_t>(picture.BytesPerLine())) {
        return false;
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < picture.Height(); ++y) {
            png_read_row(png, reinterpret_cast<png_bytep>(picture.ScanLine(y)), nullptr);
        }
    }
    return true;
}

// The stream's ICC profile, which libpng has inflated and checked: it drops
// one whose zlib stream is broken, whose length disagrees with the
// profile's own, whose tags lie outside it or whose colour space the
// picture's kind cannot have. A stream may hold one: with two, which the
// picture was made for is not known, so neither is used, as with a profile
// split into APP2 segments that repeat one.
std::vector<std::uint8_t> ProfileOf(const PngJob& job) {
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 size = 0;
    if (job.ProfileDamaged || job.ProfileChunks > 1 ||
        png_get_iCCP(job.Png, job.Info, &name, &compression, &profile, &size) == 0 ||
        profile == nullptr || size > MaxProfileBytes) {
        return {};
    }
    return {profile, profile + size};
}

class PngReader {
public:
    explicit PngReader(PngJob& job)
        : job_(job) {
        job.Png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning, nullptr,
                                           Allocate, Free);
        if (job.Png != nullptr) {
            job.Info = png_create_info_struct(job.Png);
        }
    }
    ~PngReader() { png_destroy_read_struct(&job_.Png, &job_.Info, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

private:
    PngJob& job_;
};

} // namespace

std::optional<PngFacts> PeekPng(const ByteSource& source, std::uint64_t begin, std::uint64_t end) {
    std::array<std::uint8_t, PeekBytes> bytes{};
    if (begin > end || end - begin < bytes.size() || !source.Read(begin, bytes) ||
        !std::equal(Signature.begin(), Signature.end(), bytes.begin()) ||
        BigEndian32(bytes.data() + 8) != 13 ||
        BigEndian32(bytes.data() + 12) !=
            BigEndian32(reinterpret_cast<const std::uint8_t*>("IHDR"))) {
        return std::nullopt;
    }
    return PngFacts{.Width = BigEndian32(bytes.data() + 16),
                    .Height = BigEndian32(bytes.data() + 20),
                    .BitsPerPixel = bytes[24] * ChannelsOf(bytes[25])};
}

ProfiledPicture DecodePng(const ByteSource& source, std::uint64_t begin, std::uint64_t end,
                          std::optional<PngFacts> expected, const DibContext& context) {
    const std::optional<PngFacts> facts = PeekPng(source, begin, end);
    if (!facts) {
        throw context.Invalid();
    }
    if (expected && (facts->Width != expected->Width || facts->Height != expected->Height)) {
        throw DecodeError(DecodeErrorKind::NotValid,
                          "The PNG picture's size differs from the bitmap's");
    }
    if (!FitsBitmapLimits(facts->Width, facts->Height) ||
        facts->Width * facts->Height > context.MaxPixels) {
        throw TooLargeError();
    }

    PngJob job;
    job.Source = &source;
    job.Next = begin;
    job.End = end;
    const PngReader reader(job);
    if (job.Png == nullptr || job.Info == nullptr) {
        throw std::bad_alloc();
    }
    png_set_read_fn(job.Png, &job, ReadData);
    png_set_user_limits(job.Png, static_cast<png_uint_32>(facts->Width),
                        static_cast<png_uint_32>(facts->Height));
    png_set_chunk_cache_max(job.Png, ChunkCacheMax);
    png_set_chunk_malloc_max(job.Png, ChunkMallocMax);
    png_set_keep_unknown_chunks(job.Png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    const bool read = ReadInfo(job, width, height);
    if (job.ReadFailure) {
        std::rethrow_exception(job.ReadFailure);
    }
    if (!read || width != facts->Width || height != facts->Height) {
        throw context.Invalid();
    }
    ProfiledPicture result{
        .Picture = TBitmap::Uninitialized(static_cast<int>(width), static_cast<int>(height)),
        .Profile = ProfileOf(job)};
    const bool decoded = ReadRows(job, result.Picture);
    if (job.ReadFailure) {
        std::rethrow_exception(job.ReadFailure);
    }
    if (!decoded) {
        throw context.Invalid();
    }
    return result;
}
