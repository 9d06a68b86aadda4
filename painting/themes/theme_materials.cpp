/*
 * Builds the level's materials from its colour scheme once the grid announces that it is ready.
 * InitMaterials takes over the scheme's ball and particle colours, lets the virtual
 * InitPaintedMaterials fill the painted list, makes the light wall material and then fires
 * initEvent for the views. The variants differ only in how they fill that list.
 */
#include "painting/themes/theme_materials.h"

#include "engine/log/log.h"
#include "painting/board/plintr_grid.h"
#include "painting/flow/world_manager.h"
#include "painting/themes/theme_data.h"

namespace painting {

// The listener holds a Ref and checks it when called, because this component may be gone by the
// time the grid fires.
void ThemeMaterials::OnAwake() {
  if (!PlintrGrid::HasInstance()) return;
  PlintrGrid::GetInstance()->initEvent.AddListener([self = engine::Ref<ThemeMaterials>(this)] {
    if (ThemeMaterials* m = self.get()) m->InitMaterials();
  });
}

const LevelColorScheme* ThemeMaterials::ColorScheme() const {
  return WorldManager::HasInstance() ? WorldManager::GetInstance()->LevelInfo().TargetColorScheme : nullptr;
}

// Without a scheme the ball and particle colours keep their current values. The painted list is
// cleared first, so a second run replaces the materials instead of adding to them.
void ThemeMaterials::InitMaterials() {
  colorScheme = ColorScheme();
  if (colorScheme) {
    BallColor = colorScheme->BallColor();
    ParticlesColor = colorScheme->ParticlesColor();
  }
  paintedTileMaterials.clear();
  InitPaintedMaterials();
  BlockTileMaterialLight = templateBlockTileLightMaterial ? templateBlockTileLightMaterial->Clone()
                                                          : engine::Material::Create("Unlit/Color", "BlockTileLight");
  // Must stay last: TileView::Init runs from this event and reads the materials made above.
  initEvent.Invoke();
}

// Hands out a clone, so colours set by the callers do not change the shared template.
std::shared_ptr<engine::Material> ThemeMaterials::CopyPaintedTemplate() const {
  return templatePaintedTileMaterial ? templatePaintedTileMaterial->Clone() : engine::Material::Create("Unlit/Color", "PaintedTile");
}

void ThemeMaterials::InitPaintedMaterials() {
  // A scheme without painted colours was refused when the theme was read; the guard keeps a hand-made one safe.
  if (!colorScheme || colorScheme->paintedColors.empty()) {
    engine::Log::Error("The level's colour scheme has no painted colour");
    return;
  }
  auto m = CopyPaintedTemplate();
  m->SetColor("_Color", colorScheme->paintedColors[0]);
  paintedTileMaterials.push_back(m);
}

void WormThemeMaterials::InitPaintedMaterials() {
  if (!colorScheme || colorScheme->paintedColors.size() < 2) {
    engine::Log::Error("The worm's colour scheme needs two painted colours");
    return;
  }
  auto m = CopyPaintedTemplate();
  m->SetColor("_Color2", colorScheme->paintedColors[0]);
  m->SetColor("_Color1", colorScheme->paintedColors[1]);
  m->SetColor("_Color", colorScheme->paintedColors[0]);
  if (PlintrGrid::HasInstance())
    if (GridHelper* helper = PlintrGrid::GetInstance()->GetComponent<GridHelper>()) {
      // The fog range is drawn in by one unit at each end: tiles from z 0 to 10 give fog from 1 to
      // 9.
      m->SetFloat("_FogStart", helper->MinTileZ() + 1);
      m->SetFloat("_FogEnd", helper->MaxTileZ() - 1);
    }
  paintedTileMaterials.push_back(m);
}

// An empty colour list leaves no materials; TileView::OnPainted then shows the overlay without
// choosing one.
void DiscoThemeMaterials::InitPaintedMaterials() {
  if (!colorScheme) return;
  for (const engine::Color& c : colorScheme->paintedColors) {
    auto m = CopyPaintedTemplate();
    m->SetColor("_Color", c);
    paintedTileMaterials.push_back(m);
  }
}

}  // namespace painting
