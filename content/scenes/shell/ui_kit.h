#pragma once
// Small builders for the shell's screens: plain rectangles, labels and
// buttons on a portrait canvas laid out for 540 x 960.

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace shell::ui {

inline const engine::Vector2 kReferenceResolution{540, 960};

// A root canvas with its scaler and, when none runs yet, an event system.
engine::Canvas& MakeCanvas(engine::GameObject& root, int sortingOrder);

// Anchored at (ax, ay) of the parent, with its centre offset by (x, y) and this size.
engine::RectTransform& Place(engine::RectTransform& rect, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size);
// Covers the whole parent.
engine::RectTransform& Stretch(engine::RectTransform& rect);
// Along the parent's whole bottom edge, `height` tall, whatever the screen's shape.
engine::RectTransform& BottomStrip(engine::RectTransform& rect, float height);

engine::Image& Panel(engine::RectTransform& parent, const std::string& name, const engine::Color& color);
engine::Text& Label(engine::RectTransform& parent, const std::string& name, const std::string& text, float size,
                    const engine::Color& color = engine::Color(1, 1, 1, 1));
// A rectangle with a centred label; `onClick` runs on every click.
engine::Button& MakeButton(engine::RectTransform& parent, const std::string& name, const std::string& label,
                           const engine::Color& color, std::function<void()> onClick);
// A modal pop-up: a dim cover over the whole of `canvas` that takes every
// click meant for what is behind it, with a card of `cardSize` in its middle.
// While the cover's object is active a modal counts as open, so the boards
// that read through core::BoardInput (and core's swipes) hear nothing either
// (core/input/modal_input.h). Show and hide it by activating the cover; put
// the pop-up's controls on the card.
//
//   ui::Popup popup = ui::MakePopup(canvas, "QuitPopup", {460, 300});
//   ui::MakeButton(popup.card.rectTransform(), "Yes", "Yes", ui::kPopupAccent, onYes);
//   popup.cover.gameObject().SetActive(false);  // shown later with SetActive(true)
inline const engine::Color kPopupDim(0, 0, 0, 0.7f);
inline const engine::Color kPopupCard(0.13f, 0.16f, 0.24f, 1);
inline const engine::Color kPopupAccent(0.2f, 0.5f, 0.9f, 1);
struct Popup {
  engine::Image& cover;
  engine::Image& card;
};
Popup MakePopup(engine::RectTransform& canvas, const std::string& name, engine::Vector2 cardSize,
                const engine::Color& dim = kPopupDim, const std::string& cardName = "Card",
                const engine::Color& cardColor = kPopupCard);

// A horizontal bar that fills from the left. Its empty track stands out from
// the screens' dark backgrounds (3:1 and more), so the bar's length reads
// before it fills.
inline const engine::Color kProgressTrack(0.45f, 0.47f, 0.55f, 1);
engine::Image& ProgressBar(engine::RectTransform& parent, const std::string& name);
engine::Slider& ProgressSlider(engine::RectTransform& parent, const std::string& name);

// Calls `method` on `component` while it lives.
template <class T>
std::function<void()> Call(T& component, void (T::*method)()) {
  return [ref = engine::Ref<T>(&component), method] {
    if (T* c = ref.get()) (c->*method)();
  };
}

}  // namespace shell::ui
