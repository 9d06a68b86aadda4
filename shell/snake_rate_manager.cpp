#include "shell/snake_rate_manager.h"

#include "engine/object/game_object.h"
#include "engine/prefs/preferences.h"
#include "engine/services/services.h"

namespace UniRate {
namespace {
engine::Preferences& Store() { return engine::Preferences::Current(); }
}  // namespace

int SnakeRateManager::OpportunityCount() { return Store().GetInt(keyOpportunityCount, 0); }
void SnakeRateManager::SetOpportunityCount(int count) { Store().SetInt(keyOpportunityCount, count); }
std::string SnakeRateManager::LastVersion() { return Store().GetString(keyLastVersion, ""); }
void SnakeRateManager::SetLastVersion(const std::string& version) { Store().SetString(keyLastVersion, version); }
bool SnakeRateManager::AlreadyAsked() { return Store().GetInt(keyAlreadyAsked, 0) == 1; }
void SnakeRateManager::SetAlreadyAsked(bool asked) { Store().SetInt(keyAlreadyAsked, asked ? 1 : 0); }
bool SnakeRateManager::AlreadyRated() { return Store().GetInt(keyAlreadyRated, 0) == 1; }
void SnakeRateManager::SetAlreadyRated(bool rated) { Store().SetInt(keyAlreadyRated, rated ? 1 : 0); }

void SnakeRateManager::Awake() {
  if (instance_ && instance_.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  instance_ = this;
}

void SnakeRateManager::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
}

void SnakeRateManager::NotifyRateOpportunity() {
  int count = OpportunityCount();
  bool asked = AlreadyAsked();
  const bool rated = AlreadyRated();
  const std::string version = engine::Services::device().appVersion();
  if (version != LastVersion()) {
    SetLastVersion(version);
    SetAlreadyAsked(false);
    count = 0;
    asked = false;
  }
  const int c = count + 1;
  SetOpportunityCount(c);
  if (rated || debug_forceCanRate) {
    if (debug_forceCanRate)
      AskToRate();
    else
      AfterRateOpportunity();
    return;
  }
  if (asked || c < opportunityCountBeforeCanRate)
    AfterRateOpportunity();
  else
    AskToRate();
}

void SnakeRateManager::AskToRate() {
  SetAlreadyAsked(true);
  onAskToRate.Invoke();
}

void SnakeRateManager::Rate() {
  SetAlreadyRated(true);
  engine::Services::urls().Open("market://details?id=" + engine::Services::device().appId());
}

}  // namespace UniRate
