#pragma once
// The ball-snake game's rate-opportunity counter: after 10 confirmed game
// overs in one app version it asks once (the game's own pop-up listens to
// onAskToRate); every other opportunity, and every prompt that ended,
// raises afterRateOpportunity. Counters live in the preferences store and
// restart with each new app version; once the player rated, it never asks.

#include <string>

#include "core/event.h"
#include "engine/object/component.h"

namespace UniRate {

class SnakeRateManager : public engine::Component {
 public:
  static constexpr const char* keyOpportunityCount = "RateManager_OpportunityCount2";
  static constexpr const char* keyLastVersion = "RateManager_LastVersion2";
  static constexpr const char* keyAlreadyAsked = "RateManager_AlreadyAsked2";
  static constexpr const char* keyAlreadyRated = "RateManager_AlreadyRated2";

  // The live instance, or null.
  static SnakeRateManager* Instance() { return instance_.get(); }

  static inline core::Event<> onAskToRate;
  static inline core::Event<> afterRateOpportunity;

  int opportunityCountBeforeCanRate = 10;
  int goodPreRating = 4;      // stars from which the game's star widget sends the player to the store
  std::string iTunesAppId;    // another platform's store id; unused here
  bool debug_forceCanRate = false;

  static int OpportunityCount();
  static void SetOpportunityCount(int count);
  static std::string LastVersion();
  static void SetLastVersion(const std::string& version);
  static bool AlreadyAsked();
  static void SetAlreadyAsked(bool asked);
  static bool AlreadyRated();
  static void SetAlreadyRated(bool rated);

  // At every confirmed game over.
  void NotifyRateOpportunity();
  // The game's rate pop-up closed.
  void NotifyHandleAskRateEnd() { AfterRateOpportunity(); }
  // The player gave a good rating: remember it and open this app's store page.
  void Rate();
  void AskToRate();
  void AfterRateOpportunity() { afterRateOpportunity.Invoke(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<SnakeRateManager> instance_;
};

}  // namespace UniRate
