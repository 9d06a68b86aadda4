/*
 * Assembles interface objects from the engine's canvas, rect, image, text and slider components
 * and returns references for the caller to adjust. Place, Stretch and BottomStrip only write
 * layout values on a rect that exists already, while Panel and Label create a child object under a
 * parent. Buttons, pop-ups and progress bars are put together from those pieces. Panel sets no
 * layout, so a caller follows it with one of the layout helpers. No state is kept here between
 * calls.
 */
#include "content/scenes/shell/ui_kit.h"

#include "core/input/modal_input.h"
#include "engine/ui/event_system.h"

namespace shell::ui {

engine::Canvas& MakeCanvas(engine::GameObject& root, int sortingOrder) {
  engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetSortingOrder(sortingOrder);
  engine::CanvasScaler& scaler = root.AddComponent<engine::CanvasScaler>();
  scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // On a 1080 x 2400 screen the smaller ratio wins, 1080 / 540 = 2 against 2400 / 960 = 2.5, so
  // the canvas measures 540 x 1200 units.
  scaler.SetReferenceResolution(kReferenceResolution);
  // The whole 540 x 960 layout fits on any screen: on a taller or wider one it grows
  // only as far as the narrower side allows, so nothing is cut off at an edge.
  scaler.SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
  // Made as an object of its own, not on root, and skipped when one is already current, so several
  // canvases can share it.
  if (!engine::EventSystem::current()) engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
  return canvas;
}

// Both anchors meet in one point, so the size delta is the plain size. With anchor {0.5, 1},
// position {0, -50} and height 50, the rect spans 25 to 75 units below the parent's top edge.
engine::RectTransform& Place(engine::RectTransform& rect, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size) {
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

engine::RectTransform& Stretch(engine::RectTransform& rect) {
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  // With the anchors on opposite corners this is the difference from the parent's size, so zero
  // means exactly as large.
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

engine::RectTransform& BottomStrip(engine::RectTransform& rect, float height) {
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 0});
  // The pivot on the lower edge makes the height grow upwards from the parent's bottom; a centred
  // pivot would push half the strip below it.
  rect.SetPivot({0.5f, 0});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({0, height});
  return rect;
}

engine::Image& Panel(engine::RectTransform& parent, const std::string& name, const engine::Color& color) {
  engine::RectTransform& rect = engine::CreateUiObject(name, parent);
  engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
  image.SetColor(color);
  return image;
}

engine::Text& Label(engine::RectTransform& parent, const std::string& name, const std::string& text, float size,
                    const engine::Color& color) {
  engine::RectTransform& rect = engine::CreateUiObject(name, parent);
  Stretch(rect);
  engine::Text& label = rect.gameObject().AddComponent<engine::Text>();
  // Text is shown as written, so markup characters in it are not read as formatting.
  label.SetSupportRichText(false);
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(engine::TextAnchor::MiddleCenter);
  // A click on the text must reach the graphic behind it, such as the image of a button.
  label.SetRaycastTarget(false);
  return label;
}

// The image is both the look and the click area. An empty label adds no text child and an empty
// onClick adds no listener, so behaviour can be attached later. The caller still has to place the
// button.
engine::Button& MakeButton(engine::RectTransform& parent, const std::string& name, const std::string& label,
                           const engine::Color& color, std::function<void()> onClick) {
  engine::Image& image = Panel(parent, name, color);
  engine::Button& button = image.gameObject().AddComponent<engine::Button>();
  button.SetTargetGraphic(&image);
  if (!label.empty()) Label(image.rectTransform(), "Text", label, 24, engine::Color(1, 1, 1, 1));
  if (onClick) button.onClick.AddListener(std::move(onClick));
  return button;
}

Popup MakePopup(engine::RectTransform& canvas, const std::string& name, engine::Vector2 cardSize,
                const engine::Color& dim, const std::string& cardName, const engine::Color& cardColor) {
  engine::Image& cover = Panel(canvas, name, dim);
  Stretch(cover.rectTransform());
  cover.SetRaycastTarget(true);
  cover.gameObject().AddComponent<core::ModalCover>();
  // The card is a child of the cover, so switching the cover off hides the card and its controls
  // too.
  engine::Image& card = Panel(cover.rectTransform(), cardName, cardColor);
  Place(card.rectTransform(), {0.5f, 0.5f}, {0, 0}, cardSize);
  return {cover, card};
}

// Returns the fill, not the track: callers change its fill amount from 0 to 1, but must go to its
// parent to place the whole bar.
engine::Image& ProgressBar(engine::RectTransform& parent, const std::string& name) {
  engine::Image& back = Panel(parent, name, kProgressTrack);
  engine::Image& fill = Panel(back.rectTransform(), "Fill", engine::Color(0.2f, 0.75f, 0.35f, 1));
  Stretch(fill.rectTransform());
  fill.SetType(engine::Image::Type::Filled);
  fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill.SetFillOrigin(static_cast<int>(engine::Image::OriginHorizontal::Left));
  fill.SetFillAmount(0);
  fill.SetRaycastTarget(false);
  return fill;
}

// Unlike ProgressBar, this returns a component on the track object itself, so placing the slider's
// rect places the bar.
engine::Slider& ProgressSlider(engine::RectTransform& parent, const std::string& name) {
  engine::Image& back = Panel(parent, name, kProgressTrack);
  engine::Slider& slider = back.gameObject().AddComponent<engine::Slider>();
  // A bar that only shows progress has no pressed or disabled look: the
  // disabled tint would draw its track half see-through into the screen.
  slider.SetTransition(engine::Selectable::Transition::None);
  engine::Image& fill = Panel(back.rectTransform(), "Fill", engine::Color(0.2f, 0.75f, 0.35f, 1));
  Stretch(fill.rectTransform());
  fill.SetRaycastTarget(false);
  slider.SetFillRect(&fill.rectTransform());
  slider.SetInteractable(false);
  slider.SetValueWithoutNotify(0);
  return slider;
}

}  // namespace shell::ui
