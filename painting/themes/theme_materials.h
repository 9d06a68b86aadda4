#pragma once
// The level's materials, made from its colour scheme when the board stands:
// the painted-tile materials (by theme variant) and the border and light
// wall material. Its init event starts the tile views, the piece views and
// the border strip.

#include <memory>
#include <vector>

#include "core/fire_event.h"
#include "core/scene_singleton.h"
#include "engine/math/math.h"
#include "engine/render/material.h"

namespace painting {

class LevelColorScheme;

class ThemeMaterials : public SceneSingleton<ThemeMaterials> {
 public:
  engine::Color BallColor{0.95f, 0.75f, 0.75f, 1};
  engine::Color ParticlesColor{0.95f, 0.75f, 0.75f, 1};
  const LevelColorScheme* colorScheme = nullptr;
  engine::Color uiColorLight{0.19f, 0.23f, 0.3f, 1};
  engine::Color uiColorDark{1, 1, 1, 1};
  FireEvent initEvent;
  std::shared_ptr<engine::Material> templateBlockTileLightMaterial;
  std::shared_ptr<engine::Material> templatePaintedTileMaterial;
  std::vector<std::shared_ptr<engine::Material>> paintedTileMaterials;
  std::shared_ptr<engine::Material> BlockTileMaterialLight;

  const LevelColorScheme* ColorScheme() const;
  void InitMaterials();
  virtual void InitPaintedMaterials();

 protected:
  void OnAwake() override;
  std::shared_ptr<engine::Material> CopyPaintedTemplate() const;
};

// Two-colour gradient painted floor with fog over the board's depth.
class WormThemeMaterials : public ThemeMaterials {
 public:
  void InitPaintedMaterials() override;
};

// One painted material per colour of the scheme, in order.
class DiscoThemeMaterials : public ThemeMaterials {
 public:
  void InitPaintedMaterials() override;
};

}  // namespace painting
