#pragma once
// Whole races on one course with the computer runners' hardness set by hand:
// when each runner crossed its last line, and where each fell into a pit. The
// course tests and the race benchmark share it.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/routines/basic_routine_handler.h"
#include "race/run_in_house_level.h"
#include "tests/race/race_fixture.h"

namespace race::testing {

struct HardnessRace {
  bool finished = false;      // every runner crossed its last line within the cap
  std::array<int, 4> frames{};  // frames from the start to each runner's last line (1 << 30 when never)
  // Per runner, the x of the floor's gap each fall came from (the position a frame before the pit moved it back).
  std::array<std::vector<float>, 4> falls;
};

// Runs one race on `course` (0-based map index) with computer runners 1 to 3 at
// `hardness[0..2]`; the player taps as the fixture's tap-bot does.
inline HardnessRace RunHardnessRace(int course, const std::array<int, 3>& hardness, int seed,
                                    int maxFrames = 60 * 300) {
  HardnessRace out;
  out.frames.fill(1 << 30);
  RaceFixture f(seed);
  std::string completed;
  for (int i = 0; i < course; ++i) completed += "_" + std::to_string(i);
  Values::SetCompletedMapIDs(completed);
  const auto id = RunS2GameManager::LevelCreatedEvent.AddListener([&](RunInHouseLevel*) {
    // After the manager's own draw.
    BasicRoutineHandler::Instance().WaitForEndOfFrame([&] {
      for (int r = 1; r < 4; ++r) f.runner(r).SetAIHardness(hardness[static_cast<size_t>(r - 1)]);
    });
  });
  const bool started = f.StartRace();
  RunS2GameManager::LevelCreatedEvent.RemoveListener(id);
  if (!started) return out;
  std::array<Vector3, 4> last;
  std::array<int, 4> laps{};
  for (int r = 0; r < 4; ++r) last[static_cast<size_t>(r)] = f.runner(r).transform().position();
  int frame = 0;
  out.finished = f.RunWithBot(
      [&] {
        ++frame;
        for (int r = 0; r < 4; ++r) {
          const auto i = static_cast<size_t>(r);
          Controller& c = f.runner(r);
          const Vector3 now = c.transform().position();
          // A runner moved back by a pit: a fall (a lap's own teleport changes the lap count).
          if (c.currentLapCount == laps[i] && last[i].x - now.x > 3) out.falls[i].push_back(last[i].x);
          laps[i] = c.currentLapCount;
          last[i] = now;
        }
        for (const auto& c : f.manager().finishedPlayers)
          for (int r = 0; r < 4; ++r)
            if (c.get() == &f.runner(r)) out.frames[static_cast<size_t>(r)] = std::min(out.frames[static_cast<size_t>(r)], frame);
        return f.manager().finishedPlayers.size() == 4;
      },
      maxFrames);
  return out;
}

// The most falls one runner made at one gap (falls within 4 units of each other: gaps lie further apart) in one race.
inline int MostFallsAtOneGap(const std::vector<float>& falls) {
  int most = 0;
  for (float x : falls) {
    const int here = static_cast<int>(std::count_if(falls.begin(), falls.end(),
                                                    [x](float y) { return std::fabs(x - y) < 4.0f; }));
    most = std::max(most, here);
  }
  return most;
}

}  // namespace race::testing
