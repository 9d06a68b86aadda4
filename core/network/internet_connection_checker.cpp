/*
 * Start launches an endless loop that awaits one whole test before the pause begins, so tests of
 * one loop never overlap. Each outcome lands in hasInternet and in the log.
 */
#include "core/network/internet_connection_checker.h"

#include "engine/log/log.h"
#include "engine/services/network.h"
#include "engine/services/services.h"
#include "engine/time/time.h"

void InternetConnectionChecker::Start() { StartCoroutine(CheckInternetRoutine()); }

engine::Routine InternetConnectionChecker::CheckInternetRoutine() {
  for (;;) {
    co_await TestRequest();
    co_await engine::WaitForSeconds(kSecondsBetweenTests);
  }
}

engine::Routine InternetConnectionChecker::TestRequest() {
  std::shared_ptr<engine::WebRequest> request = engine::Services::network().Get(URL);
  float elapsed = 0;
  while (!request->isDone()) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
    // At 10 s a page at 0.6 is still waited for, while one at 0.5 ends the loop.
    if (elapsed >= kGiveUpSeconds && request->progress() <= 0.5f) break;
  }
  // isDone() is asked again because the loop also ends by giving up.
  hasInternet = request->isDone() && request->error().empty();
  // A request given up on would otherwise stay open, one more every round while offline.
  if (!request->isDone()) request->Abort();
  engine::Log::Info(std::string("Has internet connection = ") + (hasInternet ? "True" : "False"));
}
