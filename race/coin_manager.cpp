/*
 * Lays coins along spline paths and recycles them between an active list and a pool.
 * CreateLevelCoins first takes back what is still out, then CreatePath walks each spline and asks
 * GetCoin for one coin per step. A pickup comes back through PoolCoin, which also pays the gold
 * and shows an effect, while PoolAllCoins takes coins back without paying. Update gives the active
 * coins one shared angle.
 */
#include "race/coin_manager.h"

#include <algorithm>

#include "core/numeric.h"
#include "engine/anim/spline_container.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "race/run_s2_game_manager.h"

namespace race {

void Coin::Awake() {
  // The first child is the part that spins; a coin without children stays still.
  if (transform().childCount() > 0) goldTransform = &transform().GetChild(0)->gameObject();
}

void Coin::PoolCoin() {
  if (CoinManager* manager = CoinManager::instance()) manager->PoolCoin(*this);
}

void CoinPath::Awake() { computer = GetComponent<engine::SplineContainer>(); }

void CoinManager::Awake() { instance_ = this; }

void CoinManager::OnDestroy() {
  // Clears the slot only if it still holds this manager, so a newer one that has taken it is kept.
  if (instance_.get() == this) instance_.reset();
}

void CoinManager::CreateLevelCoins() {
  collectedCoinCountInOneLevel = 0;
  PoolAllCoins();
  for (CoinPath* path : engine::World::Current().FindObjectsOfType<CoinPath>()) CreatePath(*path);
}

// Reuses the first pooled coin of the type, or builds one from the template. Returns null when
// that type has no template, so callers must test the result.
Coin* CoinManager::GetCoin(CoinType type) {
  for (auto it = coinPool.begin(); it != coinPool.end(); ++it) {
    Coin* coin = it->get();
    if (!coin || coin->type != type) continue;
    coinPool.erase(it);
    coin->gameObject().SetActive(true);
    activeCoins.emplace_back(coin);
    return coin;
  }
  const size_t index = static_cast<size_t>(type);
  if (index >= coinTemplates.size() || !coinTemplates[index]) {
    engine::Log::Error("no coin template of type " + std::to_string(index));
    return nullptr;
  }
  engine::GameObject& go = engine::Instantiate(coinTemplates[index]);
  Coin* coin = go.GetComponent<Coin>();
  if (!coin) coin = &go.AddComponent<Coin>();
  // The requested type overrides the template's own, so a later search of the pool finds this coin
  // under the right type.
  coin->type = type;
  activeCoins.emplace_back(coin);
  return coin;
}

void CoinManager::PoolCoin(Coin& coin) {
  auto it = std::find_if(activeCoins.begin(), activeCoins.end(), [&](const auto& c) { return c.get() == &coin; });
  // A coin already back in the pool (touched twice in one step) counts once.
  if (it == activeCoins.end()) return;
  // Read before the coin is hidden and pooled, so that the effect appears where the coin was
  // taken.
  const Vector3 at = coin.goldTransform ? coin.goldTransform->transform().position() : coin.transform().position();
  activeCoins.erase(it);
  PlayCoinCollectedParticle(at);
  coin.gameObject().SetActive(false);
  coinPool.emplace_back(&coin);
}

void CoinManager::PoolAllCoins() {
  for (auto& c : activeCoins)
    if (c) {
      c->gameObject().SetActive(false);
      coinPool.push_back(c);
    }
  activeCoins.clear();
}

void CoinManager::CreatePath(CoinPath& path) {
  engine::SplineContainer* spline = path.GetComputer();
  if (!spline) return;
  const float spacing = path.GetCoinDistance();
  // Coins need a positive spacing on a path of some length, or the walk would never end.
  if (spacing <= 0 || spline->CalculateLength() <= 0) {
    engine::Log::Warning("coin path \"" + path.gameObject().name() + "\" has no length or spacing");
    return;
  }
  // t is the position along the spline from 0 to 1. A coin is laid at the start, and none at t =
  // 1.
  float t = 0;
  while (t < 1) {
    if (Coin* coin = GetCoin(path.GetPathType())) coin->transform().SetPosition(spline->EvaluatePosition(t));
    const float next = spline->Travel(t, spacing);
    // Stops if a step makes no progress, which would otherwise loop forever on one spot.
    if (next <= t) break;
    t = next;
  }
}

void CoinManager::Update() {
  // 120 degrees per second, a full turn every 3 seconds.
  rotateValue += 120 * engine::Time::deltaTime();
  for (auto& c : activeCoins)
    if (c && c->goldTransform) c->goldTransform->transform().SetLocalEulerAngles(Vector3(0, rotateValue, 0));
}

// Counts the coin and adds the gold before looking for an effect, so both happen even with an
// empty effect list.
void CoinManager::PlayCoinCollectedParticle(Vector3 pos) {
  ++collectedCoinCountInOneLevel;
  if (RunS2GameManager* manager = RunS2GameManager::Instance()) manager->SetGoldCount(core::SaturatingAdd(manager->GoldCount(), 1));
  if (coinCollectedParticles.empty()) return;
  // The index keeps growing and is wrapped only here: with 3 effects, the fourth coin uses the
  // first one again.
  const size_t i = static_cast<size_t>(coinColelctedParticleIndex) % coinCollectedParticles.size();
  if (auto& fx = coinCollectedParticles[i]) {
    fx->SetActive(true);
    fx->transform().SetPosition(pos);
    particleSystem = fx;
  }
  ++coinColelctedParticleIndex;
}

}  // namespace race
