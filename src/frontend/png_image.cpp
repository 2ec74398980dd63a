/*
 * Saves and loads RGBA pictures through libpng's simplified interface. A png_image carries the
 * size, the pixel format and any error text from one call to the next. Failures are thrown as
 * std::runtime_error.
 */
#include "frontend/png_image.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace frontend {
namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

void PngImage::Write(const std::string& path) const {
  // libpng takes the buffer's length on trust from width and height, so a short one would be read
  // past its end; 2 x 3 pixels need 24 bytes.
  if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    throw std::runtime_error("the picture's pixels do not match its size");
  }
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot write " + path);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_stdio(&image, file.get(), 0, rgba.data(), 0, nullptr)) {
    throw std::runtime_error("cannot write " + path + ": " + image.message);
  }
  // FileCloser drops fclose's result, so buffered bytes that fail to reach the disk must be
  // noticed here.
  if (std::fflush(file.get()) != 0) throw std::runtime_error("cannot write " + path);
}

PngImage PngImage::Read(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    throw std::runtime_error("cannot read " + path + ": " + image.message);
  }
  // Makes libpng convert whatever the file holds to RGBA. It must come before PNG_IMAGE_SIZE,
  // which depends on the format.
  image.format = PNG_FORMAT_RGBA;
  PngImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    throw std::runtime_error("cannot read " + path + ": " + image.message);
  }
  return out;
}

}  // namespace frontend
