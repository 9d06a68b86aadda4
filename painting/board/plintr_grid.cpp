/*
 * Turns cell records into tile objects and answers position queries about them. Create fixes the
 * rotated size and the lookup table first, because CreateTile stores a tile only if it lies within
 * that size. Tiles live in two lists: allTiles in creation order, and _tiles indexed by column and
 * row for TileAt. The border follows the dark mode setting, and GridHelper reads the same lists
 * without changing them.
 */
#include "painting/board/plintr_grid.h"

#include <limits>

#include "engine/object/world.h"
#include "engine/runtime/application.h"
#include "painting/flow/game_config.h"
#include "painting/flow/player_account.h"
#include "painting/flow/world_manager.h"

namespace painting {

void PlintrGrid::Create(const TileDataGrid& tileDatas, EFieldRotation fieldRotationParameter) {
  // A second Create on the same object must not subscribe again, or each change would be handled
  // twice.
  if (!listening_) {
    listening_ = true;
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    darkModeListener_ = _playerAccount->IsDarkModeOn.OnValueChangedEvent.AddListener(
        [self = engine::Ref<PlintrGrid>(this)] {
          if (PlintrGrid* g = self.get()) g->UpdateBorderState();
        });
    if (WorldManager::HasInstance()) WorldManager::GetInstance()->OnLevelEndEvent.AddListener(this, &PlintrGrid::OnLevelEnd);
  }
  // A 20 by 15 map whose rotation swaps sides becomes a field of 15 by 20.
  const bool swap = SwapsSides(fieldRotationParameter);
  fieldSizeX = swap ? tileDatas.height() : tileDatas.width();
  fieldSizeY = swap ? tileDatas.width() : tileDatas.height();
  _tiles.assign(static_cast<size_t>(fieldSizeX) * static_cast<size_t>(fieldSizeY), {});
  if (!root) root = &transform();
  // Shifts the root by half the field, counted at one unit per cell: 20 by 15 gives x = -9.5 and z
  // = -7.
  root->SetLocalPosition({0.5f - fieldSizeX * 0.5f, 0, 0.5f - fieldSizeY * 0.5f});
  for (int x = 0; x < tileDatas.width(); ++x)
    for (int y = 0; y < tileDatas.height(); ++y) {
      const TileData& source = tileDatas.at(x, y);
      int nx = 0, ny = 0;
      // The target cell comes from the record's own position, not from the loop indices; the floor
      // and gem flags pass through unchanged.
      RotatedCell(tileDatas.width(), tileDatas.height(), fieldRotationParameter, source.xPos, source.yPos, nx, ny);
      CreateTile(TileData(nx, ny, source.IsFree, source.SpawnWithGem));
    }
  CreateSouthBorder();
  // Raised last, so listeners find the tiles and the border in place.
  initEvent.Invoke();
}

Tile* PlintrGrid::CreateTile(const TileData& tileData) {
  engine::GameObject* object = nullptr;
  if (tileTemplate) {
    object = &engine::Instantiate(tileTemplate, root.get());
  } else {
    object = &engine::GameObject::Create("Tile", *root);
  }
  Tile* tile = object->GetComponent<Tile>();
  if (!tile) tile = &object->AddComponent<Tile>();
  object->SetName("Tile x= " + std::to_string(tileData.xPos) + " y= " + std::to_string(tileData.yPos));
  allTiles.emplace_back(tile);
  const engine::Vector3 scale = object->transform().localScale();
  // Board y runs along world z. With the default spacing and a scale of 1, column 3 sits at x =
  // 2.97.
  object->transform().SetLocalPosition({distanceOffsetModif * tileData.xPos * scale.x, 0,
                                        distanceOffsetModif * tileData.yPos * scale.z});
  tile->Init(this, tileData, GetComponent<GridHelper>());
  // A tile outside the field stays in allTiles but cannot be found by TileAt. In a 20 by 15 field,
  // cell (2, 3) gets index 2 * 15 + 3 = 33.
  if (tileData.xPos >= 0 && tileData.yPos >= 0 && tileData.xPos < fieldSizeX && tileData.yPos < fieldSizeY)
    _tiles[static_cast<size_t>(tileData.xPos) * static_cast<size_t>(fieldSizeY) + static_cast<size_t>(tileData.yPos)] = tile;
  return tile;
}

Tile* PlintrGrid::TileAt(int x, int y) const {
  // Both axes need the check: in a field 15 high, (2, 15) would give index 45, which belongs to
  // (3, 0).
  if (x < 0 || y < 0 || x >= fieldSizeX || y >= fieldSizeY) return nullptr;
  return _tiles[static_cast<size_t>(x) * static_cast<size_t>(fieldSizeY) + static_cast<size_t>(y)].get();
}

void PlintrGrid::ClearGrid() {
  allTiles.clear();
  _tiles.clear();
  if (!root) return;
  // The children are gathered first, so destroying them does not disturb the list being walked.
  std::vector<engine::GameObject*> children;
  for (engine::Transform* child : root->children()) children.push_back(&child->gameObject());
  for (engine::GameObject* child : children) engine::DestroyImmediate(child);
}

void PlintrGrid::CreateSouthBorder() {
  if (!GameConfig::HasInstance() || !GameConfig::GetInstance()->BlockTilesEnabled || !southBorderTemplateLight) return;
  engine::GameObject& strip = engine::Instantiate(southBorderTemplateLight, root.get());
  strip.transform().SetLocalPosition(southBorderLocalPosition);
  southBorderLight = &strip;
  // A new strip takes the current mode at once rather than waiting for the next change.
  UpdateBorderState();
}

void PlintrGrid::UpdateBorderState() {
  // Before Create has fetched the account, the default decides. The strip is the light one, so
  // dark mode hides it.
  const bool dark = _playerAccount ? _playerAccount->IsDarkModeOn.Value() : defaultBorderDark;
  if (southBorderLight) southBorderLight->SetActive(!dark);
}

// A loss leaves the board as it stands. Covering without force is enough here, since a tile's
// first cover has no earlier time to be debounced against.
void PlintrGrid::OnLevelEnd(bool victory) {
  if (!victory) return;
  // A won board ends fully painted, also when the level was skipped by a reward.
  for (const engine::Ref<Tile>& t : allTiles)
    if (Tile* tile = t.get(); tile && tile->IsFree() && !tile->IsPainted()) tile->CoverByPlayer(false);
}

void PlintrGrid::OnDestroy() {
  // Asks for the account again instead of using the stored pointer, as the account may be gone by
  // the time the board is destroyed.
  if (listening_ && PlayerAccount::HasInstance())
    PlayerAccount::GetInstance()->IsDarkModeOn.OnValueChangedEvent.RemoveListener(darkModeListener_);
}

bool GridHelper::PointInsideField(int x, int y) const {
  return grid && x >= 0 && y >= 0 && x < grid->fieldSizeX && y < grid->fieldSizeY;
}

Tile* GridHelper::TryGetCell(int x, int y) const { return PointInsideField(x, y) ? grid->TileAt(x, y) : nullptr; }

// Compares squared distances, which gives the same order without a square root. Empty slots are
// skipped, and a board without tiles gives null.
Tile* GridHelper::GetClosestTile(const engine::Vector3& position) const {
  if (!grid) return nullptr;
  Tile* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (int x = 0; x < grid->fieldSizeX; ++x)
    for (int y = 0; y < grid->fieldSizeY; ++y) {
      Tile* t = grid->TileAt(x, y);
      if (!t) continue;
      const engine::Vector3 d = t->transform().position() - position;
      const float distance = glm::dot(d, d);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = t;
      }
    }
  return best;
}

float GridHelper::MinTileZ() const {
  // The start value is also the answer for an empty board, so there MinTileZ gives 10000 and
  // MaxTileZ -10000; callers must not take these for positions.
  float z = 10000;
  if (grid)
    for (const engine::Ref<Tile>& t : grid->allTiles)
      if (t) z = std::min(z, t->transform().position().z);
  return z;
}

float GridHelper::MaxTileZ() const {
  float z = -10000;
  if (grid)
    for (const engine::Ref<Tile>& t : grid->allTiles)
      if (t) z = std::max(z, t->transform().position().z);
  return z;
}

}  // namespace painting
