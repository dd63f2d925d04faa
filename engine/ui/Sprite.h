#pragma once
// Pictures: SVG files under the asset folder, loaded by resource path ("Sprites/UI/Button") and
// rasterised at the size they are drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

// One parsed SVG file. Loading is cached by resource path; a file that is missing or does not parse
// gives one error line and no document.
class SvgDocument {
 public:
  static std::shared_ptr<SvgDocument> load(const std::string& resourcePath);
  // Forgets every cached document (tests that change the asset folder).
  static void clearCache();
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  const std::string& path() const { return path_; }
  Vec2 size() const { return size_; }  // the document's own size in pixels (its width and height)
  // Premultiplied RGBA pixels of the whole document stretched to width x height, rows from the top.
  std::vector<std::uint8_t> rasterize(int width, int height) const;

 private:
  SvgDocument() = default;
  std::string path_;
  Vec2 size_{0, 0};
  void* handle_ = nullptr;  // RsvgHandle
};

// A picture handle: cheap to copy; empty when it names nothing or its file could not be loaded.
class Sprite {
 public:
  Sprite() = default;
  static Sprite load(const std::string& resourcePath);
  bool valid() const { return doc_ != nullptr; }
  const std::string& name() const { return name_; }  // the resource path it was asked for
  Vec2 size() const { return doc_ ? doc_->size() : Vec2(0); }
  const std::shared_ptr<SvgDocument>& document() const { return doc_; }
  friend bool operator==(const Sprite& a, const Sprite& b) { return a.name_ == b.name_ && a.doc_ == b.doc_; }

 private:
  std::string name_;
  std::shared_ptr<SvgDocument> doc_;
};

}  // namespace engine::ui
