/*
 * Both components read the low-end flag once, in Awake, so it must be set before their objects
 * wake.
 */
#include "core/application/quality.h"

#include "engine/object/game_object.h"
#include "engine/time/time.h"

namespace UniApplication {

void DestroyOnLowEnd::Awake() {
  if (Quality::LowEnd()) engine::Destroy(&gameObject());
}

void SetApplicationTargetFramerate::Awake() {
  engine::Time::SetTargetFrameRate(Quality::LowEnd() ? lowEndTargetFramerate : highEndTargetFramerate);
}

}  // namespace UniApplication
