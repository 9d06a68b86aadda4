/*
 * Holds a light's parameters behind setters that clamp some of them, and puts the light in a
 * render system's list while it is enabled. The lighting settings are a static front without data
 * of its own: the values sit in a separate state struct that the current render system hands out.
 */
#pragma once
// Lights and the scene-wide lighting settings.

#include "engine/math/math.h"
#include "engine/object/component.h"

namespace engine {

class RenderSystem;

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

class Light final : public Component {
 public:
  LightType type() const { return type_; }
  void SetType(LightType t) { type_ = t; }
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float intensity() const { return intensity_; }
  // Negative values become 0, and there is no upper limit.
  void SetIntensity(float i) { intensity_ = std::max(i, 0.0f); }
  // World units (point and spot lights).
  float range() const { return range_; }
  void SetRange(float r) { range_ = std::max(r, 0.0f); }
  // Full cone angle in degrees (spot lights).
  float spotAngle() const { return spotAngle_; }
  // The limits keep half the angle below 90 degrees, where its tangent is still finite: 200 is
  // stored as 179, half of which is 89.5.
  void SetSpotAngle(float a) { spotAngle_ = Clamp(a, 1.0f, 179.0f); }
  LightShadows shadows() const { return shadows_; }
  void SetShadows(LightShadows s) { shadows_ = s; }
  float shadowStrength() const { return shadowStrength_; }
  void SetShadowStrength(float s) { shadowStrength_ = Clamp01(s); }
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  LightType type_ = LightType::Point;
  Color color_ = Color::white();
  float intensity_ = 1;
  float range_ = 10;
  float spotAngle_ = 30;
  LightShadows shadows_ = LightShadows::None;
  float shadowStrength_ = 1;
  // -1 has every bit set, so a new light's mask leaves no bit out.
  int cullingMask_ = -1;
  // The system whose list holds this light, or null when it is in none. It is a plain pointer, so
  // that system must still exist when OnDisable uses it.
  RenderSystem* registeredIn_ = nullptr;
};

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The current world's lighting settings (ambient light and fog).
class RenderSettings {
 public:
  static Color ambientLight();
  static void SetAmbientLight(const Color& c);
  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(const Color& c);
  static FogMode fogMode();
  static void SetFogMode(FogMode m);
  static float fogDensity();
  static void SetFogDensity(float d);
  static float fogStartDistance();
  static void SetFogStartDistance(float d);
  static float fogEndDistance();
  static void SetFogEndDistance(float d);
};

struct RenderSettingsState {
  Color ambientLight{0.212f, 0.227f, 0.259f, 1};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
};

}  // namespace engine
