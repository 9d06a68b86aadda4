/*
 * Fits the border strip to the board and dresses it once the theme materials announce that they
 * are ready. The width is read from the grid at that moment, so the board must have its size by
 * then.
 */
#include "painting/board/south_border.h"

#include "painting/board/plintr_grid.h"
#include "painting/themes/theme_materials.h"

namespace painting {

void SouthBorder::Start() {
  if (!ThemeMaterials::HasInstance()) return;
  ThemeMaterials::GetInstance()->initEvent.AddListener([self = engine::Ref<SouthBorder>(this)] {
    if (SouthBorder* b = self.get()) b->Init();
  });
}

void SouthBorder::Init() {
  SpanBoard();
  if (!ThemeMaterials::HasInstance()) return;
  const auto& material = ThemeMaterials::GetInstance()->BlockTileMaterialLight;
  for (const auto& r : renderers)
    if (r) r->SetSharedMaterial(material);
}

void SouthBorder::SpanBoard() {
  if (!PlintrGrid::HasInstance()) return;
  const PlintrGrid* grid = PlintrGrid::GetInstance();
  const float spacing = grid->distanceOffsetModif;
  // The tile centres span the spacing times one less than the columns, and half a tile is added at
  // each end: 20 columns at 0.99 give a length of 19.81, centred at 9.405.
  const float length = spacing * static_cast<float>(grid->fieldSizeX - 1) + 1;
  for (const auto& r : renderers) {
    if (!r) continue;
    engine::Transform& t = r->transform();
    engine::Vector3 position = t.localPosition();
    engine::Vector3 scale = t.localScale();
    position.x = spacing * static_cast<float>(grid->fieldSizeX - 1) * 0.5f;
    scale.x = length;
    t.SetLocalPosition(position);
    t.SetLocalScale(scale);
  }
}

}  // namespace painting
