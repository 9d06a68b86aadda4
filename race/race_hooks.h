#pragma once
#include <functional>
// The race's plugs into the shell: a granted rewarded video starts a new
// search; the return to the hub clears the race's static instances and events.
namespace race {

// `alsoOnReturn` runs after the race's state is cleared (the scene's own settings undone).
void RegisterRaceHooks(std::function<void()> alsoOnReturn = nullptr);
// What the return to the hub runs; also for tests.
void ClearRaceState();

}  // namespace race
