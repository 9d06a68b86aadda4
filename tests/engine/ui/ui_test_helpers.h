#pragma once
// Small builders shared by the interface tests.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/input/input.h"
#include "engine/testing/test_world.h"
#include "engine/ui/ui.h"

namespace engine::ui_test {

inline void SetScreen(int width, int height) {
  InputSnapshot s = InputState::Current();
  s.screenWidth = width;
  s.screenHeight = height;
  InputState::SetCurrent(s);
}

// A root canvas scaled to a reference resolution by width.
inline Canvas& MakeCanvas(const std::string& name = "Canvas", Vector2 reference = {1080, 1920}, float match = 0) {
  GameObject& go = GameObject::Create(name);
  Canvas& canvas = go.AddComponent<Canvas>();
  CanvasScaler& scaler = go.AddComponent<CanvasScaler>();
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution(reference);
  scaler.SetMatchWidthOrHeight(match);
  return canvas;
}

// A child placed by its lower-left corner and size, anchored at the parent's lower-left.
inline RectTransform& Place(RectTransform& rt, Vector2 min, Vector2 size) {
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({0, 0});
  rt.SetPivot({0, 0});
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(min);
  return rt;
}

template <class T>
T& AddWidget(RectTransform& parent, const std::string& name, Vector2 min, Vector2 size) {
  RectTransform& rt = CreateUiObject(name, parent);
  Place(rt, min, size);
  return rt.gameObject().AddComponent<T>();
}

inline Rect WorldRect(const RectTransform& rt) {
  const auto c = rt.GetWorldCorners();
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// A world with an event system and one canvas on an 800 x 600 screen, its
// reference size the screen's; input goes in a frame at a time.
class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tw.input().Queue(0, ScreenEvent{800, 600, 0});
    tw.Create("EventSystem").AddComponent<EventSystem>();
    canvas = &MakeCanvas("Canvas", {800, 600});
    tw.Step();
  }

  void Send(InputEvent e) {
    tw.input().Queue(0, std::move(e));
    tw.Step();
  }
  void MouseDown(Vector2 p) { Send(MouseButtonEvent{0, true, p}); }
  void MouseUp(Vector2 p) { Send(MouseButtonEvent{0, false, p}); }
  void Click(Vector2 p) {
    MouseDown(p);
    MouseUp(p);
  }

  testing::TestWorld tw;
  Canvas* canvas = nullptr;
};

}  // namespace engine::ui_test
