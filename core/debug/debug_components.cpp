/*
 * Runs small development components that share no state with one another. The frame counter
 * gathers in Update and hands its box and label to a static hook in LateUpdate. The form handlers
 * finish in ClearAll, except when a transaction's numbers do not parse. The path preview keeps one
 * endless routine that restarts a second one for each search.
 */
#include "core/debug/debug_components.h"

#include <charconv>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"
#include "engine/ui/input_field.h"

void UniFPSCounter::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  SizeBox();
}

void UniFPSCounter::SizeBox() {
  screenLongSide = std::max(engine::Screen::width(), engine::Screen::height());
  // The divisions by 10 and 30 are done in integers before the cast. A long side of 1920 gives a
  // box of 192 by 64 and a text size of 52.
  boxRect_ = engine::Rect{1, 1, static_cast<float>(screenLongSide / 10), static_cast<float>(screenLongSide / 30)};
  fontSize_ = static_cast<int>(static_cast<float>(screenLongSide) / 36.8f);
}

void UniFPSCounter::Update() {
  ++frameCount;
  elapsedTime += engine::Time::deltaTime();
  // The rate is an average over a little more than half a second, so the label holds still in
  // between and the divisor is never zero. For example, 30 frames in 0.501 s give 59.9.
  if (elapsedTime <= 0.5f) return;
  // One decimal place, halves away from zero.
  frameRate_ = std::round(static_cast<double>(frameCount) / elapsedTime * 10.0) / 10.0;
  frameCount = 0;
  elapsedTime = 0;
  // The screen size is checked only when a window closes, so the box follows a resize or rotation
  // with a short delay.
  if (std::max(engine::Screen::width(), engine::Screen::height()) != screenLongSide) SizeBox();
}

std::string UniFPSCounter::Label() const {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, frameRate_);
  // to_chars writes no terminating zero, so the text is bounded by result.ptr.
  return std::string(buffer, result.ptr) + " " + "fps";
}

void UniFPSCounter::LateUpdate() {
  if (drawHook) drawHook(boxRect_, Label(), fontSize_);
}

void AnimTest::Start() { anim = GetComponentInChildren<engine::Animator>(); }

void AnimTest::Update() {
  // Play is issued again each frame, so an edited testTime takes effect at the next Update.
  if (anim) anim->Play("Loop", 0, testTime);
}

void InfoHold::Start() { engine::Log::Info("Application Started"); }

namespace {

std::string TextOf(const engine::Ref<engine::InputField>& field) { return field ? field->text() : std::string(); }

}  // namespace

void InfoHold::SendEvent() {
  (void)TextOf(SendEventPanelText);
  ClearAll();
}

void InfoHold::SendEventWithValue() {
  (void)TextOf(ValuePanelName);
  (void)TextOf(ValuePanelValue);
  ClearAll();
}

void InfoHold::Transaction() {
  const std::string quantityText = TextOf(TransactionQuantity);
  const std::string priceText = TextOf(TransactionPrice);
  int quantity = 0;
  float price = 0;
  const auto q = std::from_chars(quantityText.data(), quantityText.data() + quantityText.size(), quantity);
  const auto p = std::from_chars(priceText.data(), priceText.data() + priceText.size(), price);
  // Both parses must succeed and reach the end of their text. "12a" stops after 12 and is refused,
  // as are an empty field and a quantity of "1.5".
  if (q.ec != std::errc() || q.ptr != quantityText.data() + quantityText.size() || p.ec != std::errc() ||
      p.ptr != priceText.data() + priceText.size()) {
    engine::Log::Error("InfoHold: the quantity \"" + quantityText + "\" or the price \"" + priceText +
                       "\" is not a number");
    return;
  }
  (void)TextOf(TransactionProduct);
  (void)TextOf(TransactionCurrency);
  ClearAll();
}

void InfoHold::ClearAll() {
  // References that are not set are skipped, so a form may leave some fields out.
  for (auto* field : {&SendEventPanelText, &ValuePanelName, &ValuePanelValue, &TransactionProduct,
                      &TransactionCurrency, &TransactionPrice, &TransactionQuantity})
    if (*field) (*field)->SetText("");
}

// This removes the whole object with everything on it, not just this component.
void HUDFps::Awake() { engine::Destroy(&gameObject()); }

void test::Start() { StartCoroutine(PathLoop()); }

engine::Routine test::PathLoop() {
  for (;;) {
    // A search still waiting from the last round is stopped first, so two of them never move the
    // agent or write path at the same time.
    if (calculate) StopCoroutine(calculate);
    calculate = StartCoroutine(CalculatePath());
    co_await engine::WaitForSeconds(0.5f);
  }
}

engine::Routine test::CalculatePath() {
  if (!agent || !player || !finishPosition) co_return;
  // The agent is moved before the request so that the path starts at the player. If the
  // destination is refused, path keeps its previous corners.
  agent->Warp(player->transform().position());
  if (!agent->SetDestination(finishPosition->position())) co_return;
  // The agent may be destroyed during the wait. An empty reference ends the wait, and the check
  // after it keeps the corners from being read through it.
  auto ready = engine::WaitUntil([this] { return !agent || (!agent->pathPending() && agent->hasPath()); });
  co_await ready;
  if (agent) path = agent->path().corners();
}
