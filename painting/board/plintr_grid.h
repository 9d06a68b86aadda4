#pragma once
// The board of the current level in the scene: one tile per cell under a
// root, rotated and centred, with the optional border strip; and the cell
// queries on the same object.

#include <vector>

#include "core/fire_event.h"
#include "core/scene_singleton.h"
#include "engine/object/prefab.h"
#include "painting/board/tile.h"
#include "painting/level/board_rotation.h"

namespace painting {

class PlayerAccount;

class PlintrGrid : public SceneSingleton<PlintrGrid> {
 public:
  static constexpr float kDistanceOffsetModif = 0.99f;

  engine::Ref<engine::Transform> root;
  std::vector<engine::Ref<Tile>> allTiles;
  engine::PrefabPtr tileTemplate;
  engine::Vector3 southBorderLocalPosition{0, -0.5f, 0};
  bool defaultBorderDark = false;
  engine::PrefabPtr southBorderTemplateLight;
  int fieldSizeX = 0;
  int fieldSizeY = 0;
  float distanceOffsetModif = kDistanceOffsetModif;
  engine::Ref<engine::GameObject> southBorderLight;
  FireEvent initEvent;

  void Create(const TileDataGrid& tileDatas, EFieldRotation fieldRotationParameter);
  Tile* CreateTile(const TileData& tileData);
  void ClearGrid();
  void CreateSouthBorder();
  void UpdateBorderState();
  void OnLevelEnd(bool victory);
  Tile* TileAt(int x, int y) const;

  void OnDestroy() override;

 private:
  std::vector<engine::Ref<Tile>> _tiles;
  PlayerAccount* _playerAccount = nullptr;
  core::ListenerId darkModeListener_ = 0;
  bool listening_ = false;
};

class GridHelper : public SceneSingleton<GridHelper> {
 public:
  engine::Ref<PlintrGrid> grid;

  bool PointInsideField(int x, int y) const;
  Tile* TryGetCell(int x, int y) const;
  // The tile nearest to the point (3D); ties keep the first in column order.
  Tile* GetClosestTile(const engine::Vector3& position) const;
  float MinTileZ() const;
  float MaxTileZ() const;
  void PerformActionOverTiles(Tile*, Tile*, const std::function<void(Tile*)>&) {}
};

}  // namespace painting
