/*
 * Judges from a file's raw bytes whether it is a loadable BMP and returns the first fault as text,
 * or an empty string. Little reads the header fields for BitmapProblem. The order of the checks
 * matters: sizes are tested before the fields they cover are read, and the pixel arithmetic waits
 * until width, height and depth are known to be in range.
 */
#include "tools/suk/bitmap_check.h"

#include <stdint.h>

// Takes the highest byte first, so the bytes 36 04 give 0x0436. It tests no bounds: the caller
// makes sure that at + count stays inside bytes.
static uint32_t Little(const std::string &bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::string BitmapProblem(const std::string &bytes)
{
    // 26 is the 14-byte file header plus the shortest DIB header of 12, enough for the reads of
    // the 12-byte branch.
    if (bytes.size() < 26 || bytes.compare(0, 2, "BM") != 0)
        return "no BMP file (it does not begin with \"BM\")";
    const uint32_t pixelOffset = Little(bytes, 10, 4);
    const uint32_t headerSize = Little(bytes, 14, 4);
    if (headerSize != 12 && headerSize != 40 && headerSize != 108 && headerSize != 124)
        return "a DIB header of " + std::to_string(headerSize) +
               " bytes, which Windows does not load (12, 40, 108 or 124)";
    if (bytes.size() < 14 + static_cast<size_t>(headerSize))
        return "the file ends inside its DIB header";
    int64_t width, height;
    uint32_t planes, depth, compression = 0;
    if (headerSize == 12) {
        width = Little(bytes, 18, 2);
        height = Little(bytes, 20, 2);
        planes = Little(bytes, 22, 2);
        depth = Little(bytes, 24, 2);
    } else {
        // The cast restores the sign: a negative height is valid and means rows stored from the
        // top down.
        width = static_cast<int32_t>(Little(bytes, 18, 4));
        height = static_cast<int32_t>(Little(bytes, 22, 4));
        planes = Little(bytes, 26, 2);
        depth = Little(bytes, 28, 2);
        compression = Little(bytes, 30, 4);
    }
    if (planes != 1)
        return std::to_string(planes) + " planes (a BMP has 1)";
    const bool coreDepth = depth == 1 || depth == 4 || depth == 8 || depth == 24;
    if (!coreDepth && !(headerSize != 12 && (depth == 16 || depth == 32)))
        return "a bit depth of " + std::to_string(depth) + ", which a DIB section does not take";
    // A DIB section holds uncompressed pixels: no RLE, no embedded JPEG or PNG.
    if (!(compression == 0 || (compression == 3 && (depth == 16 || depth == 32))))
        return "compression " + std::to_string(compression) + " at " + std::to_string(depth) +
               " bits, which a DIB section does not take (RLE, JPEG and PNG are not loaded)";
    if (width <= 0 || height == 0)
        return "a size of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    // Rows are padded to four bytes: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3 words, 12
    // bytes.
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * depth + 31) / 32 * 4;
    // Being 64 bits wide, height can be negated even at -2147483648, and the largest product, with
    // the offset added, still fits in 64 bits.
    const uint64_t pixelBytes = rowBytes * static_cast<uint64_t>(height < 0 ? -height : height);
    if (pixelOffset < 14 + headerSize || pixelOffset + pixelBytes > bytes.size())
        return "the pixels (" + std::to_string(pixelBytes) + " bytes from offset " +
               std::to_string(pixelOffset) + ") do not lie inside the file of " +
               std::to_string(bytes.size()) + " bytes";
    return "";
}
