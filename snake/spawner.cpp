/*
 * Builds the field line by line as the spawner's window rises, and returns items to their pools
 * once they fall below it. Loading resets the line counters and draws the starting pickups; each
 * update then lays the lines whose bottom the window's top has reached. A line's kind comes from
 * two nested countdowns, lines until a block line and block lines until a barrage, with two
 * opening phases overriding the usual contents. Each chosen cell goes through Spawn, which fetches
 * a pooled item or, with createItems off, only reports the cell.
 */
#include "snake/spawner.h"

#include <algorithm>

#include "core/numeric.h"
#include "core/static_instance.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "snake/ball_snake.h"
#include "snake/items.h"

namespace Vordle {

using engine::Random;
using engine::Vector3;

void SpawnManager::Awake() { core::ClaimStaticInstance(instance, *this); }
void SpawnManager::OnDestroy() { core::ReleaseStaticInstance(instance, *this); }

// ---- SpawnItem ----

float SpawnItem::Top() const { return transform().position().y + Extent(); }

void SpawnItem::Awake() {
  if (GameFramework::Game* game = GameFramework::Game::Instance()) {
    game->Register(this);
    registered_ = true;
  }
}

void SpawnItem::OnDestroy() {
  // Awake registers nothing when there is no Game, and then there is nothing to undo.
  if (!registered_) return;
  if (GameFramework::Game* game = GameFramework::Game::Instance()) game->Unregister(this);
  registered_ = false;
}

void SpawnItem::FixedUpdate() {
  const Spawner* spawner = Spawner::Instance();
  // Comparing the top edge keeps an item until all of it is below the window; the destroyed check
  // keeps it from being returned to the pool twice.
  if (spawner && !PoolInstanceIsDestroyed() && Top() < spawner->Bottom()) DestroyPoolInstance();
}

// ---- Spawner ----

float Spawner::Bottom() const {
  if (const engine::Camera* cam = viewCamera.get()) return transform().position().y - cam->orthographicSize();
  return transform().position().y + windowBottomOffset;
}

float Spawner::Top() const {
  if (const engine::Camera* cam = viewCamera.get()) return transform().position().y + cam->orthographicSize();
  return transform().position().y + windowTopOffset;
}

float Spawner::LineBottom(int line) const {
  return beginLineBottom + startOffset + static_cast<float>(line) * cellSize.y;
}

Vector3 Spawner::CellCenter(int line, int col) const {
  // Columns are centred on x = 0: five columns 1 wide have their centres at -2, -1, 0, 1 and 2.
  return {-cellSize.x * static_cast<float>(column - 1) / 2 + cellSize.x * static_cast<float>(col),
          LineBottom(line) + cellSize.y / 2, 0};
}

void Spawner::OnLoadGame() {
  if (!IsTheInstance()) return;
  if (FirstLevelStart()) startOffset = transform().position().y;
  currentLine = 0;
  // Starting from 0, the first block line of a play brings this to -1 and is therefore a barrage.
  blockLineRemainingBeforeNextBarrage = 0;
  currentBlockLineCountBetweenBarrage = 0;
  startingPhase = true;
  secondPhase = false;
  const SpawnManager* m = SpawnManager::Instance();
  const SpawnManager::StartingPhase start = m ? m->startingPhase : SpawnManager::StartingPhase{};
  currentIntervalHeight = start.intervalHeight;
  lineRemainingBeforeNextBlockLine = currentIntervalHeight + 1;
  std::vector<Coordinates> cells;
  for (int i = 0; i < start.intervalHeight; ++i)
    for (int j = 0; j < column; ++j) cells.push_back({i, j});
  startingPhaseBallCoordinates.clear();
  if (start.ballCount > static_cast<int>(cells.size()))
    engine::Log::Warning("Spawner: more starting pickups than starting cells; every cell gets one");
  for (int n = 0; n < start.ballCount && !cells.empty(); ++n) {
    const int k = Random::Range(0, static_cast<int>(cells.size()));
    startingPhaseBallCoordinates.insert(cells[static_cast<size_t>(k)]);
    // Removing the drawn cell lets it come up only once.
    cells.erase(cells.begin() + k);
  }
}

void Spawner::Update() {
  if (IsTheInstance()) SpawnVisibleLines();
}

void Spawner::SpawnVisibleLines() {
  // A few hundred lines at most per frame, whatever a broken layout asks for.
  for (int guard = 0; guard < 512 && Top() >= LineBottom(currentLine); ++guard) {
    SpawnLine();
    currentLine = core::SaturatingAdd(currentLine, 1);
  }
}

void Spawner::Spawn(SpawnedCell cell) {
  if (!createItems) {
    if (cell.kind == SpawnedCell::Kind::Bar) {
      const Vector3 c = CellCenter(cell.line, cell.column);
      cell.position = {c.x + (cellSize.x + 0.16f) / 2, c.y + (cellSize.y + cell.height) / 2, 0};
    }
    if (onSpawned) onSpawned(cell);
    return;
  }
  switch (cell.kind) {
    case SpawnedCell::Kind::Block: {
      BlockFactory* f = BlockFactory::Instance();
      Block* block = f ? f->CreateBlock() : nullptr;
      // Without an item the cell is not reported either, so onSpawned hears only of what was laid.
      if (!block) return;
      block->SetValue(cell.value);
      block->transform().SetPosition(cell.position);
      break;
    }
    case SpawnedCell::Kind::Pickup: {
      BallItemFactory* f = BallItemFactory::Instance();
      BallItem* item = f ? f->CreateBallItem() : nullptr;
      if (!item) return;
      item->SetValue(cell.value);
      item->transform().SetPosition(cell.position);
      break;
    }
    case SpawnedCell::Kind::Bar: {
      BarFactory* f = BarFactory::Instance();
      Bar* bar = f ? f->CreateBar() : nullptr;
      if (!bar) return;
      // The height has to be set first, because the position below is worked out from it.
      bar->SetHeight(cell.height);
      const Vector3 c = CellCenter(cell.line, cell.column);
      bar->transform().SetPosition(
          {c.x + (cellSize.x + bar->Width()) / 2, c.y + (cellSize.y + bar->Height()) / 2, 0});
      cell.position = bar->transform().position();
      break;
    }
  }
  if (onSpawned) onSpawned(cell);
}

void Spawner::SpawnLine() {
  if (!SpawnManager::Instance()) {
    engine::Log::Error("Spawner: the scene has no SpawnManager; nothing is spawned");
    return;
  }
  const SpawnManager& m = *SpawnManager::Instance();
  bool blockLine = false, barrage = false;
  if (--lineRemainingBeforeNextBlockLine <= 0) {
    blockLine = true;
    currentIntervalHeight = Random::Range(m.intervalHeightMin, m.intervalHeightMax + 1);
    lineRemainingBeforeNextBlockLine = currentIntervalHeight + 1;
    if (--blockLineRemainingBeforeNextBarrage <= 0) {
      barrage = true;
      const int p = Random::Range(m.barragePeriodMin, m.barragePeriodMax + 1);
      // A p of 3 gives 4, so the next three block lines count 3, 2, 1 and the fourth is the
      // barrage.
      blockLineRemainingBeforeNextBarrage = p + 1;
      currentBlockLineCountBetweenBarrage = p;
    }
  }
  std::vector<bool> blockColumn(static_cast<size_t>(column), barrage);
  if (blockLine && !barrage) {
    const int count = Random::Range(m.blockLineCountMin, m.blockLineCountMax + 1);
    std::vector<int> candidates;
    for (int c = 0; c < column; ++c) candidates.push_back(c);
    for (int n = 0; n < count && !candidates.empty(); ++n) {
      const int chosen = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
      blockColumn[static_cast<size_t>(chosen)] = true;
      // Dropping both neighbours keeps blocks apart, so fewer than count may fit: in five columns,
      // drawing 1 and then 3 leaves no candidates.
      std::erase_if(candidates, [chosen](int c) { return c >= chosen - 1 && c <= chosen + 1; });
    }
  }
  // One column of each barrage gets a block capped by the ball count; -1 matches no column.
  const int cappedColumn = barrage ? Random::Range(0, column) : -1;
  // These are the first block line after a barrage, where the countdown equals p, and the last
  // before the next, where it is 1.
  const bool cappedLine = blockLine && !barrage &&
                          (blockLineRemainingBeforeNextBarrage == currentBlockLineCountBetweenBarrage ||
                           blockLineRemainingBeforeNextBarrage == 1);
  const float factor = cappedLine ? m.minFirstAndLastBlockLineValueFactor : m.minBarrageBlockValueFactor;
  const BallSnake* snake = BallSnake::Instance();
  const int ballCount = snake ? snake->BallCount() : 0;

  for (int c = 0; c < column; ++c) {
    const Vector3 at = CellCenter(currentLine, c);
    bool block = false, pickup = false;
    if (barrage) {
      block = true;
    } else if (startingPhase) {
      pickup = startingPhaseBallCoordinates.contains({currentLine, c});
    } else if (secondPhase) {
      // The quiet stretch after the first barrage stays empty.
    } else if (blockLine) {
      block = blockColumn[static_cast<size_t>(c)];
      pickup = !block && Random::value() <= m.intervalBallProbability;
    } else {
      pickup = Random::value() <= m.intervalBallProbability;
    }
    if (block) {
      int lo = m.minBlockValue, hi = m.maxBlockValue;
      if (cappedLine || c == cappedColumn || startingPhase) {
        // Ten balls at a factor of 0.5 cap the value at 5, so a range of 8 to 50 becomes exactly
        // 5. One ball gives 0, and the cell stays empty.
        const int cap = static_cast<int>(factor * static_cast<float>(ballCount));
        lo = std::min(lo, cap);
        hi = std::min(hi, cap);
      }
      if (hi >= 1)
        Spawn({SpawnedCell::Kind::Block, currentLine, c, Random::Range(lo, hi + 1), 0, at});
    } else if (pickup) {
      Spawn({SpawnedCell::Kind::Pickup, currentLine, c, Random::Range(m.minBallValue, m.maxBallValue + 1), 0, at});
    }
    // The last column gets no bar, so bars stand only between columns.
    if (blockLine && !startingPhase && !secondPhase && c < column - 1 && Random::value() <= m.barProbability)
      Spawn({SpawnedCell::Kind::Bar, currentLine, c, 0, cellSize.y * static_cast<float>(currentIntervalHeight), {}});
  }

  // Phases change after the cells are laid, so the closing line still follows the old rules: the
  // first barrage is capped in every column, and the block line ending the second phase stays
  // empty unless it is a barrage.
  if (startingPhase && barrage) {
    startingPhase = false;
    secondPhase = true;
    currentIntervalHeight = m.secondPhase.intervalHeight;
    lineRemainingBeforeNextBlockLine = currentIntervalHeight + 1;
  } else if (secondPhase && blockLine) {
    secondPhase = false;
  }
}

}  // namespace Vordle
