#pragma once
// A connectivity probe kept for the whole run: it fetches a public web page,
// and 5 s after each test has ended it tests again. A test gives up after
// 10 s while no more than half of the page has arrived; the request it gives
// up on is aborted.

#include <memory>
#include <string>

#include "core/scene_singleton.h"
#include "engine/routine/routine.h"

namespace engine {
class WebRequest;
}

class InternetConnectionChecker : public SceneSingleton<InternetConnectionChecker> {
 public:
  static constexpr float kSecondsBetweenTests = 5;
  static constexpr float kGiveUpSeconds = 10;

  // Any public page that answers a plain GET.
  std::string URL = "https://example.com/";

  // True until the first test has ended.
  bool HasInternet() const { return hasInternet; }

  engine::Routine CheckInternetRoutine();
  engine::Routine TestRequest();

  void Start() override;

 protected:
  bool OrderKeepAcrossScenes() const override { return true; }

 private:
  bool hasInternet = true;
};
