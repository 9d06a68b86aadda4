/*
 * Stores a material's values by property name, one map for each kind, and answers with a fixed
 * fallback for names that were not set. Setters create missing entries and getters do not, so
 * reading a name cannot make HasProperty true. A texture shares one entry with its offset and
 * scale, whichever of them is set first. The property block looks values up in the same way, and
 * the default materials are single shared objects.
 */
#include "engine/render/material.h"

namespace engine {

namespace {

// The maps compare with std::less<>, so find accepts the string_view without building a
// std::string. The type of the fallback decides T, the type returned by value.
template <class Map, class T>
T Lookup(const Map& map, std::string_view name, T fallback) {
  auto it = map.find(name);
  return it == map.end() ? fallback : it->second;
}

bool Mentions(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

}  // namespace

Material::Material(std::string shaderName) : shader_(std::move(shaderName)) {
  // Without this entry color() on a new material would read as clear, the fallback, and not as
  // white.
  colors_.emplace("_Color", Color::white());
}

std::shared_ptr<Material> Material::Create(std::string shaderName, std::string name) {
  auto m = std::make_shared<Material>(std::move(shaderName));
  m->name_ = std::move(name);
  return m;
}

void Material::SetColor(std::string_view name, const Color& c) { colors_.insert_or_assign(std::string(name), c); }
Color Material::GetColor(std::string_view name) const { return Lookup(colors_, name, Color::clear()); }
void Material::SetFloat(std::string_view name, float v) { floats_.insert_or_assign(std::string(name), v); }
float Material::GetFloat(std::string_view name) const { return Lookup(floats_, name, 0.0f); }
void Material::SetVector(std::string_view name, const Vector4& v) { vectors_.insert_or_assign(std::string(name), v); }
Vector4 Material::GetVector(std::string_view name) const { return Lookup(vectors_, name, Vector4(0)); }

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> t) {
  auto it = textures_.find(name);
  // The new entry has offset 0 and scale 1, so setting just a texture leaves it untransformed.
  // Setting null also makes an entry, and the name then counts as a property.
  if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureProperty{}).first;
  it->second.texture = std::move(t);
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::SetTextureOffset(std::string_view name, const Vector2& o) {
  auto it = textures_.find(name);
  // An offset may be set before its texture: the entry holds null until SetTexture fills it in,
  // which leaves the offset alone.
  if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureProperty{}).first;
  it->second.offset = o;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? Vector2(0) : it->second.offset;
}

void Material::SetTextureScale(std::string_view name, const Vector2& s) {
  auto it = textures_.find(name);
  if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureProperty{}).first;
  it->second.scale = s;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
  auto it = textures_.find(name);
  // The fallback is 1, the scale a new entry starts with; 0 would collapse the texture
  // coordinates.
  return it == textures_.end() ? Vector2(1) : it->second.scale;
}

bool Material::HasProperty(std::string_view name) const {
  return colors_.count(name) || floats_.count(name) || vectors_.count(name) || textures_.count(name);
}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it != keywords_.end()) keywords_.erase(it);
}

int Material::renderQueue() const {
  // Zero counts as an explicit queue; a negative value means none is set.
  if (renderQueue_ >= 0) return renderQueue_;
  const std::string_view s = shader_;
  // The match is a case-sensitive substring search: "Sprites/Default" gives 3000 and "Standard"
  // gives 2000.
  if (Mentions(s, "Transparent") || Mentions(s, "Sprite") || Mentions(s, "Particle") || Mentions(s, "UI"))
    return RenderQueue::Transparent;
  return RenderQueue::Geometry;
}

const std::shared_ptr<Material>& Material::DefaultMaterial() {
  // Built once, on the first call, even when several threads arrive together. Callers share the
  // one object, so a change to it shows wherever it is used; Clone gives a separate copy to edit.
  static const std::shared_ptr<Material> m = Create("Standard", "Default-Material");
  return m;
}
const std::shared_ptr<Material>& Material::DefaultSpriteMaterial() {
  static const std::shared_ptr<Material> m = Create("Sprites/Default", "Sprites-Default");
  return m;
}
const std::shared_ptr<Material>& Material::DefaultLineMaterial() {
  static const std::shared_ptr<Material> m = Create("Sprites/Default", "Default-Line");
  return m;
}
const std::shared_ptr<Material>& Material::DefaultParticleMaterial() {
  static const std::shared_ptr<Material> m = Create("Particles/Standard Unlit", "Default-Particle");
  return m;
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const { return Lookup(colors_, name, Color::clear()); }
float MaterialPropertyBlock::GetFloat(std::string_view name) const { return Lookup(floats_, name, 0.0f); }
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const { return Lookup(vectors_, name, Vector4(0)); }
std::shared_ptr<Texture2D> MaterialPropertyBlock::GetTexture(std::string_view name) const {
  // The fallback needs its full type, as a bare nullptr would make T std::nullptr_t.
  return Lookup(textures_, name, std::shared_ptr<Texture2D>());
}
bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
  return colors_.count(name) || floats_.count(name) || vectors_.count(name) || textures_.count(name);
}
void MaterialPropertyBlock::Clear() {
  colors_.clear();
  floats_.clear();
  vectors_.clear();
  textures_.clear();
}

}  // namespace engine
