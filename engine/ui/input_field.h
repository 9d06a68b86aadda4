#pragma once
// A one-line text entry. A press focuses it; while focused it takes typed
// text (from the frame's input, or AppendText), Backspace,
// Return (submit) and Escape (cancel, restoring the text it had on focus).
// Its text shows in textComponent, masked for passwords, with the
// placeholder shown while it is empty.

#include <string>
#include <string_view>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine {

class InputField final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ContentType { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
  using TextEvent = UiEvent<const std::string&>;

  ~InputField() override;

  // Setting keeps only what contentType accepts, up to characterLimit; raises onValueChanged on a change.
  const std::string& text() const { return text_; }
  void SetText(std::string_view text) { SetTextInternal(text, true); }
  void SetTextWithoutNotify(std::string_view text) { SetTextInternal(text, false); }

  // Characters (code points); 0 for no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType type);
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool on) { readOnly_ = on; }
  char asteriskChar() const { return asteriskChar_; }
  void SetAsteriskChar(char c) { asteriskChar_ = c; }

  TextGraphic* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(TextGraphic* text);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // The field that has the keyboard, or null: where a front end sends typed text.
  static InputField* focusedField();

  // Typed text (UTF-8) at the end, character by character through the content rules.
  void AppendText(std::string_view utf8);
  // Removes the last character.
  void Backspace();
  // Ends the edit keeping the text: onSubmit, then onEndEdit.
  void Submit();
  // Ends the edit restoring the text from when it began: onEndEdit.
  void Cancel();

  TextEvent onValueChanged;
  TextEvent onEndEdit;
  TextEvent onSubmit;

  // Whether `c` (one code point, UTF-8) may be appended to `current` under `type`.
  static bool Accepts(ContentType type, const std::string& current, std::string_view c);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void SetTextInternal(std::string_view text, bool notify);
  void UpdateLabel();

  std::string text_;
  std::string textAtFocus_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  bool readOnly_ = false;
  char asteriskChar_ = '*';
  bool focused_ = false;
  Ref<TextGraphic> textComponent_;
  Ref<Graphic> placeholder_;
};

}  // namespace engine
