/*
 * Keeps each enabled light in the light list of the render system that was current when it was
 * enabled, and passes the static lighting settings through to whichever render system is current
 * at the time of the call.
 */
#include "engine/render/light.h"

#include "engine/render/render_system.h"

namespace engine {

void Light::OnEnable() {
  registeredIn_ = &RenderSystem::Current();
  registeredIn_->lightList().Add(this);
}

void Light::OnDisable() {
  // Leaves the list that OnEnable joined, since the current system may be another one by now.
  // Without a registration nothing happens, so a second call has no effect.
  if (registeredIn_) registeredIn_->lightList().Remove(this);
  registeredIn_ = nullptr;
}

static RenderSettingsState& S() { return RenderSystem::Current().settings(); }

Color RenderSettings::ambientLight() { return S().ambientLight; }
void RenderSettings::SetAmbientLight(const Color& c) { S().ambientLight = c; }
bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(const Color& c) { S().fogColor = c; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode m) { S().fogMode = m; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float d) { S().fogDensity = d; }
float RenderSettings::fogStartDistance() { return S().fogStartDistance; }
void RenderSettings::SetFogStartDistance(float d) { S().fogStartDistance = d; }
float RenderSettings::fogEndDistance() { return S().fogEndDistance; }
void RenderSettings::SetFogEndDistance(float d) { S().fogEndDistance = d; }

}  // namespace engine
