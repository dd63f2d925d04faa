/*
 * Copies rendered pixels out of OpenGL and saves them as a PNG. Reading returns tightly packed
 * RGBA rows from the top, which is the form that writing takes, so the one result can be handed
 * straight to the other.
 */
#include "tests/ui/PngWriter.h"

#include <epoxy/gl.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace waddle::test {

std::vector<std::uint8_t> readFramebuffer(int width, int height) {
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
  // Rows must follow each other without padding to fit the buffer; an alignment of 8 would pad
  // rows of an odd width.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<std::uint8_t> out(bottomUp.size());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // OpenGL gives the bottom row first, so the rows are turned over: with a height of 3, output row
  // 0 is source row 2.
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                out.begin() + static_cast<std::ptrdiff_t>(y * row));
  return out;
}

std::optional<std::string> writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // Closes the file on every return path.
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!f) return "cannot write " + path;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return std::string("libpng could not start");
  }
  // libpng reports an error by jumping back to this point, where setjmp then returns nonzero. It
  // has to be set before the calls below, which may fail.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "libpng failed writing " + path;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(y) * width * 4));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::nullopt;
}

}  // namespace waddle::test
