/*
 * Makes, loads and edits the RGBA8 pixels of textures. Loading goes in steps: LoadResource
 * resolves a path to a file, LoadFile reads its bytes, and LoadImage decodes them and flips the
 * rows. Painted textures and render targets begin with a pending painter and no pixels; the pixel
 * accessors call MakePixels, which runs Paint on first use. SetPixel and SetPixels32 leave the
 * version alone, so a caller follows them with Apply to have the change uploaded, while
 * Reinitialize raises it itself.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/log/log.h"
#include "engine/render/image_codec.h"
#include "engine/resources/resources.h"

namespace engine {

// LoadImage and rawData treat the pixel array as plain bytes, four a pixel, so padding would break
// both.
static_assert(sizeof(Color32) == 4, "Color32 must pack to RGBA bytes");

Color32 ToColor32(const Color& c) {
  // Clamping comes first so that the result fits a byte; 0.5 becomes 127.5 and rounds to 128.
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color ToColor(const Color32& c) { return FromBytes(c.r, c.g, c.b, c.a); }

uint64_t Texture2D::UniqueId::Next() {
  static std::atomic<uint64_t> next{1};
  // Relaxed order is enough: the atomic add alone gives each caller a different number, and no
  // other memory depends on it.
  return next.fetch_add(1, std::memory_order_relaxed);
}

// Members are initialised in the order they are declared, so pixels_ is sized from the width_ and
// height_ already raised to at least 1.
Texture2D::Texture2D(int width, int height, Color fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_, ToColor32(fill)) {}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, Color fill) {
  return std::make_shared<Texture2D>(width, height, fill);
}

std::shared_ptr<Texture2D> Texture2D::CreatePainted(int width, int height, Painter paint) {
  // Built at 1x1 and resized by hand, since the constructor would allocate the full pixel array at
  // once.
  auto t = std::make_shared<Texture2D>(1, 1, Color(0, 0, 0, 0));
  t->width_ = std::max(width, 1);
  t->height_ = std::max(height, 1);
  t->pixels_.clear();
  // A pending painter is what marks the pixels as not yet made. With none given, a painter that
  // does nothing stands in, so the first access still allocates the transparent pixels.
  t->pendingPaint_ = paint ? std::move(paint) : Painter([](Texture2D&) {});
  return t;
}

void Texture2D::Paint() const {
  // The painter is taken out and the member cleared before it runs, because its own SetPixel calls
  // go through MakePixels and would otherwise start Paint again.
  const Painter paint = std::move(pendingPaint_);
  pendingPaint_ = nullptr;
  pixels_.assign(static_cast<size_t>(width_) * height_, Color32{0, 0, 0, 0});
  // Only ever made through CreatePainted, as a shared, non-const texture.
  paint(const_cast<Texture2D&>(*this));
}

std::shared_ptr<Texture2D> Texture2D::CreateRenderTarget(int width, int height) {
  auto t = CreatePainted(width, height, nullptr);
  t->renderTarget_ = true;
  return t;
}

std::shared_ptr<Texture2D> Texture2D::LoadImage(std::span<const uint8_t> bytes, std::string name) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    Log::Error("Texture2D: no image data" + (name.empty() ? std::string() : " in " + name));
    return nullptr;
  }
  std::string why;
  std::optional<DecodedImage> image = DecodeImage(bytes, ImageLimits{}, &why);
  if (!image) {
    Log::Error("Texture2D: cannot decode " + (name.empty() ? std::string("image") : name) + ": " + why);
    return nullptr;
  }
  const int w = image->width, h = image->height;
  auto tex = std::make_shared<Texture2D>(w, h);
  tex->name_ = std::move(name);
  // Image files store the top row first; ours starts at the bottom.
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  auto* out = reinterpret_cast<uint8_t*>(tex->pixels_.data());
  // With h = 3, file row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
  for (int y = 0; y < h; ++y) std::memcpy(out + rowBytes * (h - 1 - y), image->rgba.data() + rowBytes * y, rowBytes);
  return tex;
}

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Texture2D: cannot open " + file.string());
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadImage(bytes, file.stem().string());
}

std::shared_ptr<Texture2D> Texture2D::LoadResource(std::string_view path) {
  if (!Resources::IsSafePath(path)) {
    Log::Error("Texture2D: refused resource path " + std::string(path));
    return nullptr;
  }
  const std::filesystem::path base = Resources::root() / std::filesystem::path(std::string(path));
  std::error_code ec;
  // A name with a dot that is no file itself falls through to the loop, which appends to the whole
  // name: "hero.v2" is tried as "hero.v2.png".
  if (base.has_extension() && std::filesystem::is_regular_file(base, ec)) return LoadFile(base);
  for (const char* ext : {".png", ".jpg", ".jpeg"}) {
    std::filesystem::path candidate = base;
    candidate += ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return LoadFile(candidate);
  }
  Log::Warning("Texture2D: no image resource " + std::string(path));
  return nullptr;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
  static const std::shared_ptr<Texture2D> white = [] {
    auto t = Create(1, 1, Color::white());
    t->SetName("white");
    return t;
  }();
  return white;
}

Color Texture2D::GetPixel(int x, int y) const {
  MakePixels();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return ToColor(pixels_[static_cast<size_t>(y) * width_ + x]);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  // Writes outside the texture are dropped, not clamped as in GetPixel. Testing before MakePixels
  // keeps such a write from setting off the painter.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  MakePixels();
  pixels_[static_cast<size_t>(y) * width_ + x] = ToColor32(c);
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
  // A pending painter has to run first: until then pixels_ is empty and the size check would fail,
  // and a later run would wipe what is written here.
  MakePixels();
  if (pixels.size() != pixels_.size()) {
    Log::Error("Texture2D.SetPixels32: expected " + std::to_string(pixels_.size()) + " pixels, got " +
               std::to_string(pixels.size()));
    return false;
  }
  std::copy(pixels.begin(), pixels.end(), pixels_.begin());
  return true;
}

std::span<const uint8_t> Texture2D::rawData() const {
  MakePixels();
  // The span points into pixels_, so a later Reinitialize can leave it dangling.
  return {reinterpret_cast<const uint8_t*>(pixels_.data()), pixels_.size() * 4};
}

bool Texture2D::Reinitialize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  pendingPaint_ = nullptr;  // whatever it was to be, it is now blank
  width_ = width;
  height_ = height;
  // Color32's defaults make these pixels opaque black, unlike the transparent black a painter
  // starts from.
  pixels_.assign(static_cast<size_t>(width) * height, Color32{});
  ++version_;
  return true;
}

}  // namespace engine
