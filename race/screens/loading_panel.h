#pragma once
// The overlay that covers the race scene while it opens: "loading" with one,
// two and three dots for a second each, then the race settings apply and the
// overlay fades out and removes itself.

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace race {

class LoadingPanel : public engine::Component {
 public:
  engine::Ref<engine::Image> bgColor;
  engine::Ref<engine::Text> loadingText;
  bool isLoadingFinished = false;

  void Start() override;

 private:
  engine::Routine Run();
};

}  // namespace race
