/*
 * Decides at each opportunity whether to ask for a rating or just to report that the opportunity
 * has passed. The state sits in DataStorage under four keys, reached through static accessors, so
 * it does not depend on a live component. Each call of NotifyRateOpportunity ends in exactly one
 * of AskToRate and AfterRateOpportunity.
 */
#include "shell/snake_rate_manager.h"

#include "core/data_storage.h"
#include "core/static_instance.h"
#include "engine/object/game_object.h"
#include "engine/services/services.h"

namespace UniRate {

int SnakeRateManager::OpportunityCount() { return DataStorage().GetValue(keyOpportunityCount, 0); }
void SnakeRateManager::SetOpportunityCount(int count) { DataStorage().SetValue(keyOpportunityCount, count); }
std::string SnakeRateManager::LastVersion() { return DataStorage().GetValue(keyLastVersion, ""); }
void SnakeRateManager::SetLastVersion(const std::string& version) { DataStorage().SetValue(keyLastVersion, version); }
bool SnakeRateManager::AlreadyAsked() { return DataStorage().GetValue(keyAlreadyAsked, false); }
void SnakeRateManager::SetAlreadyAsked(bool asked) { DataStorage().SetValue(keyAlreadyAsked, asked); }
bool SnakeRateManager::AlreadyRated() { return DataStorage().GetValue(keyAlreadyRated, false); }
void SnakeRateManager::SetAlreadyRated(bool rated) { DataStorage().SetValue(keyAlreadyRated, rated); }

void SnakeRateManager::Awake() { core::ClaimStaticInstanceQuietly(instance_, *this); }

void SnakeRateManager::OnDestroy() { core::ReleaseStaticInstance(instance_, *this); }

void SnakeRateManager::NotifyRateOpportunity() {
  int count = OpportunityCount();
  bool asked = AlreadyAsked();
  const bool rated = AlreadyRated();
  const std::string version = engine::Services::device().appVersion();
  // A new version restarts the count and allows another prompt, but leaves the rated flag alone.
  // The local copies are reset as well, because the decision below uses them.
  if (version != LastVersion()) {
    SetLastVersion(version);
    SetAlreadyAsked(false);
    count = 0;
    asked = false;
  }
  const int c = count + 1;
  SetOpportunityCount(c);
  // The debug switch outranks the rated flag, the asked flag and the count.
  if (rated || debug_forceCanRate) {
    if (debug_forceCanRate)
      AskToRate();
    else
      AfterRateOpportunity();
    return;
  }
  // With the default of 10, the tenth call asks; the eleventh finds the asked flag set and only
  // reports.
  if (asked || c < opportunityCountBeforeCanRate)
    AfterRateOpportunity();
  else
    AskToRate();
}

void SnakeRateManager::AskToRate() {
  // Set before the event, so listeners already see the prompt as used.
  SetAlreadyAsked(true);
  onAskToRate.Invoke();
}

void SnakeRateManager::Rate() {
  SetAlreadyRated(true);
  engine::Services::urls().Open("market://details?id=" + engine::Services::device().appId());
}

}  // namespace UniRate
