#pragma once
// How the pictures are stored in the program: so that the start decodes and
// copies nothing, each is kept as the very rows of a QImage::Format_RGB32
// image, behind a 16-byte header, and the image is made over the stored bytes.
//
//   bytes 0..7    "KRVRGB32"
//   bytes 8..11   width, unsigned, little-endian
//   bytes 12..15  height, unsigned, little-endian
//   then height rows of width 32-bit pixels 0xffRRGGBB, little-endian
//   (blue, green, red, 0xff in memory), without padding.
//
// The header keeps the rows aligned wherever the stored bytes start on a
// multiple of 4, and every stored file is a multiple of 4 bytes long.
#include <cstddef>
#include <cstdint>

namespace korvane::picture {

inline constexpr char kMagic[8] = {'K', 'R', 'V', 'R', 'G', 'B', '3', '2'};
inline constexpr std::size_t kHeaderSize = 16;
inline constexpr const char* kSuffix = ".rgb32";

inline std::uint32_t readLe32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

inline void writeLe32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

} // namespace korvane::picture
