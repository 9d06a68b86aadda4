#pragma once
// The pictures interface images show are the renderer's own sprites and
// textures, so one sprite serves a sprite renderer and an image alike. This
// header adds the few readings the interface needs of them.

#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

using SpritePtr = std::shared_ptr<Sprite>;
using TexturePtr = std::shared_ptr<Texture2D>;

// The sprite's rectangle in texture coordinates (the unit square without a texture).
inline Rect SpriteUvRect(const Sprite& s) {
  const Vector2 lo = s.uvMin(), hi = s.uvMax();
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Nine-slice insets in pixels (left, bottom, right, top), where the sprite type carries them; none otherwise.
template <class S>
Vector4 SpriteBorder(const S& s) {
  if constexpr (requires { s.border(); })
    return Vector4(s.border());
  else
    return Vector4(0);
}

// A sprite covering a whole new texture of this size, for tests and generated pictures.
SpritePtr MakeUiSprite(std::string name, int width, int height);

}  // namespace engine
