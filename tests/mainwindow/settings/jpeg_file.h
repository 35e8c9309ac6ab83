// A small JPEG picture written by the test itself.
#pragma once

#include <filesystem>

namespace settings_test {

// Writes a width x height picture of one colour (r, g, b) as a JPEG file.
void WriteJpeg(const std::filesystem::path& file, int width, int height, int r, int g, int b);

}  // namespace settings_test
