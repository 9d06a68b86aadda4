#pragma once
// Templates of the painting scene, built in code: tiles, pieces, material
// factories and gems.

#include "engine/object/prefab.h"
#include "painting/themes/theme_data.h"

namespace painting::templates {

engine::PrefabPtr Tile(ThemePiece piece);
engine::PrefabPtr Piece(ThemePiece piece);
engine::PrefabPtr Materials(ThemePiece piece);
engine::PrefabPtr Gem();
engine::PrefabPtr VictoryBurst();
// The border strip along the board's near edge (block tiles only).
engine::PrefabPtr SouthBorderStrip();
// The disco theme's victory lights.
engine::PrefabPtr DiscoLights();

}  // namespace painting::templates
