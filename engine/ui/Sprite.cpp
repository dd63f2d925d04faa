/*
 * Loads SVG pictures and draws them into RGBA pixels at a requested size. Parsed documents are
 * shared through a cache keyed by resource path, and failed paths are remembered so that their
 * error is not logged again on each load. A Sprite pairs the path with the shared document, while
 * rasterize draws afresh on every call.
 */
#include "engine/ui/Sprite.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace engine::ui {

namespace {
struct Cache {
  std::map<std::string, std::shared_ptr<SvgDocument>> docs;
  std::map<std::string, bool> failed;  // paths already reported
};
Cache& cache() {
  static Cache c;
  return c;
}
}  // namespace

std::shared_ptr<SvgDocument> SvgDocument::load(const std::string& resourcePath) {
  auto& c = cache();
  if (auto it = c.docs.find(resourcePath); it != c.docs.end()) return it->second;
  // A failed path keeps giving null until clearCache, even if the file has appeared since.
  if (c.failed.count(resourcePath)) return nullptr;
  auto fail = [&](const std::string& why) -> std::shared_ptr<SvgDocument> {
    Log::error("picture " + why);
    c.failed[resourcePath] = true;
    return nullptr;
  };
  auto file = Assets::find(resourcePath, {".svg"});
  if (!file) return fail("not found: " + resourcePath);
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file->c_str(), &error);
  if (!handle) {
    // The message is copied before g_error_free releases it.
    std::string why = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return fail("unreadable: " + file->string() + ": " + why);
  }
  std::shared_ptr<SvgDocument> doc(new SvgDocument());
  doc->path_ = resourcePath;
  // From here the document owns the handle, and its destructor gives up the reference.
  doc->handle_ = handle;
  gdouble w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
    // Only a view box: its size stands for the document's.
    gboolean hasW = FALSE, hasH = FALSE, hasBox = FALSE;
    RsvgLength lw{}, lh{};
    RsvgRectangle box{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasBox, &box);
    if (hasBox && box.width > 0 && box.height > 0) {
      w = box.width;
      h = box.height;
    } else {
      // With no usable size at all, 100 by 100 keeps rasterize from dividing by zero.
      w = h = 100;
    }
  }
  doc->size_ = {static_cast<float>(w), static_cast<float>(h)};
  c.docs[resourcePath] = doc;
  return doc;
}

void SvgDocument::clearCache() {
  cache().docs.clear();
  cache().failed.clear();
}

SvgDocument::~SvgDocument() {
  if (handle_) g_object_unref(static_cast<RsvgHandle*>(handle_));
}

std::vector<std::uint8_t> SvgDocument::rasterize(int width, int height) const {
  // The buffer follows the clamped size, not the requested one: 5000 by 10 yields 4096 * 10 * 4
  // bytes.
  width = std::clamp(width, 1, 4096);
  height = std::clamp(height, 1, 4096);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4, 0);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return out;
  }
  cairo_t* cr = cairo_create(surface);
  // Stretch the document to the target whatever its proportions; callers that keep the aspect ask for
  // a target of the same proportions.
  cairo_scale(cr, width / static_cast<double>(size_.x), height / static_cast<double>(size_.y));
  // The viewport is in document units because the scale above already maps them to pixels. A 100
  // by 50 document on a 200 by 200 target is scaled by 2 and 4.
  RsvgRectangle viewport{0, 0, size_.x, size_.y};
  GError* error = nullptr;
  if (!rsvg_handle_render_document(static_cast<RsvgHandle*>(handle_), cr, &viewport, &error)) {
    Log::error("picture not drawn: " + path_ + ": " + (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
  }
  cairo_destroy(cr);
  // Pending drawing must reach the surface's memory before the pixels are read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  // Cairo keeps premultiplied ARGB in native-endian 32-bit words.
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by the stride, which Cairo chooses and which need not equal width * 4.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = row[x];
      std::uint8_t* o = &out[(static_cast<std::size_t>(y) * width + x) * 4];
      // Shifting the word's value gives the same result in either byte order: 0x80402010 becomes
      // 0x40, 0x20, 0x10, 0x80. The colours stay premultiplied by alpha.
      o[0] = static_cast<std::uint8_t>((p >> 16) & 0xFF);
      o[1] = static_cast<std::uint8_t>((p >> 8) & 0xFF);
      o[2] = static_cast<std::uint8_t>(p & 0xFF);
      o[3] = static_cast<std::uint8_t>((p >> 24) & 0xFF);
    }
  }
  cairo_surface_destroy(surface);
  return out;
}

Sprite Sprite::load(const std::string& resourcePath) {
  Sprite s;
  s.name_ = resourcePath;
  // After a failed load doc_ is null, while name_ still holds the path.
  s.doc_ = SvgDocument::load(resourcePath);
  return s;
}

}  // namespace engine::ui
