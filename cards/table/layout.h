#pragma once
// The table's screen layout: card size and steps from the screen size, the
// slot of every column, where a card of a column lies, and the waste fan.
// World units are screen pixels / 100 around the screen centre.

#include "cards/core/board.h"
#include "engine/math/math.h"

namespace cards {

namespace SoliteGameData {
inline float SCREEN_WIDTH = 540;
inline float SCREEN_HEIGHT = 960;
inline float CARD_WIDTH = 1;
inline float CARD_HEIGHT = 1.4f;
inline float CARD_SCALE = 1;
inline float CARD_PADDING_WIDTH = 0;
inline float CARD_PADDING_HEIGHT = 1.2f;
inline constexpr float CARD_PERCENT = 3;
inline float CARD_RATIO = 0;
inline float CARD_RATIO_HEIGHT = 0;
inline constexpr float CARDDRAW_PERCENT = 3;
inline float CARDDRAW_RATIO = 0;
inline constexpr float DEPT = 60;
inline constexpr float TIME_MOVEDRAW = 0.1f;
// The draw mode of the next deal (the board keeps its own for the game in play).
inline eModeDraw MODEDRAW = eModeDraw::OneCard;
}  // namespace SoliteGameData

// The screen constants from the screen size in pixels, the measuring card
// picture's size in world units and the card template's scale (800 px is the
// reference width).
void InitGameData(float screenWidth, float screenHeight, float cardWidth, float cardHeight, float templateScale);
// The part of a screen the table is laid out in: the largest 540 x 960
// portrait rectangle centred on it, the same one the game's panels fill, so
// the table sits between their top and bottom bars on every screen shape.
struct TableArea {
  float width, height;
};
TableArea TableAreaOf(float screenWidth, float screenHeight);

// Slot of column k (0..10); PositionOrigin is the stock, PositionDraw the waste.
engine::Vector2 SlotPosition(int k);
engine::Vector2 PositionOrigin();
engine::Vector2 PositionDraw();

// Where the card at `index` of column `collum` (0..10) lies, with the column's face-down count.
engine::Vector3 CardPlacement(int collum, int index, int cardFlip);
// The drop zone of slot `des` (a foundation when isDes) around the pointer.
bool CheckPosition(const engine::Vector2& position, int des, bool isDes);
// Where waste card `position` (0 oldest) of `count` lies in the fan.
engine::Vector3 WasteFanPlacement(int position, int count);

}  // namespace cards
