#include "ui/graphics/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "ui/exception.h"
#include "ui/graphics/bitmap.h"

namespace ui {

namespace {

// libjpeg reports fatal errors through a callback that must not return;
// longjmp back to the decoder, which holds nothing needing destruction
// between setjmp and the jump.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void OnFatalError(j_common_ptr info) {
  auto* mgr = reinterpret_cast<ErrorManager*>(info->err);
  std::longjmp(mgr->jump, 1);
}

void Silence(j_common_ptr, int) {}

// Returns false on a decoding failure; `rows` holds B, G, R triples, top first.
bool DecodeToRows(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& rows, int& width,
                  int& height) {
  jpeg_decompress_struct info{};
  ErrorManager err{};
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnFatalError;
  err.base.emit_message = Silence;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  if (width <= 0 || height <= 0 || width > 32768 || height > 32768) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  rows.resize(static_cast<size_t>(width) * 3 * static_cast<size_t>(height));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rows.data() + static_cast<size_t>(info.output_scanline) * width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

void DecodeJpeg(std::span<const std::uint8_t> data, TBitmap& out) {
  std::vector<std::uint8_t> rows;
  int width = 0;
  int height = 0;
  if (data.size() < 4 || !DecodeToRows(data, rows, width, height))
    throw Exception(L"JPEG image is not valid");
  out.SetPixelsBgr24(width, height, rows);
}

}  // namespace ui
