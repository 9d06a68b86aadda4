/*
 * Shows a tile as wall or floor and paints it when the player covers it. TileView waits for the
 * materials' init event, picks a material at the first cover and announces it through
 * onTilePaintedEvent. PaintedTileAnimatorController puts a copy of that material on the overlay's
 * renderer, replays the scale animation on covers and may swap the colour when it ends. At level
 * end TileView straightens the tile, and on a victory the controller plays its part of the wave.
 */
#include "painting/themes/tile_view.h"

#include "painting/flow/game_sound.h"
#include "engine/anim/tween.h"
#include "engine/object/game_object.h"
#include "engine/random/random.h"
#include "painting/board/tile.h"
#include "painting/flow/data_manager.h"
#include "painting/flow/game_config.h"
#include "painting/flow/player_account.h"
#include "painting/flow/world_manager.h"
#include "painting/themes/theme_materials.h"

namespace painting {

namespace {

// Null without a data manager. Callers then use the first painted material, leave the sprite mask
// alone and still play the paint animation.
const ThemeData* Theme() {
  if (!DataManager::HasInstance()) return nullptr;
  return DataManager::GetInstance()->CurrentTheme().get();
}

bool BlockTiles() { return GameConfig::HasInstance() && GameConfig::GetInstance()->BlockTilesEnabled; }

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void TileView::Start() {
  if (!tile) tile = GetComponent<Tile>();
  // Hidden before Init can run: Init runs at once when the materials stand already, and shows it for a painted tile.
  Show(paintedGridQuad, false);
  if (PlayerAccount* account = PlayerAccount::GetOrCreateInstance()) {
    // Remembered for two reasons: UpdateMaterials does nothing without an account, and OnDestroy
    // must only remove a listener that was added.
    hasAccount_ = true;
    darkModeListener_ = account->IsDarkModeOn.OnValueChangedEvent.AddListener([self = engine::Ref<TileView>(this)] {
      if (TileView* v = self.get()) v->UpdateMaterials();
    });
  }
  _worldColorManager = ThemeMaterials::HasInstance() ? ThemeMaterials::GetInstance() : nullptr;
  // Without a materials component Start does not lead to Init, so the wall and floor views stay as
  // the scene set them.
  if (_worldColorManager)
    _worldColorManager->initEvent.AddListener([self = engine::Ref<TileView>(this)] {
      if (TileView* v = self.get()) v->Init();
    });
  if (WorldManager::HasInstance()) WorldManager::GetInstance()->OnLevelEndEvent.AddListener(this, &TileView::OnLevelEnd);
}

// The flag stops a repeated event from adding the cover listener twice. A missing tile returns
// before the flag is set, so a later call can still succeed.
void TileView::Init() {
  if (_inited || !tile) return;
  _inited = true;
  Show(blockView, !tile->IsFree());
  Show(normalView, tile->IsFree());
  Show(tileBackground, false);
  if (_worldColorManager) tile->OnCoveredByPlayerEvent.AddListener(this, &TileView::OnPainted);
  UpdateMaterials();
  // Catches up on a tile that was covered before the listener existed. Should the paint arrive
  // twice, the guard in Paint makes the second harmless.
  if (tile->IsPainted()) OnPainted();
}

// Only walls get past the first check. Called from Init and again whenever the dark mode setting
// changes.
void TileView::UpdateMaterials() {
  if (!tile || tile->IsFree() || !hasAccount_) return;
  if (!BlockTiles()) {
    Show(lightBlockView, false);
    return;
  }
  Show(lightBlockView, true);
  if (blockTileLightRenderer && _worldColorManager) blockTileLightRenderer->SetSharedMaterial(_worldColorManager->BlockTileMaterialLight);
}

// Can run on later covers too; the overlay and particles are switched on again, but Paint keeps
// the first material.
void TileView::OnPainted() {
  Show(paintedGridQuad, true);
  if (_worldColorManager && !_worldColorManager->paintedTileMaterials.empty())
    PaintColorsFromList(_worldColorManager->paintedTileMaterials);
  Show(paintedTilesParticles, true);
}

// The upper bound of the draw is exclusive, so three materials give index 0, 1 or 2.
void TileView::PaintColorsFromList(const std::vector<std::shared_ptr<engine::Material>>& list) {
  if (list.empty()) return;
  const ThemeData* theme = Theme();
  if (theme && theme->MultipleFloorColors)
    Paint(list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))]);
  else
    Paint(list.front());
}

// The flag and material are stored before the event fires, so a listener that starts late can read
// them through wasPainted and paintedMaterial instead.
void TileView::Paint(const std::shared_ptr<engine::Material>& material) {
  if (wasPainted_) return;
  wasPainted_ = true;
  paintedMaterial_ = material;
  if (paintSound) PlayGameSound(paintSound);
  onTilePaintedEvent.Invoke(material);
}

// Alternates materials along rows and columns. With two materials, tile (3, 4) gives 0 + 1 = index
// 1 and its neighbour (4, 4) gives index 0. Coordinates must not be negative, since their
// remainder would be negative too.
void TileView::PaintChessColor(const std::vector<std::shared_ptr<engine::Material>>& list) {
  if (list.empty() || !tile) return;
  const int n = static_cast<int>(list.size());
  Paint(list[static_cast<size_t>(((tile->Y() % n) + (tile->X() % n)) % n)]);
}

// Ignores the result, so the tile is straightened and the mask shown after a loss as well.
void TileView::OnLevelEnd(bool) {
  transform().SetEulerAngles({0, 0, 0});
  const ThemeData* theme = Theme();
  if (theme && theme->UseSpriteMaskOnVictory) Show(spriteMask, true);
}

// Asks HasInstance rather than GetOrCreateInstance, so that tearing down a scene does not create
// an account.
void TileView::OnDestroy() {
  if (hasAccount_ && PlayerAccount::HasInstance())
    PlayerAccount::GetInstance()->IsDarkModeOn.OnValueChangedEvent.RemoveListener(darkModeListener_);
}

void PaintedTileAnimatorController::Start() {
  if (!tileView) tileView = GetComponent<TileView>();
  if (WorldManager::HasInstance())
    WorldManager::GetInstance()->OnLevelEndEvent.AddListener(this, &PaintedTileAnimatorController::OnLevelEnd);
  Tile* tile = GetComponent<Tile>();
  if (tile) tile->OnCoveredByPlayerEvent.AddListener(this, &PaintedTileAnimatorController::PlayPaintAnimation);
  if (tileView) tileView->onTilePaintedEvent.AddListener(this, &PaintedTileAnimatorController::OnTilePainted);
  // Must be read before PlayPaintAnimation can run below: that shrinks the quad, and a half-size
  // value would become its resting size.
  if (renderer) restScale_ = renderer->transform().localScale();
  // The view may have painted before this component started (the start tile does).
  if (tileView && tileView->wasPainted()) OnTilePainted(tileView->paintedMaterial());
  if (tile && tile->IsPainted()) PlayPaintAnimation();
}

void PaintedTileAnimatorController::PlayPaintAnimation() {
  const ThemeData* theme = Theme();
  if (theme && !theme->PlayPaintAnimation) return;
  ++paintAnimations_;
  if (BlockTiles()) Show(tileBackground, true);
  if (!renderer) return;
  engine::Transform& quad = renderer->transform();
  // Ends a tween still running from an earlier cover, so two do not fight over the scale. The new
  // one starts from the stored rest scale, not the current one: a rest of (1, 1, 1) jumps to (0.5,
  // 1, 0.5) and grows back.
  engine::Tween::Kill(&quad);
  const engine::Vector3 full = restScale_;
  quad.SetLocalScale({full.x * 0.5f, full.y, full.z * 0.5f});
  engine::Tween::Scale(quad, full, paintAnimationTime)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self = engine::Ref<PaintedTileAnimatorController>(this)] {
        if (PaintedTileAnimatorController* c = self.get()) c->Animator_SwapColorMaterial();
      });
}

// The clone gives this tile its own material, so the later colour swap does not recolour other
// tiles sharing the original.
void PaintedTileAnimatorController::OnTilePainted(std::shared_ptr<engine::Material> material) {
  transform().SetEulerAngles({0, 0, 0});
  if (renderer && material) renderer->SetMaterial(material->Clone());
}

void PaintedTileAnimatorController::Animator_SwapColorMaterial() {
  const ThemeData* theme = Theme();
  if (theme && theme->MultipleFloorColors) PaintInRandomColor();
}

// Draws from the scheme's colours, not from the material list. The base ThemeMaterials makes one
// material from the first colour, so this is where the scheme's other colours reach the floor.
void PaintedTileAnimatorController::PaintInRandomColor() {
  const LevelColorScheme* scheme = ThemeMaterials::HasInstance() ? ThemeMaterials::GetInstance()->colorScheme : nullptr;
  if (!scheme || scheme->paintedColors.empty() || !renderer) return;
  if (std::shared_ptr<engine::Material> own = renderer->material())
    own->SetColor("_Color", scheme->paintedColors[static_cast<size_t>(
                                engine::Random::Range(0, static_cast<int>(scheme->paintedColors.size())))]);
}

// Uses the larger coordinate: at 0.2 s per step, tile (3, 5) waits 1 s, together with the other
// tiles whose larger coordinate is 5.
float PaintedTileAnimatorController::GetVictoryAnimationDelay() const {
  const Tile* tile = GetComponent<Tile>();
  return tile ? LaunchDelay * static_cast<float>(std::max(tile->X(), tile->Y())) : 0;
}

void PaintedTileAnimatorController::PlayVictoryAnimation() {
  ++victoryAnimations_;
  if (BlockTiles()) Show(tileBackground, true);
  if (!renderer) return;
  engine::Tween::PunchScale(renderer->transform(), {0.2f, 0, 0.2f}, 0.4f, 4);
}

// The victory wave: each tile plays its victory animation after a delay that
// grows with its distance from the board's corner (0, 0).
void PaintedTileAnimatorController::OnLevelEnd(bool victory) {
  if (!victory || !gameObject().activeInHierarchy()) return;
  // The Ref is checked when the delay ends, as the tile may have been destroyed meanwhile.
  Invoke("victory wave", GetVictoryAnimationDelay(), [self = engine::Ref<PaintedTileAnimatorController>(this)] {
    if (PaintedTileAnimatorController* c = self.get()) c->PlayVictoryAnimation();
  });
}

}  // namespace painting
