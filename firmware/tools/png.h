// A PNG writer for 8-bit RGB images, without a compression library: the
// image data goes in stored (uncompressed) deflate blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gyrodial::firmware {

// Writes width x height pixels, rgb holding 3 bytes a pixel, row by row from
// the top; false if the file cannot be written.
bool WritePng(const std::string& path, uint32_t width, uint32_t height,
              const std::vector<uint8_t>& rgb);

}  // namespace gyrodial::firmware
