#pragma once
// Textures: RGBA8 pixels in memory, made in code or decoded from PNG/JPEG.
// Row 0 is the bottom row (texture coordinate v = 0), the order OpenGL
// uploads without flipping and the one GetPixel(x, y) reads.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;
};
Color32 ToColor32(const Color& c);
Color ToColor(const Color32& c);

class Texture2D {
 public:
  // A texture of the given size filled with `fill`; sizes below 1 become 1.
  Texture2D(int width, int height, Color fill = Color::white());
  static std::shared_ptr<Texture2D> Create(int width, int height, Color fill = Color::white());

  // Decodes PNG or JPEG bytes (see image_codec.h); null with a logged error when unreadable.
  static std::shared_ptr<Texture2D> LoadImage(std::span<const uint8_t> bytes, std::string name = {});
  // A file on disk; null with a logged error when missing or unreadable.
  static std::shared_ptr<Texture2D> LoadFile(const std::filesystem::path& file);
  // An image below the resource root, by relative path with or without its
  // extension (.png, .jpg, .jpeg are tried in that order).
  static std::shared_ptr<Texture2D> LoadResource(std::string_view path);

  // A texture whose pixels `paint` makes (from transparent black) the first
  // time anything reads or writes them: a picture drawn in code that a scene
  // may never show costs only its size until it is drawn. `paint` runs once.
  using Painter = std::function<void(Texture2D&)>;
  static std::shared_ptr<Texture2D> CreatePainted(int width, int height, Painter paint);
  // Whether the pixels exist yet (a painted texture's are made on first use).
  bool pixelsMade() const { return !pendingPaint_; }

  // A texture a camera draws into (Camera::SetTargetTexture): its pixels live
  // with the front end, which draws them each frame; the ones here read as
  // transparent black and are only made if something reads them.
  static std::shared_ptr<Texture2D> CreateRenderTarget(int width, int height);
  bool isRenderTarget() const { return renderTarget_; }

  // Shared 1x1 textures the front end can bind for "no texture".
  static const std::shared_ptr<Texture2D>& whiteTexture();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) {
    filterMode_ = mode;
    ++version_;
  }
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode) {
    wrapMode_ = mode;
    ++version_;
  }

  // Out-of-range coordinates are clamped.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  // Row-major from the bottom row; must hold width * height entries.
  bool SetPixels32(std::span<const Color32> pixels);
  std::span<const Color32> GetPixels32() const {
    MakePixels();
    return pixels_;
  }
  // The same memory as tightly packed RGBA bytes, for upload.
  std::span<const uint8_t> rawData() const;
  // Resizes, keeping nothing; true unless the size is not positive.
  bool Reinitialize(int width, int height);

  // Marks the pixels as changed so the front end uploads them again.
  void Apply() { ++version_; }
  // Grows on every change the front end must re-upload.
  uint64_t version() const { return version_; }
  // Never shared by two textures alive or dead (a copy gets its own), so a
  // backend can key its uploads by it where an address could be reused.
  uint64_t id() const { return id_.value; }

 private:
  struct UniqueId {
    uint64_t value = Next();
    UniqueId() = default;
    UniqueId(const UniqueId&) : value(Next()) {}
    UniqueId& operator=(const UniqueId&) { return *this; }
    static uint64_t Next();
  };
  void MakePixels() const {
    if (pendingPaint_) Paint();
  }
  void Paint() const;

  UniqueId id_;
  std::string name_;
  int width_ = 1, height_ = 1;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
  mutable std::vector<Color32> pixels_;
  mutable Painter pendingPaint_;
  uint64_t version_ = 1;
  bool renderTarget_ = false;
};

}  // namespace engine
