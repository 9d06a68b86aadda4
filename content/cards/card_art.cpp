#include "content/cards/card_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/text/fonts.h"

namespace card_art {
namespace {

using engine::Color;

// Card pictures are 120 x 168 pixels at 120 a unit: 1 x 1.4 world units.
constexpr int kW = 120, kH = 168;
constexpr float kPixelsPerUnit = 120;

// A picture drawn with y down from the top-left corner, kept in the texture's
// row order (bottom row first) so it goes over as it stands. Shapes are sampled
// 2 x 2 a pixel; the tests are plain inlined functions of the sample point.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w * h), engine::Color32{0, 0, 0, 0}) {}

  // Paints where inside(x, y) holds, x and y in pixels (fractional), inside the box x0..x1, y0..y1.
  template <class Inside>
  void Fill(const Inside& inside, const Color& c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = w_;
    if (y1 < 0) y1 = h_;
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w_), y1 = std::min(y1, h_);
    opaque_ = Bytes(c);
    for (int y = y0; y < y1; ++y) {
      const float ya = static_cast<float>(y) + 0.25f, yb = ya + 0.5f;
      for (int x = x0; x < x1; ++x) {
        const float xa = static_cast<float>(x) + 0.25f, xb = xa + 0.5f;
        const int hits = int(inside(xa, ya)) + int(inside(xb, ya)) + int(inside(xa, yb)) + int(inside(xb, yb));
        if (hits) Blend(x, y, c, c.a * static_cast<float>(hits) * 0.25f);
      }
    }
  }

  // A glyph of the engine's fonts with its pen at (penX, baseline); turned half round about
  // the picture's centre when `rotated`.
  void Glyph(const engine::Glyph& g, float penX, float baseline, const Color& c, bool rotated) {
    if (g.slot.page < 0) return;
    opaque_ = Bytes(c);
    const engine::AtlasPage& page = engine::Fonts::Default().atlas().pages()[static_cast<size_t>(g.slot.page)];
    const int left = static_cast<int>(std::lround(penX)) + g.bearingX;
    const int top = static_cast<int>(std::lround(baseline)) - g.top;
    for (int gy = 0; gy < g.slot.height; ++gy) {
      const uint8_t* row = page.coverage.data() + static_cast<size_t>((g.slot.y + gy) * page.size + g.slot.x);
      for (int gx = 0; gx < g.slot.width; ++gx) {
        if (!row[gx]) continue;
        int x = left + gx, y = top + gy;
        if (rotated) x = w_ - 1 - x, y = h_ - 1 - y;
        if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
        Blend(x, y, c, c.a * static_cast<float>(row[gx]) / 255.0f);
      }
    }
  }

  // A square of coverage (0..1, rows top first) with its top-left corner at (x0, y0).
  void Stamp(const std::vector<float>& coverage, int side, int x0, int y0, const Color& c) {
    opaque_ = Bytes(c);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        if (const float k = coverage[static_cast<size_t>(y * side + x)]; k > 0) {
          const int px = x0 + x, py = y0 + y;
          if (px >= 0 && py >= 0 && px < w_ && py < h_) Blend(px, py, c, c.a * k);
        }
  }

  std::shared_ptr<engine::Sprite> ToSprite(const char* name, float ppu = kPixelsPerUnit) const {
    auto texture = engine::Texture2D::Create(w_, h_, Color(0, 0, 0, 0));
    texture->SetPixels32(pixels_);
    return SpriteOf(std::move(texture), name, ppu);
  }

  static std::shared_ptr<engine::Sprite> SpriteOf(std::shared_ptr<engine::Texture2D> texture, const char* name,
                                                  float ppu = kPixelsPerUnit) {
    texture->SetFilterMode(engine::FilterMode::Bilinear);
    texture->Apply();
    texture->SetName(name);
    auto sprite = engine::Sprite::Create(std::move(texture), ppu);
    sprite->SetName(name);
    return sprite;
  }

  const std::vector<engine::Color32>& pixels() const { return pixels_; }

  int w() const { return w_; }
  int h() const { return h_; }

 private:
  static engine::Color32 Bytes(const Color& c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  }

  // Colour `c` over the pixel with coverage `a`; only touched pixels are converted.
  void Blend(int x, int y, const Color& c, float a) {
    engine::Color32& q = pixels_[static_cast<size_t>((h_ - 1 - y) * w_ + x)];
    if (a >= 1) {
      // Wholly covered by an opaque colour: most of every shape.
      q = opaque_;
      return;
    }
    constexpr float k = 1 / 255.0f;
    const float pa = q.a * k, under = pa * (1 - a), outA = a + under;
    if (outA <= 0) return;
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const float inv = 1 / outA;
    q = {byte((c.r * a + q.r * k * under) * inv), byte((c.g * a + q.g * k * under) * inv),
         byte((c.b * a + q.b * k * under) * inv), byte(outA)};
  }

  int w_, h_;
  std::vector<engine::Color32> pixels_;
  engine::Color32 opaque_;  // the colour being painted, as bytes
};

struct RoundRect {
  float x0, y0, x1, y1, r;
  bool operator()(float x, float y) const {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  }
};

struct Circle {
  float cx, cy, r;
  bool operator()(float x, float y) const { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }
};

struct Ring {
  float cx, cy, inner, outer;
  bool operator()(float x, float y) const {
    const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    return d <= outer * outer && d >= inner * inner;
  }
};

// Suit shapes in a box centred at (cx, cy) of half-size s; u, v in -1..1, v up.
bool InSuit(int suit, float u, float v) {
  switch (suit) {
    case 2: {  // heart
      const float x = u * 1.25f, y = v * 1.25f + 0.25f;
      const float a = x * x + y * y - 1;
      return a * a * a - x * x * y * y * y <= 0;
    }
    case 3:  // diamond
      return std::abs(u) * 1.35f + std::abs(v) <= 1;
    case 0: {  // spade: a heart upside down on a stem
      const float x = u * 1.25f, y = -v * 1.25f + 0.55f;
      const float a = x * x + y * y - 1;
      const bool body = a * a * a - x * x * y * y * y <= 0;
      const bool stem = v < -0.35f && v > -1 && std::abs(u) < 0.08f + (-0.35f - v) * 0.5f;
      return body || stem;
    }
    default: {  // club: three leaves on a stem
      auto circle = [&](float cx, float cy, float r) { return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r; };
      const bool leaves = circle(0, 0.42f, 0.36f) || circle(-0.42f, -0.12f, 0.36f) || circle(0.42f, -0.12f, 0.36f) ||
                          circle(0, 0.05f, 0.2f);
      const bool stem = v < -0.05f && v > -1 && std::abs(u) < 0.07f + (-0.05f - v) * 0.4f;
      return leaves || stem;
    }
  }
}

// A suit's coverage in a square about its centre, sampled once for every face that shows it.
struct SuitMask {
  int radius = 0;  // the square is 2 * radius + 1 pixels wide, the centre pixel's corner at the middle
  std::vector<float> coverage;
};

const SuitMask& MaskOf(int suit, int half) {
  static std::array<std::array<SuitMask, 2>, 4> masks;  // corner and large size of each suit
  SuitMask& m = masks[static_cast<size_t>(suit)][half > 13 ? 1 : 0];
  if (m.coverage.empty()) {
    m.radius = half + 2;
    const int side = 2 * m.radius;
    m.coverage.assign(static_cast<size_t>(side * side), 0);
    const float inv = 1 / static_cast<float>(half);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        int hits = 0;
        for (int s = 0; s < 4; ++s) {
          const float px = static_cast<float>(x - m.radius) + 0.25f + 0.5f * static_cast<float>(s % 2);
          const float py = static_cast<float>(y - m.radius) + 0.25f + 0.5f * static_cast<float>(s / 2);
          hits += InSuit(suit, px * inv, -py * inv) ? 1 : 0;
        }
        m.coverage[static_cast<size_t>(y * side + x)] = static_cast<float>(hits) * 0.25f;
      }
  }
  return m;
}

// The suit centred on the pixel corner (cx, cy), `half` pixels to each side.
void DrawSuit(Canvas& c, int suit, int cx, int cy, int half, const Color& color) {
  const SuitMask& m = MaskOf(suit, half);
  c.Stamp(m.coverage, 2 * m.radius, cx - m.radius, cy - m.radius, color);
}

const char* RankText(int rank) {
  static const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  return ranks[rank];
}

// Width of a text in pixels in the bold face at this size.
float TextWidth(const std::string& text, int size) {
  float w = 0;
  for (char ch : text) w += engine::Fonts::Default().Advance(engine::FontFace::Bold, size, static_cast<unsigned char>(ch));
  return w;
}

// The rank in the bold face centred on `centreX`, its capitals' top at `capTop`.
void DrawRank(Canvas& c, const std::string& text, int size, float centreX, float capTop, const Color& ink,
              bool rotated = false) {
  engine::Fonts& fonts = engine::Fonts::Default();
  // The capitals rise about 0.73 of the size above the baseline in these faces.
  const float baseline = capTop + 0.73f * static_cast<float>(size);
  float pen = centreX - TextWidth(text, size) / 2;
  for (char ch : text) {
    const engine::Glyph& g = fonts.GetGlyph(engine::FontFace::Bold, size, static_cast<unsigned char>(ch));
    c.Glyph(g, pen, baseline, ink, rotated);
    pen += g.advance;
  }
}

// The paper and edge that every face of a set shares.
const Canvas& Blank(int set) {
  static const std::array<Canvas, kFaceSets> blanks = [] {
    std::array<Canvas, kFaceSets> out{Canvas(kW, kH), Canvas(kW, kH)};
    for (int s = 0; s < kFaceSets; ++s) {
      const Color paper = s == 0 ? Color(1, 1, 1, 1) : Color(1, 0.97f, 0.88f, 1);
      out[static_cast<size_t>(s)].Fill(RoundRect{0, 0, kW, kH, 12}, Color(0.35f, 0.35f, 0.4f, 1));
      out[static_cast<size_t>(s)].Fill(RoundRect{2, 2, kW - 2, kH - 2, 10}, paper);
    }
    return out;
  }();
  return blanks[static_cast<size_t>(set)];
}

// A five-pointed star about (32, 32), one point up: inside where the point lies
// within the pentagon or within one of the five point triangles.
struct StarShape {
  std::array<float, 10> px{}, py{};
  StarShape() {
    for (int i = 0; i < 10; ++i) {
      const float a = 1.5707963f + static_cast<float>(i) * 0.62831853f;
      const float r = i % 2 == 0 ? 30.0f : 13.5f;
      px[static_cast<size_t>(i)] = 32 + r * std::cos(a);
      py[static_cast<size_t>(i)] = 32 - r * std::sin(a);
    }
  }
  bool operator()(float x, float y) const {
    // Even-odd crossing count over the ten edges.
    bool in = false;
    for (size_t i = 0, j = 9; i < 10; j = i++)
      if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) in = !in;
    return in;
  }
};

}  // namespace

namespace {

Canvas PaintFace(int set, int v) {
  set = std::clamp(set, 0, kFaceSets - 1);
  const int rank = v / 4, suit = v % 4;
  const Color ink = suit < 2 ? Color(0.08f, 0.08f, 0.12f, 1) : Color(0.82f, 0.08f, 0.1f, 1);
  Canvas c = Blank(set);
  const std::string text = RankText(rank);
  // Corner index, top-left and (turned) bottom-right; "10" takes a smaller size to fit the corner.
  const int corner = text.size() > 1 ? 30 : 38;
  DrawRank(c, text, corner, 22, 9, ink);
  DrawRank(c, text, corner, 22, 9, ink, true);
  DrawSuit(c, suit, 22, 66, 13, ink);
  DrawSuit(c, suit, kW - 22, kH - 66, 13, ink);
  if (set == 0) {
    DrawSuit(c, suit, kW / 2, kH / 2, 22, ink);
  } else {
    // The second set shows the rank large in the middle, its suit below.
    DrawRank(c, text, text.size() > 1 ? 46 : 56, kW / 2.0f, 46, ink);
    DrawSuit(c, suit, kW / 2, 114, 13, ink);
  }
  return c;
}

}  // namespace

std::shared_ptr<engine::Sprite> DrawFace(int set, int v) { return PaintFace(set, v).ToSprite("CardFace"); }

const std::vector<std::shared_ptr<engine::Sprite>>& Faces() {
  // Each face is painted when it is first shown: a deal shows few of its 104 faces for a
  // long while, and each holds 80 KB of pixels once painted.
  static const std::vector<std::shared_ptr<engine::Sprite>> faces = [] {
    std::vector<std::shared_ptr<engine::Sprite>> out;
    for (int set = 0; set < kFaceSets; ++set)
      for (int v = 0; v < 52; ++v) {
        auto texture = engine::Texture2D::CreatePainted(
            kW, kH, [set, v](engine::Texture2D& t) { t.SetPixels32(PaintFace(set, v).pixels()); });
        out.push_back(Canvas::SpriteOf(std::move(texture), "CardFace"));
      }
    return out;
  }();
  return faces;
}

const std::vector<std::shared_ptr<engine::Sprite>>& Backs() {
  static const std::vector<std::shared_ptr<engine::Sprite>> backs = [] {
    const std::array<Color, kBacks> colours = {Color(0.15f, 0.3f, 0.75f, 1), Color(0.72f, 0.12f, 0.15f, 1),
                                               Color(0.1f, 0.5f, 0.3f, 1)};
    std::vector<std::shared_ptr<engine::Sprite>> out;
    for (int i = 0; i < kBacks; ++i) {
      Canvas c(kW, kH);
      c.Fill(RoundRect{0, 0, kW, kH, 12}, Color(1, 1, 1, 1));
      c.Fill(RoundRect{6, 6, kW - 6, kH - 6, 8}, colours[static_cast<size_t>(i)]);
      const Color light(1, 1, 1, 0.28f);
      // The patterns repeat every few pixels: x - p * floor(x / p) is the place within one repeat.
      auto within = [](float x, float p) { return x - p * std::floor(x / p); };
      auto inside = [](float x, float y) { return x >= 10 && y >= 10 && x <= kW - 10 && y <= kH - 10; };
      if (i == 0)
        c.Fill([&](float x, float y) { return inside(x, y) && (within(x + y, 16) < 4 || within(x - y + 400, 16) < 4); }, light);
      else if (i == 1)
        c.Fill([&](float x, float y) { return inside(x, y) && (within(x, 14) < 4 || within(y, 14) < 4); }, light);
      else
        c.Fill(
            [&](float x, float y) {
              const float dx = within(x, 20) - 10, dy = within(y, 20) - 10;
              return inside(x, y) && dx * dx + dy * dy < 25;
            },
            light);
      out.push_back(c.ToSprite("CardBack"));
    }
    return out;
  }();
  return backs;
}

std::shared_ptr<engine::Sprite> Placeholder() {
  static const std::shared_ptr<engine::Sprite> slot = [] {
    Canvas c(kW, kH);
    c.Fill(RoundRect{0, 0, kW, kH, 12}, Color(1, 1, 1, 0.35f));
    c.Fill(RoundRect{4, 4, kW - 4, kH - 4, 9}, Color(0, 0, 0, 0.25f));
    return c.ToSprite("Slot");
  }();
  return slot;
}

std::shared_ptr<engine::Sprite> HintBorder() {
  static const std::shared_ptr<engine::Sprite> border = [] {
    Canvas c(kW, kH);
    const RoundRect outer{0, 0, kW, kH, 12}, inner{7, 7, kW - 7, kH - 7, 7};
    c.Fill([&](float x, float y) { return outer(x, y) && !inner(x, y); }, Color(1, 0.85f, 0.1f, 1));
    return c.ToSprite("HintBorder");
  }();
  return border;
}

std::shared_ptr<engine::Sprite> Star() {
  static const std::shared_ptr<engine::Sprite> star = [] {
    Canvas c(64, 64);
    c.Fill(StarShape(), Color(1, 0.82f, 0.15f, 1));
    return c.ToSprite("Star", 100);
  }();
  return star;
}

std::shared_ptr<engine::Sprite> CheckOn() {
  static const std::shared_ptr<engine::Sprite> on = [] {
    Canvas c(48, 48);
    c.Fill(Circle{24, 24, 22}, Color(1, 1, 1, 1));
    c.Fill(Circle{24, 24, 12}, Color(0.15f, 0.6f, 0.3f, 1));
    return c.ToSprite("Checked", 100);
  }();
  return on;
}

std::shared_ptr<engine::Sprite> CheckOff() {
  static const std::shared_ptr<engine::Sprite> off = [] {
    Canvas c(48, 48);
    c.Fill(Ring{24, 24, 17, 22}, Color(1, 1, 1, 1));
    return c.ToSprite("Uncheck", 100);
  }();
  return off;
}

std::shared_ptr<engine::Sprite> SoundOn() {
  static const std::shared_ptr<engine::Sprite> on = [] {
    Canvas c(64, 64);
    c.Fill(Circle{32, 32, 30}, Color(0.2f, 0.7f, 0.35f, 1));
    return c.ToSprite("SoundOn", 100);
  }();
  return on;
}

std::shared_ptr<engine::Sprite> SoundOff() {
  static const std::shared_ptr<engine::Sprite> off = [] {
    Canvas c(64, 64);
    c.Fill(Circle{32, 32, 30}, Color(0.45f, 0.45f, 0.5f, 1));
    return c.ToSprite("SoundOff", 100);
  }();
  return off;
}

}  // namespace card_art
