/*
 * Holds the fixed palettes of the four skins. They are built once on the first call and returned
 * by reference for the rest of the run, and main writes one skin per entry in this order. Each
 * entry is aggregate-initialised with the output file name, a byte string, then twenty colours
 * that fill TPalette's members in declaration order. Every colour is written as 0xRRGGBB and
 * converted through Hex, so the literals read as ordinary web-style hex colours.
 */
#include "skingen/palette.h"

namespace skingen {

namespace {

// Takes bits 16 to 23 as red, 8 to 15 as green and 0 to 7 as blue, ignoring anything higher.
// 0x2E86DE becomes 46, 134, 222.
constexpr TColor Hex(unsigned rgb) {
  return skin::MakeColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                         static_cast<int>(rgb & 0xFF));
}

}  // namespace

const std::vector<TPalette>& SkinPalettes() {
  // A function-local static is initialised once, thread-safely, and lives until program exit, so
  // callers can keep the reference.
  static const std::vector<TPalette> palettes = {
      // 香蕉黄: warm banana yellow with amber accents and dark brown text.
      {"skin0.skn", "\xCF\xE3\xBD\xB6\xBB\xC6",
       Hex(0xF9DC7A), Hex(0xE9B531), Hex(0x4A3510),
       Hex(0xF3EBCF), Hex(0xE2D5AC), Hex(0x9A8961),
       Hex(0xA87B14),
       Hex(0xFBF4DC), Hex(0xFFFDF4), Hex(0xCDB57A), Hex(0x7A6330),
       Hex(0xF0A500), Hex(0xA86F00),
       Hex(0xF4C542), Hex(0x3A2A00),
       Hex(0x2E2410),
       Hex(0xFFFBEA), Hex(0xF2DEA2), Hex(0xC39A3E),
       Hex(0xD9534F)},
      // 海洋蓝: sea blue caption, airy pale blue face.
      {"skin1.skn", "\xBA\xA3\xD1\xF3\xC0\xB6",
       Hex(0x58A9E3), Hex(0x1E6AAE), Hex(0xFFFFFF),
       Hex(0xC3D6E8), Hex(0xA3BBD2), Hex(0xF2F6FA),
       Hex(0x16507F),
       Hex(0xEAF2FA), Hex(0xFFFFFF), Hex(0x9DB6CF), Hex(0x3D5873),
       Hex(0x2E86DE), Hex(0x1B5E9E),
       Hex(0x3B8ED8), Hex(0xFFFFFF),
       Hex(0x10263A),
       Hex(0xFFFFFF), Hex(0xD3E4F4), Hex(0x7FA6CB),
       Hex(0xE0483E)},
      // 复古灰: warm retro greys with a taupe accent.
      {"skin2.skn", "\xB8\xB4\xB9\xC5\xBB\xD2",
       Hex(0x939189), Hex(0x5E5C57), Hex(0xFFFFFF),
       Hex(0xCDCAC3), Hex(0xB3B0A8), Hex(0xF1EFEB),
       Hex(0x45433F),
       Hex(0xE4E1DA), Hex(0xF7F6F2), Hex(0xA8A49B), Hex(0x55524C),
       Hex(0x8A7D68), Hex(0x574E41),
       Hex(0x6F7A86), Hex(0xFFFFFF),
       Hex(0x222222),
       Hex(0xF6F4EF), Hex(0xD6D2C8), Hex(0x8E897F),
       Hex(0xB5473F)},
      // 太空蓝: deep night-blue caption with cyan accents.
      {"skin3.skn", "\xCC\xAB\xBF\xD5\xC0\xB6",
       Hex(0x2C3E6B), Hex(0x111B36), Hex(0xE8F1FF),
       Hex(0x65718E), Hex(0x4C5673), Hex(0xC3CCE0),
       Hex(0x0A1122),
       Hex(0xDCE3EF), Hex(0xF4F7FC), Hex(0x8F9BB3), Hex(0x2B344A),
       Hex(0x35B6E6), Hex(0x1A7DA6),
       Hex(0x2F4C8A), Hex(0xFFFFFF),
       Hex(0x111A2E),
       Hex(0xF7F9FD), Hex(0xC8D2E6), Hex(0x5D6C8C),
       Hex(0xE5484D)},
  };
  return palettes;
}

}  // namespace skingen
