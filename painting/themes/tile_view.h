#pragma once
// How a tile looks: the wall or floor look, the painted overlay it shows
// from its first cover on, and the paint animation replayed at every
// accepted cover.

#include <memory>

#include "core/template_event.h"
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace painting {

class Tile;
class ThemeMaterials;
class PlayerAccount;

class TileView : public engine::Component {
 public:
  engine::Ref<Tile> tile;
  engine::Ref<engine::GameObject> tileBackground;
  engine::Ref<engine::GameObject> blockView;
  engine::Ref<engine::GameObject> lightBlockView;
  engine::Ref<engine::GameObject> normalView;
  engine::Ref<engine::Renderer> blockTileLightRenderer;
  engine::Ref<engine::GameObject> paintedTilesParticles;
  engine::Ref<engine::GameObject> paintedGridQuad;
  engine::Ref<engine::GameObject> spriteMask;
  std::shared_ptr<engine::AudioClip> paintSound;
  TemplateEvent<std::shared_ptr<engine::Material>> onTilePaintedEvent;

  void Init();
  void UpdateMaterials();
  void OnPainted();
  void PaintColorsFromList(const std::vector<std::shared_ptr<engine::Material>>& list);
  void Paint(const std::shared_ptr<engine::Material>& material);
  void PaintChessColor(const std::vector<std::shared_ptr<engine::Material>>& list);
  void OnLevelEnd(bool victory);
  bool wasPainted() const { return wasPainted_; }
  // The material chosen at the first paint; null before it.
  const std::shared_ptr<engine::Material>& paintedMaterial() const { return paintedMaterial_; }

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<ThemeMaterials> _worldColorManager;
  bool _inited = false;
  bool wasPainted_ = false;
  std::shared_ptr<engine::Material> paintedMaterial_;
  core::ListenerId darkModeListener_ = 0;
  bool hasAccount_ = false;
};

class PaintedTileAnimatorController : public engine::Component {
 public:
  float LaunchDelay = 0.2f;
  float ColorLerp = 0.75f;
  engine::Ref<TileView> tileView;
  engine::Ref<engine::GameObject> tileBackground;
  // The painted overlay's renderer; the colour swap writes its own material, never a shared one.
  engine::Ref<engine::Renderer> renderer;
  // Length of the paint animation; its end swaps the colour, as the animation's event did.
  float paintAnimationTime = 0.25f;

  void PlayPaintAnimation();
  void OnTilePainted(std::shared_ptr<engine::Material> material);
  void OnLevelEnd(bool victory);
  float GetVictoryAnimationDelay() const;
  void PlayVictoryAnimation();
  void Animator_SwapColorMaterial();
  void PaintInRandomColor();
  int paintAnimationsPlayed() const { return paintAnimations_; }
  int victoryAnimationsPlayed() const { return victoryAnimations_; }

  void Start() override;

 private:
  int paintAnimations_ = 0;
  int victoryAnimations_ = 0;
  engine::Vector3 restScale_{1, 1, 1};
};

}  // namespace painting
