#include "content/cards/card_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace card_art {
namespace {

using engine::Color;

// Card pictures are 120 x 168 pixels at 120 a unit: 1 x 1.4 world units.
constexpr int kW = 120, kH = 168;
constexpr float kPixelsPerUnit = 120;

// A picture drawn with y down from the top-left corner, 2 x 2 samples a pixel.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w * h), Color(0, 0, 0, 0)) {}

  // Paints where inside(x, y) holds, x and y in pixels (fractional), with the given colour.
  void Fill(const std::function<bool(float, float)>& inside, const Color& c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = w_;
    if (y1 < 0) y1 = h_;
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w_), y1 = std::min(y1, h_);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        int hits = 0;
        for (int s = 0; s < 4; ++s)
          hits += inside(static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2),
                         static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2));
        if (!hits) continue;
        const float a = c.a * static_cast<float>(hits) / 4;
        Color& p = pixels_[static_cast<size_t>(y * w_ + x)];
        const float outA = a + p.a * (1 - a);
        if (outA <= 0) continue;
        p = Color((c.r * a + p.r * p.a * (1 - a)) / outA, (c.g * a + p.g * p.a * (1 - a)) / outA,
                  (c.b * a + p.b * p.a * (1 - a)) / outA, outA);
      }
  }

  std::shared_ptr<engine::Sprite> ToSprite(const char* name, float ppu = kPixelsPerUnit) const {
    auto texture = engine::Texture2D::Create(w_, h_, Color(0, 0, 0, 0));
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) texture->SetPixel(x, h_ - 1 - y, pixels_[static_cast<size_t>(y * w_ + x)]);
    texture->SetFilterMode(engine::FilterMode::Bilinear);
    texture->Apply();
    texture->SetName(name);
    auto sprite = engine::Sprite::Create(texture, ppu);
    sprite->SetName(name);
    return sprite;
  }

  int w() const { return w_; }
  int h() const { return h_; }

 private:
  int w_, h_;
  std::vector<Color> pixels_;
};

std::function<bool(float, float)> RoundRect(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
}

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

void DrawSuit(Canvas& c, int suit, float cx, float cy, float half, const Color& color) {
  c.Fill([=](float x, float y) { return InSuit(suit, (x - cx) / half, (cy - y) / half); }, color,
         static_cast<int>(cx - half - 1), static_cast<int>(cy - half - 1), static_cast<int>(cx + half + 2),
         static_cast<int>(cy + half + 2));
}

// 5 x 7 glyphs of our own for the ranks.
const char* Glyph(char ch) {
  switch (ch) {
    case 'A': return ".###.#...##...#######...##...##...#";
    case '2': return ".###.#...#....#...#...#...#...#####";
    case '3': return "####.....#....#.###.....#....#####.";
    case '4': return "...#...##..#.#.#..#.#####...#....#.";
    case '5': return "######....####.....#....##...#.###.";
    case '6': return ".###.#....#....####.#...##...#.###.";
    case '7': return "#####....#...#...#...#....#....#...";
    case '8': return ".###.#...##...#.###.#...##...#.###.";
    case '9': return ".###.#...##...#.####....#....#.###.";
    case '1': return "..#...##....#....#....#....#...###.";
    case '0': return ".###.#...##..###.#.###..##...#.###.";
    case 'J': return "..###...#....#....#....##..#..##...";
    case 'Q': return ".###.#...##...##...##.#.##..#..##.#";
    default: return "#...##..#.#.#..##...#.#..#..#.#...#";  // K
  }
}

// Draws rank glyphs with the text's top-left corner at (x, y), cells of px by py pixels;
// turned half round about the picture's centre when `rotated`.
void DrawText(Canvas& c, const std::string& text, float x, float y, float px, float py, const Color& color,
              bool rotated = false) {
  for (size_t k = 0; k < text.size(); ++k) {
    const char* g = Glyph(text[k]);
    const float gx = x + static_cast<float>(k) * 6 * px;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        if (g[row * 5 + col] != '#') continue;
        float cx = gx + static_cast<float>(col) * px, cy = y + static_cast<float>(row) * py;
        if (rotated) {
          cx = static_cast<float>(c.w()) - cx - px;
          cy = static_cast<float>(c.h()) - cy - py;
        }
        c.Fill([=](float x2, float y2) { return x2 >= cx && x2 < cx + px && y2 >= cy && y2 < cy + py; }, color,
               static_cast<int>(cx) - 1, static_cast<int>(cy) - 1, static_cast<int>(cx + px) + 2, static_cast<int>(cy + py) + 2);
      }
  }
}

// Width of a text in pixels at cells px wide.
float TextWidth(const std::string& text, float px) { return (static_cast<float>(text.size()) * 6 - 1) * px; }

const char* RankText(int rank) {
  static const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  return ranks[rank];
}

std::shared_ptr<engine::Sprite> Face(int set, int v) {
  const int rank = v / 4, suit = v % 4;
  const Color ink = suit < 2 ? Color(0.08f, 0.08f, 0.12f, 1) : Color(0.82f, 0.08f, 0.1f, 1);
  Canvas c(kW, kH);
  const Color paper = set == 0 ? Color(1, 1, 1, 1) : Color(1, 0.97f, 0.88f, 1);
  c.Fill(RoundRect(0, 0, kW, kH, 12), Color(0.35f, 0.35f, 0.4f, 1));
  c.Fill(RoundRect(2, 2, kW - 2, kH - 2, 10), paper);
  const std::string text = RankText(rank);
  // Corner index, top-left and (turned) bottom-right; a two-figure rank has narrower cells.
  const float px = text.size() > 1 ? 3.4f : 5.2f, py = 6;
  const float tx = 22 - TextWidth(text, px) / 2;
  DrawText(c, text, tx, 7, px, py, ink);
  DrawText(c, text, tx, 7, px, py, ink, true);
  DrawSuit(c, suit, 22, 66, 13, ink);
  DrawSuit(c, suit, kW - 22, kH - 66, 13, ink);
  if (set == 0) {
    DrawSuit(c, suit, kW / 2.0f, kH / 2.0f, 22, ink);
  } else {
    // The second set shows the rank large in the middle, its suit below.
    const float big = text.size() > 1 ? 4.2f : 6;
    DrawText(c, text, kW / 2.0f - TextWidth(text, big) / 2, 44, big, 7, ink);
    DrawSuit(c, suit, kW / 2.0f, 114, 13, ink);
  }
  return c.ToSprite("CardFace");
}

}  // namespace

std::vector<std::shared_ptr<engine::Sprite>> Faces() {
  std::vector<std::shared_ptr<engine::Sprite>> out;
  for (int set = 0; set < kFaceSets; ++set)
    for (int v = 0; v < 52; ++v) out.push_back(Face(set, v));
  return out;
}

std::vector<std::shared_ptr<engine::Sprite>> Backs() {
  const std::array<Color, kBacks> colours = {Color(0.15f, 0.3f, 0.75f, 1), Color(0.72f, 0.12f, 0.15f, 1),
                                             Color(0.1f, 0.5f, 0.3f, 1)};
  std::vector<std::shared_ptr<engine::Sprite>> out;
  for (int i = 0; i < kBacks; ++i) {
    Canvas c(kW, kH);
    c.Fill(RoundRect(0, 0, kW, kH, 12), Color(1, 1, 1, 1));
    c.Fill(RoundRect(6, 6, kW - 6, kH - 6, 8), colours[static_cast<size_t>(i)]);
    const Color light(1, 1, 1, 0.28f);
    const int pattern = i;
    c.Fill(
        [pattern](float x, float y) {
          if (x < 10 || y < 10 || x > kW - 10 || y > kH - 10) return false;
          if (pattern == 0) return std::fmod(x + y, 16.0f) < 4 || std::fmod(x - y + 400, 16.0f) < 4;
          if (pattern == 1) return std::fmod(x, 14.0f) < 4 || std::fmod(y, 14.0f) < 4;
          const float dx = std::fmod(x, 20.0f) - 10, dy = std::fmod(y, 20.0f) - 10;
          return dx * dx + dy * dy < 25;
        },
        light);
    out.push_back(c.ToSprite("CardBack"));
  }
  return out;
}

std::shared_ptr<engine::Sprite> Placeholder() {
  Canvas c(kW, kH);
  c.Fill(RoundRect(0, 0, kW, kH, 12), Color(1, 1, 1, 0.35f));
  c.Fill(RoundRect(4, 4, kW - 4, kH - 4, 9), Color(0, 0, 0, 0.25f));
  return c.ToSprite("Slot");
}

std::shared_ptr<engine::Sprite> HintBorder() {
  Canvas c(kW, kH);
  const auto outer = RoundRect(0, 0, kW, kH, 12), inner = RoundRect(7, 7, kW - 7, kH - 7, 7);
  c.Fill([&](float x, float y) { return outer(x, y) && !inner(x, y); }, Color(1, 0.85f, 0.1f, 1));
  return c.ToSprite("HintBorder");
}

std::shared_ptr<engine::Sprite> Star() {
  Canvas c(64, 64);
  c.Fill(
      [](float x, float y) {
        const float u = (x - 32) / 30, v = (32 - y) / 30;
        const float r = std::sqrt(u * u + v * v), a = std::atan2(v, u) - 1.5707963f;
        const float k = std::fmod(std::abs(a) + 6.2831853f * 10, 1.2566371f) / 1.2566371f;  // 0..1 across a point
        const float edge = 0.45f + 0.55f * std::abs(1 - 2 * k);
        return r <= edge;
      },
      Color(1, 0.82f, 0.15f, 1));
  return c.ToSprite("Star", 100);
}

std::shared_ptr<engine::Sprite> CheckOn() {
  Canvas c(48, 48);
  c.Fill([](float x, float y) { return (x - 24) * (x - 24) + (y - 24) * (y - 24) <= 22 * 22; }, Color(1, 1, 1, 1));
  c.Fill([](float x, float y) { return (x - 24) * (x - 24) + (y - 24) * (y - 24) <= 12 * 12; }, Color(0.15f, 0.6f, 0.3f, 1));
  return c.ToSprite("Checked", 100);
}

std::shared_ptr<engine::Sprite> CheckOff() {
  Canvas c(48, 48);
  c.Fill(
      [](float x, float y) {
        const float d = (x - 24) * (x - 24) + (y - 24) * (y - 24);
        return d <= 22 * 22 && d >= 17 * 17;
      },
      Color(1, 1, 1, 1));
  return c.ToSprite("Uncheck", 100);
}

std::shared_ptr<engine::Sprite> SoundOn() {
  Canvas c(64, 64);
  c.Fill([](float x, float y) { return (x - 32) * (x - 32) + (y - 32) * (y - 32) <= 30 * 30; }, Color(0.2f, 0.7f, 0.35f, 1));
  return c.ToSprite("SoundOn", 100);
}

std::shared_ptr<engine::Sprite> SoundOff() {
  Canvas c(64, 64);
  c.Fill([](float x, float y) { return (x - 32) * (x - 32) + (y - 32) * (y - 32) <= 30 * 30; }, Color(0.45f, 0.45f, 0.5f, 1));
  return c.ToSprite("SoundOff", 100);
}

}  // namespace card_art
