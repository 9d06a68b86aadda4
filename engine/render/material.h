#pragma once
// A material: a shader by name and the named values it is drawn with. The
// front end maps shader names to its programs and property names to uniforms
// ("_Color" and "_MainTex" are the main colour and texture).

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

// Render queue values as the shaders use them; lower draws first.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

struct TextureProperty {
  std::shared_ptr<Texture2D> texture;
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};
};

class Material {
 public:
  explicit Material(std::string shaderName = "Standard");
  // A copy with its own values (the textures themselves stay shared).
  Material(const Material& other) = default;
  Material& operator=(const Material&) = default;

  static std::shared_ptr<Material> Create(std::string shaderName = "Standard", std::string name = {});
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shaderName) { shader_ = std::move(shaderName); }

  // "_Color"; white for a new material.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  // "_MainTex".
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(const Vector2& s) { SetTextureScale("_MainTex", s); }

  // Unknown names read as clear, 0, zero or null.
  void SetColor(std::string_view name, const Color& c);
  Color GetColor(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetVector(std::string_view name, const Vector4& v);
  Vector4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture2D> t);
  std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
  void SetTextureOffset(std::string_view name, const Vector2& o);
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, const Vector2& s);
  Vector2 GetTextureScale(std::string_view name) const;
  bool HasProperty(std::string_view name) const;

  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }

  // The explicit queue, else the shader's: Transparent for shader names that
  // mention "Transparent", "Sprite", "Particle" or "UI", else Geometry.
  int renderQueue() const;
  // -1 returns to the shader's queue.
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  // Everything the front end binds, in name order.
  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Vector4, std::less<>>& vectors() const { return vectors_; }
  const std::map<std::string, TextureProperty, std::less<>>& textures() const { return textures_; }
  const std::set<std::string, std::less<>>& keywords() const { return keywords_; }

  // The materials renderers get when none is given.
  static const std::shared_ptr<Material>& DefaultMaterial();          // "Standard"
  static const std::shared_ptr<Material>& DefaultSpriteMaterial();    // "Sprites/Default"
  static const std::shared_ptr<Material>& DefaultLineMaterial();      // "Sprites/Default"
  static const std::shared_ptr<Material>& DefaultParticleMaterial();  // "Particles/Standard Unlit"

 private:
  std::string name_;
  std::string shader_;
  int renderQueue_ = -1;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, TextureProperty, std::less<>> textures_;
  std::set<std::string, std::less<>> keywords_;
};

// Per-renderer overrides that leave the shared material untouched.
class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view name, const Color& c) { colors_.insert_or_assign(std::string(name), c); }
  void SetFloat(std::string_view name, float v) { floats_.insert_or_assign(std::string(name), v); }
  void SetVector(std::string_view name, const Vector4& v) { vectors_.insert_or_assign(std::string(name), v); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture2D> t) {
    textures_.insert_or_assign(std::string(name), std::move(t));
  }
  Color GetColor(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  Vector4 GetVector(std::string_view name) const;
  std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const;
  bool isEmpty() const { return colors_.empty() && floats_.empty() && vectors_.empty() && textures_.empty(); }
  void Clear();

  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Vector4, std::less<>>& vectors() const { return vectors_; }
  const std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& textures() const { return textures_; }

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
};

}  // namespace engine
