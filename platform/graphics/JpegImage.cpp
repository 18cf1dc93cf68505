#include "JpegImage.h"

#include "JpegProfile.h"

#include <array>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace {

constexpr std::size_t ChunkBytes = std::size_t{64} * 1024;

// A progressive stream may hold the whole picture's coefficients (up to 6
// bytes a pixel at full colour resolution); nothing beyond that is ever
// granted. Scans beyond a sane count only cost time.
constexpr long CoefficientBytesPerPixel = 8;
constexpr long MemorySlack = 16L * 1024 * 1024;
constexpr int MaxScans = 500;

// libjpeg's state and ours. A failure anywhere inside libjpeg ends in
// OnError, which jumps back to Jump; a read failure of the source is kept
// and thrown again once libjpeg is left behind.
struct JpegJob {
    jpeg_decompress_struct Info{};
    jpeg_error_mgr Errors{};
    jpeg_source_mgr Input{};
    jpeg_progress_mgr Progress{};
    std::jmp_buf Jump{};
    const ByteSource* Source = nullptr;
    std::uint64_t Next = 0;
    std::uint64_t End = 0;
    std::uint8_t* Buffer = nullptr;
    std::exception_ptr ReadFailure;
};

JpegJob& JobOf(j_common_ptr info) {
    return *static_cast<JpegJob*>(info->client_data);
}

[[noreturn]] void OnError(j_common_ptr info) {
    std::longjmp(JobOf(info).Jump, 1);
}
void OnMessage(j_common_ptr) {}

void OnProgress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans) {
        OnError(info);
    }
}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// The next chunk of the stream. A stream that ends before its end marker is
// broken: the picture is refused rather than shown half grey.
boolean FillInput(j_decompress_ptr info) {
    JpegJob& job = JobOf(reinterpret_cast<j_common_ptr>(info));
    const std::uint64_t left = job.End - job.Next;
    const auto bytes = static_cast<std::size_t>(std::min<std::uint64_t>(left, ChunkBytes));
    bool read = false;
    try {
        read = bytes > 0 && job.Source->Read(job.Next, std::span(job.Buffer, bytes));
    } catch (...) {
        job.ReadFailure = std::current_exception();
    }
    if (!read) {
        OnError(reinterpret_cast<j_common_ptr>(info));
    }
    job.Next += bytes;
    job.Input.next_input_byte = job.Buffer;
    job.Input.bytes_in_buffer = bytes;
    return TRUE;
}

void SkipInput(j_decompress_ptr info, long count) {
    JpegJob& job = JobOf(reinterpret_cast<j_common_ptr>(info));
    if (count <= 0) {
        return;
    }
    auto skip = static_cast<std::uint64_t>(count);
    if (skip <= job.Input.bytes_in_buffer) {
        job.Input.next_input_byte += skip;
        job.Input.bytes_in_buffer -= skip;
        return;
    }
    skip -= job.Input.bytes_in_buffer;
    job.Input.bytes_in_buffer = 0;
    job.Next += std::min(skip, job.End - job.Next);
}

// CMYK as Adobe writes it stores each ink inverted; others store it plain.
TPixel FromCmyk(const std::uint8_t* p, bool inverted) {
    const auto ink = [inverted](std::uint8_t v) {
        return inverted ? unsigned{v} : 255u - v;
    };
    const unsigned k = ink(p[3]);
    const auto part = [k](unsigned v) {
        return TPixel{(v * k + 127) / 255};
    };
    return 0xFF000000u | part(ink(p[0])) << 16 | part(ink(p[1])) << 8 | part(ink(p[2]));
}

// The steps that run inside libjpeg. They hold nothing with a destructor,
// so the jump out of an error skips no cleanup.
bool ReadHeader(JpegJob& job) {
    if (setjmp(job.Jump) != 0) {
        return false;
    }
    jpeg_read_header(&job.Info, TRUE);
    return true;
}

bool ReadPixels(JpegJob& job, TBitmap& picture, std::uint8_t* cmykRow) {
    if (setjmp(job.Jump) != 0) {
        return false;
    }
    j_decompress_ptr info = &job.Info;
    const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    if (cmyk) {
        info->out_color_space = JCS_CMYK;
    } else {
        // 0xFFRRGGBB words in memory, written straight into the picture.
        info->out_color_space =
            std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    }
    jpeg_start_decompress(info);
    if (info->output_width != static_cast<JDIMENSION>(picture.Width()) ||
        info->output_height != static_cast<JDIMENSION>(picture.Height())) {
        return false;
    }
    while (info->output_scanline < info->output_height) {
        const auto y = static_cast<int>(info->output_scanline);
        TPixel* line = picture.ScanLine(y);
        JSAMPROW row = cmyk ? cmykRow : reinterpret_cast<JSAMPROW>(line);
        if (jpeg_read_scanlines(info, &row, 1) != 1) {
            return false;
        }
        if (cmyk) {
            for (int x = 0; x < picture.Width(); ++x) {
                line[x] = FromCmyk(cmykRow + std::ptrdiff_t{4} * x, info->saw_Adobe_marker != 0);
            }
        }
    }
    return true;
}

// Owns the decompressor. Creating it can itself fail (out of memory): that
// too jumps back here rather than ending the program.
class JpegReader {
public:
    explicit JpegReader(JpegJob& job)
        : job_(job) {
        job.Info.err = jpeg_std_error(&job.Errors);
        job.Errors.error_exit = OnError;
        job.Errors.output_message = OnMessage;
        job.Info.client_data = &job;
        if (setjmp(job.Jump) != 0) {
            jpeg_destroy_decompress(&job.Info);
            throw std::bad_alloc();
        }
        // What the jpeg_create_decompress macro expands to.
        jpeg_CreateDecompress(&job.Info, JPEG_LIB_VERSION, sizeof(job.Info));
    }
    ~JpegReader() { jpeg_destroy_decompress(&job_.Info); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

private:
    JpegJob& job_;
};

} // namespace

bool StartsJpeg(const ByteSource& source, std::uint64_t begin, std::uint64_t end) {
    std::array<std::uint8_t, 3> marker{};
    return begin <= end && end - begin >= marker.size() && source.Read(begin, marker) &&
           marker[0] == 0xFF && marker[1] == 0xD8 && marker[2] == 0xFF;
}

ProfiledPicture DecodeJpeg(const ByteSource& source, std::uint64_t begin, std::uint64_t end,
                           int width, int height, const DibContext& context) {
    if (!StartsJpeg(source, begin, end)) {
        throw context.Invalid();
    }
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(ChunkBytes);
    auto job = std::make_unique<JpegJob>();
    job->Source = &source;
    job->Next = begin;
    job->End = end;
    job->Buffer = buffer.get();
    const JpegReader reader(*job);
    j_decompress_ptr info = &job->Info;
    info->mem->max_memory_to_use =
        CoefficientBytesPerPixel * static_cast<long>(width) * height + MemorySlack;
    job->Progress.progress_monitor = OnProgress;
    info->progress = &job->Progress;
    job->Input.init_source = InitSource;
    job->Input.fill_input_buffer = FillInput;
    job->Input.skip_input_data = SkipInput;
    job->Input.resync_to_restart = jpeg_resync_to_restart;
    job->Input.term_source = TermSource;
    info->src = &job->Input;

    const bool header = ReadHeader(*job);
    if (job->ReadFailure) {
        std::rethrow_exception(job->ReadFailure);
    }
    if (!header) {
        throw context.Invalid();
    }
    if (info->image_width != static_cast<JDIMENSION>(width) ||
        info->image_height != static_cast<JDIMENSION>(height)) {
        throw DecodeError(DecodeErrorKind::NotValid,
                          "The JPEG picture's size differs from the bitmap's");
    }
    TBitmap picture = TBitmap::Uninitialized(width, height);
    std::vector<std::uint8_t> cmykRow;
    if (info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK) {
        cmykRow.resize(static_cast<std::size_t>(width) * 4);
    }
    const bool decoded = ReadPixels(*job, picture, cmykRow.data());
    if (job->ReadFailure) {
        std::rethrow_exception(job->ReadFailure);
    }
    if (!decoded) {
        throw context.Invalid();
    }
    return {.Picture = std::move(picture), .Profile = ReadJpegProfile(source, begin, end)};
}
