// A picture's pixels (RGBA, 8 bits per channel, rows from the top) and the back end's copy of it.
// The headless back end keeps only the size; code-drawn art fills the pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
 public:
  Texture(std::string name, int width, int height);
  static std::shared_ptr<Texture> Create(std::string name, int width, int height) {
    return std::make_shared<Texture>(std::move(name), width, height);
  }

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // width * height * 4 bytes, or empty when the texture holds no pixels on this side.
  const std::vector<uint8_t>& pixels() const {
    if (make_) MakePixels();
    return pixels_;
  }
  // Takes the whole image; a buffer of the wrong size is refused (false).
  bool SetPixels(std::vector<uint8_t> rgba);
  // The image is made by `make` when it is first read (code-drawn art: a picture that is never
  // drawn is never made). It counts as set from now on; an image of the wrong size made then
  // leaves the texture empty.
  void SetPixelSource(std::function<std::vector<uint8_t>()> make);
  // A source is set and has not made the image yet.
  bool pixelsPending() const { return static_cast<bool>(make_); }
  // Grows whenever the pixels change, so a back end knows to upload again.
  int version() const { return version_; }

  // Slot for the back end's texture; the engine never reads it.
  mutable std::shared_ptr<void> backendData;
  mutable int backendVersion = -1;

 private:
  std::string name_;
  int width_;
  int height_;
  void MakePixels() const;

  mutable std::vector<uint8_t> pixels_;
  mutable std::function<std::vector<uint8_t>()> make_;
  int version_ = 0;
};

}  // namespace engine
