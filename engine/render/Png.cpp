/*
 * Converts between pictures and PNG bytes in memory, with file versions built on top: read() loads
 * a file and hands it to decode(), write() takes its bytes from encode(). Image rows run bottom up
 * and PNG rows top down, so both directions pass libpng a negative stride. Failures come back as
 * text in the result, and write() returns an empty optional on success.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

std::variant<std::vector<std::uint8_t>, std::string> Png::encode(const Image& image) {
  if (image.empty()) return std::string("cannot encode an empty picture");
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(image.width());
  img.height = static_cast<png_uint_32>(image.height());
  img.format = image.channels() == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
  // Our rows go bottom up: a negative stride tells libpng to start from the last row.
  const auto stride = -static_cast<png_int_32>(image.stride());
  png_alloc_size_t size = 0;
  // Two passes: with no buffer libpng only reports the size needed, then the second call writes
  // into a buffer of that size.
  if (!png_image_write_to_memory(&img, nullptr, &size, 0, image.bytes().data(), stride, nullptr)) {
    std::string err = img.message;
    png_image_free(&img);
    return "PNG encoding failed: " + err;
  }
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, image.bytes().data(), stride, nullptr)) {
    std::string err = img.message;
    png_image_free(&img);
    return "PNG encoding failed: " + err;
  }
  // size now holds the bytes really written.
  out.resize(size);
  return out;
}

std::variant<Image, std::string> Png::decode(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return std::string("not a PNG picture: no bytes");
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
    std::string err = img.message;
    png_image_free(&img);
    return "not a PNG picture: " + err;
  }
  // Refuse absurd sizes before allocating (a damaged header must not take the machine's memory).
  if (img.width == 0 || img.height == 0 || img.width > 16384 || img.height > 16384) {
    png_image_free(&img);
    return std::string("PNG picture size out of range");
  }
  // Asks libpng to convert whatever the file holds, such as grey or palette pixels, to 8-bit RGBA,
  // which matches the four channels allocated below.
  img.format = PNG_FORMAT_RGBA;
  Image out(static_cast<int>(img.width), static_cast<int>(img.height), 4);
  const auto stride = -static_cast<png_int_32>(out.stride());
  if (!png_image_finish_read(&img, nullptr, out.bytes().data(), stride, nullptr)) {
    std::string err = img.message;
    png_image_free(&img);
    return "PNG picture damaged: " + err;
  }
  return out;
}

std::variant<Image, std::string> Png::read(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return "cannot open " + path.string();
  // The extra parentheses keep this from being read as a function declaration. An empty file ends
  // in decode()'s "no bytes" error.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto decoded = decode(bytes);
  if (auto* err = std::get_if<std::string>(&decoded)) return path.string() + ": " + *err;
  return decoded;
}

std::optional<std::string> Png::write(const std::filesystem::path& path, const Image& image) {
  auto encoded = encode(image);
  if (auto* err = std::get_if<std::string>(&encoded)) return *err;
  const auto& bytes = std::get<std::vector<std::uint8_t>>(encoded);
  auto tmp = path;
  // picture.png becomes picture.png.part beside it, so the rename stays within one directory.
  tmp += ".part";
  {
    // The block closes the stream before the rename below.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return "cannot write " + path.string();
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f.good()) {
      // The error_code form does not throw, so the caller still gets the message.
      std::error_code ec;
      std::filesystem::remove(tmp, ec);
      return "cannot write " + path.string();
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return "cannot write " + path.string() + ": " + ec.message();
  }
  return std::nullopt;
}

}  // namespace engine
