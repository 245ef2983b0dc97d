#pragma once
// Pictures read from PNG files, to be drawn onto chart canvases.
#include <memory>
#include <optional>
#include <string>

namespace veltra {

// The outcome of reading or writing a picture; Ok is 0.
enum class ImageStatus {
  Ok = 0,
  UnknownImageFormat,  // not a PNG file, or a broken one
  NoEncoder,           // no encoder for the requested format
  WriteFailed,         // the file could not be written
};

struct ChartSurfaceAccess;

// A picture as it was read. A file that exists but could not be decoded still gives a
// picture: its status tells why, its size is 0 x 0, and drawing it draws nothing.
class ChartImage {
 public:
  ~ChartImage();
  ChartImage(ChartImage&&) noexcept;
  ChartImage& operator=(ChartImage&&) noexcept;

  int width() const;
  int height() const;
  ImageStatus status() const;
  bool decoded() const { return status() == ImageStatus::Ok; }

 private:
  friend struct ChartSurfaceAccess;
  struct Impl;
  explicit ChartImage(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// None when nothing exists at `path`; otherwise the picture, decoded or not.
std::optional<ChartImage> LoadImageFile(const std::string& path);

}  // namespace veltra
