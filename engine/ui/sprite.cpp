/*
 * Makes a texture and a sprite under one name, the sprite's rectangle spanning the texture's full
 * width and height.
 */
#include "engine/ui/sprite.h"

namespace engine {

SpritePtr MakeUiSprite(std::string name, int width, int height) {
  auto texture = Texture2D::Create(width, height);
  texture->SetName(name);
  SpritePtr sprite = Sprite::Create(texture, Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
  sprite->SetName(std::move(name));
  return sprite;
}

}  // namespace engine
