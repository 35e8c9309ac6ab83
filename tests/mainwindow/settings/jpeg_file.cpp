/*
 * Encodes a one-colour RGB picture with libjpeg at quality 95 into a memory buffer, then writes
 * that buffer to the file, replacing its content; a failed open or write throws std::runtime_error
 * after the buffer is freed.
 */
#include "jpeg_file.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace settings_test {

void WriteJpeg(const std::filesystem::path& file, int width, int height, int r, int g, int b) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  // libjpeg allocates this buffer and sets size; both are final only after jpeg_finish_compress,
  // and std::free releases the buffer below.
  jpeg_mem_dest(&info, &bytes, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  // One row serves every scanline: 3 samples per pixel, so width 40 gives 120.
  std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
  for (int x = 0; x < width; ++x) {
    row[static_cast<size_t>(x) * 3] = static_cast<JSAMPLE>(r);
    row[static_cast<size_t>(x) * 3 + 1] = static_cast<JSAMPLE>(g);
    row[static_cast<size_t>(x) * 3 + 2] = static_cast<JSAMPLE>(b);
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  std::free(bytes);
  if (!out) throw std::runtime_error("the picture could not be written");
}

}  // namespace settings_test
