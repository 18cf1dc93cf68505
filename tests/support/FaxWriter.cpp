/*
 * Encodes pixels in two compressions of OS/2 bitmaps: one-dimensional fax codes for black and
 * white, and run lengths of 24-bit colours. EncodeHuffman1D splits a row into alternating white
 * and black runs, PutRun turns each length into code words from the tables, and BitWriter packs
 * their digits into bytes. EncodeRle24 needs none of these and writes whole bytes itself. Both
 * write the bottom row first and return pixel data alone, without headers.
 */
#include "FaxWriter.h"

#include <array>
#include <string>

namespace bmpwriter {

namespace {

// The code words as the fax standard prints them: terminating codes for
// runs 0..63, then make-up codes for 64, 128, ... 1728.
const std::array<const char*, 91> WhiteWords{
    "00110101", "000111", "0111", "1000", "1011", "1100", "1110", "1111", "10011", "10100", "00111",
    "01000", "001000", "000011", "110100", "110101", "101010", "101011", "0100111", "0001100",
    "0001000", "0010111", "0000011", "0000100", "0101000", "0101011", "0010011", "0100100",
    "0011000", "00000010", "00000011", "00011010", "00011011", "00010010", "00010011", "00010100",
    "00010101", "00010110", "00010111", "00101000", "00101001", "00101010", "00101011", "00101100",
    "00101101", "00000100", "00000101", "00001010", "00001011", "01010010", "01010011", "01010100",
    "01010101", "00100100", "00100101", "01011000", "01011001", "01011010", "01011011", "01001010",
    "01001011", "00110010", "00110011", "00110100",
    // make-up
    "11011", "10010", "010111", "0110111", "00110110", "00110111", "01100100", "01100101",
    "01101000", "01100111", "011001100", "011001101", "011010010", "011010011", "011010100",
    "011010101", "011010110", "011010111", "011011000", "011011001", "011011010", "011011011",
    "010011000", "010011001", "010011010", "011000", "010011011"};

const std::array<const char*, 91> BlackWords{
    "0000110111", "010", "11", "10", "011", "0011", "0010", "00011", "000101", "000100", "0000100",
    "0000101", "0000111", "00000100", "00000111", "000011000", "0000010111", "0000011000",
    "0000001000", "00001100111", "00001101000", "00001101100", "00000110111", "00000101000",
    "00000010111", "00000011000", "000011001010", "000011001011", "000011001100", "000011001101",
    "000001101000", "000001101001", "000001101010", "000001101011", "000011010010", "000011010011",
    "000011010100", "000011010101", "000011010110", "000011010111", "000001101100", "000001101101",
    "000011011010", "000011011011", "000001010100", "000001010101", "000001010110", "000001010111",
    "000001100100", "000001100101", "000001010010", "000001010011", "000000100100", "000000110111",
    "000000111000", "000000100111", "000000101000", "000001011000", "000001011001", "000000101011",
    "000000101100", "000001011010", "000001100110", "000001100111",
    // make-up
    "0000001111", "000011001000", "000011001001", "000001011011", "000000110011", "000000110100",
    "000000110101", "0000001101100", "0000001101101", "0000001001010", "0000001001011",
    "0000001001100", "0000001001101", "0000001110010", "0000001110011", "0000001110100",
    "0000001110101", "0000001110110", "0000001110111", "0000001010010", "0000001010011",
    "0000001010100", "0000001010101", "0000001011010", "0000001011011", "0000001100100",
    "0000001100101"};

// Make-up codes for 1792 ... 2560, both colours.
const std::array<const char*, 13> SharedWords{
    "00000001000",  "00000001100",  "00000001101",  "000000010010", "000000010011",
    "000000010100", "000000010101", "000000010110", "000000010111", "000000011100",
    "000000011101", "000000011110", "000000011111"};

// No sequence of the code words above holds eleven zeros in a row, so a decoder can recognise this
// word at any bit position.
constexpr const char* EndOfLine = "000000000001";

// Collects code words as one stream of bits. A word may start in the middle of a byte and spill
// into the next; unused bits of the last byte stay zero.
class BitWriter {
public:
    explicit BitWriter(bool lowBitFirst)
        : lowBitFirst_(lowBitFirst) {}
    void Put(const std::string& word) {
        for (const char c : word) {
            if (used_ == 0) {
                out_.push_back(0);
            }
            // A new byte is zero, so only ones need setting. The word 11 in an empty writer gives
            // 0xC0 with the high bit first and 0x03 with the low bit first.
            if (c == '1') {
                out_.back() = static_cast<std::uint8_t>(
                    out_.back() | (lowBitFirst_ ? 1u << used_ : 0x80u >> used_));
            }
            used_ = (used_ + 1) % 8;
        }
    }
    // Ends the writer's use: the buffer is moved away but used_ keeps its value, so no Put may
    // follow.
    Bytes Take() { return std::move(out_); }

private:
    bool lowBitFirst_;
    Bytes out_;
    // Bits taken in the last byte of out_; 0 means the next bit needs a new byte.
    unsigned used_ = 0;
};

// Writes make-up codes for the multiples of 64, then one terminating code for the rest. A run of
// 200 is the word for 192 and the word for 8.
void PutRun(BitWriter& out, int run, bool black) {
    const auto& words = black ? BlackWords : WhiteWords;
    // Stops below 2624 because 2560 to 2623 still fit one shared word and a terminating code. A
    // run of 5200 takes 2560 twice, which leaves 80: the word for 64, then the word for 16.
    while (run >= 2560 + 64) {
        out.Put(SharedWords[12]);
        run -= 2560;
    }
    if (run >= 1792) {
        const int index = (run - 1792) / 64;
        out.Put(SharedWords[static_cast<std::size_t>(index)]);
        run -= 1792 + 64 * index;
    } else if (run >= 64) {
        // Make-up words start at index 64, behind the 64 terminating ones: a run of 64 gives 63 +
        // 1, and 1728 gives 63 + 27 = 90, the last entry.
        out.Put(words[static_cast<std::size_t>(63 + run / 64)]);
        run %= 64;
    }
    // Written even when nothing is left, since the terminating code is what ends a run: 128 is its
    // make-up word and the word for 0.
    out.Put(words[static_cast<std::size_t>(run)]);
}

} // namespace

Bytes EncodeHuffman1D(const StoredPixels& pixels, bool eols, bool lowBitFirst) {
    BitWriter out(lowBitFirst);
    for (int fileRow = 0; fileRow < pixels.Height; ++fileRow) {
        const int y = pixels.Height - 1 - fileRow;
        const auto at = [&](int x) {
            return pixels.Values[static_cast<std::size_t>(y * pixels.Width + x)] != 0;
        };
        if (eols) {
            out.Put(EndOfLine);
        }
        int x = 0;
        // A row starts with a white run, so one that begins black gets a white run of 0 first. The
        // pixels 1 1 0 0 0 become white 0, black 2, white 3: 00110101, 11, 1000. Rows are not
        // padded to a byte.
        bool black = false;
        while (x < pixels.Width) {
            int run = 0;
            while (x + run < pixels.Width && at(x + run) == black) {
                ++run;
            }
            PutRun(out, run, black);
            x += run;
            black = !black;
        }
    }
    // Six end-of-line words in a row mark the end of the data.
    if (eols) {
        for (int i = 0; i < 6; ++i) {
            out.Put(EndOfLine);
        }
    }
    return out.Take();
}

Bytes EncodeRle24(const StoredPixels& pixels) {
    Bytes out;
    const auto put = [&out](std::uint32_t colour) {
        out.insert(out.end(),
                   {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                    static_cast<std::uint8_t>(colour >> 16)});
    };
    for (int fileRow = 0; fileRow < pixels.Height; ++fileRow) {
        const std::uint32_t* row =
            pixels.Values.data() + static_cast<std::size_t>(pixels.Height - 1 - fileRow) *
                                       static_cast<std::size_t>(pixels.Width);
        int x = 0;
        while (x < pixels.Width) {
            int run = 1;
            while (x + run < pixels.Width && run < 255 && row[x + run] == row[x]) {
                ++run;
            }
            // The last one or two pixels of a row go out as runs, because a stored stretch needs
            // at least three.
            if (run >= 2 || pixels.Width - x < 3) {
                out.push_back(static_cast<std::uint8_t>(run));
                put(row[x]);
                x += run;
                continue;
            }
            // Starts at three, since 1 and 2 after a zero byte are escape codes. The first three
            // may therefore include an equal pair: A B B C is stored whole as four pixels.
            int stored = 3;
            while (x + stored < pixels.Width && stored < 255 &&
                   !(x + stored + 1 < pixels.Width && row[x + stored] == row[x + stored + 1])) {
                ++stored;
            }
            out.insert(out.end(), {0, static_cast<std::uint8_t>(stored)});
            for (int i = 0; i < stored; ++i) {
                put(row[x + i]);
            }
            // Keeps the codes on 16-bit boundaries: three pixels are 9 bytes and get a zero byte,
            // four are 12 and get none.
            if (stored * 3 % 2 != 0) {
                out.push_back(0);
            }
            x += stored;
        }
        out.insert(out.end(), {0, static_cast<std::uint8_t>(fileRow + 1 < pixels.Height ? 0 : 1)});
    }
    return out;
}

} // namespace bmpwriter
