#pragma once

namespace app {

// Registers every scene of the collection in build order.
void RegisterScenes();

}  // namespace app
