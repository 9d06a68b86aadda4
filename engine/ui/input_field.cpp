/*
 * Edits one line of UTF-8 text by appending and removing at its end. Text changes, whether set,
 * typed, deleted or restored, go through SetTextInternal, which filters them, refreshes the label
 * and raises the change event. One shared reference names the field that has the keyboard, and
 * activating a field first ends the edit of the previous one. While focused, Update feeds the
 * frame's input into the same methods that other code can call.
 */
#include "engine/ui/input_field.h"

#include "engine/platform/platform.h"

#include <cctype>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {

Ref<InputField>& Focused() {
  static Ref<InputField> focused;
  return focused;
}

// Length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Steps from lead byte to lead byte, so "aé", three bytes long, counts as 2. A sequence cut off at
// the end still counts as one.
int CodePoints(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); i += SequenceLength(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

InputField::~InputField() {
  if (Focused().get() == this) Focused().reset();
}

InputField* InputField::focusedField() { return Focused().get(); }

// `current` is the text accepted so far, which makes the rules depend on position: a minus passes
// while it is empty, and a point or @ passes once. For an integer, "1-2" therefore ends up as
// "12".
bool InputField::Accepts(ContentType type, const std::string& current, std::string_view c) {
  if (c.empty()) return false;
  const unsigned char lead = static_cast<unsigned char>(c[0]);
  // One line: no control characters at all.
  if (c.size() == 1 && (lead < 0x20 || lead == 0x7F)) return false;
  const bool ascii = c.size() == 1;
  const char ch = c[0];
  switch (type) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password:
      return true;
    case ContentType::IntegerNumber:
      return ascii && (IsDigit(ch) || (ch == '-' && current.empty()));
    case ContentType::DecimalNumber:
      return ascii && (IsDigit(ch) || (ch == '-' && current.empty()) ||
                       (ch == '.' && current.find('.') == std::string::npos));
    case ContentType::Pin:
      return ascii && IsDigit(ch);
    case ContentType::Alphanumeric:
      // The cast matters because the character functions of the C library are undefined for
      // negative char values.
      return ascii && std::isalnum(static_cast<unsigned char>(ch));
    case ContentType::Name:
      return !ascii || std::isalpha(static_cast<unsigned char>(ch)) || ch == ' ' || ch == '\'';
    case ContentType::EmailAddress: {
      if (!ascii) return false;
      if (ch == '@') return current.find('@') == std::string::npos;
      static const std::string_view allowed = "!#$%&'*+-/=?^_`{|}~.";
      return std::isalnum(static_cast<unsigned char>(ch)) || allowed.find(ch) != std::string_view::npos;
    }
  }
  return false;
}

// Rebuilds the text from nothing, one code point at a time, so each character is judged against
// what was kept before it. Dropped characters don't use up the limit: an integer field limited to
// 3 turns "1a234" into "123".
void InputField::SetTextInternal(std::string_view text, bool notify) {
  std::string accepted;
  int count = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    const std::string_view c = text.substr(i, n);
    i += n;
    if (characterLimit_ > 0 && count >= characterLimit_) break;
    if (!Accepts(contentType_, accepted, c)) continue;
    accepted.append(c);
    ++count;
  }
  // Unchanged text raises no event, so a listener that sets the same text again stops here instead
  // of recursing.
  if (accepted == text_) return;
  text_ = std::move(accepted);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  SetTextInternal(std::string(text_), true);
}

void InputField::SetContentType(ContentType type) {
  contentType_ = type;
  SetTextInternal(std::string(text_), true);
  // Needed even when the text stayed the same, since the new type may switch masking on or off.
  UpdateLabel();
}

void InputField::SetTextComponent(TextGraphic* text) {
  textComponent_ = text;
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = g;
  UpdateLabel();
}

void InputField::ActivateInputField() {
  // A press can arrive here several times, through pointer down, selection and click. The focused_
  // test keeps the later calls from overwriting textAtFocus_, which Cancel restores.
  if (focused_ || !isActiveAndEnabled() || !IsInteractable() || readOnly_) return;
  // The other field finishes first, so its onEndEdit runs before this field takes the focus.
  if (InputField* other = Focused().get(); other && other != this) other->DeactivateInputField();
  focused_ = true;
  textAtFocus_ = text_;
  Focused() = this;
  Platform::Current().SetTextInputActive(true);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Focus is given up before the event is raised, so a listener that deactivates the field again
  // returns at once and onEndEdit isn't repeated.
  focused_ = false;
  if (Focused().get() == this) Focused().reset();
  if (!Focused()) Platform::Current().SetTextInputActive(false);
  onEndEdit.Invoke(text_);
}

void InputField::AppendText(std::string_view utf8) {
  if (!focused_ || readOnly_) return;
  std::string next = text_;
  // The count includes the text already there, because the limit applies to the whole text. A
  // pasted or typed run raises at most one onValueChanged, after its last character.
  int count = CodePoints(next);
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const std::string_view c = utf8.substr(i, n);
    i += n;
    if (characterLimit_ > 0 && count >= characterLimit_) break;
    if (!Accepts(contentType_, next, c)) continue;
    next.append(c);
    ++count;
  }
  SetTextInternal(next, true);
}

void InputField::Backspace() {
  if (!focused_ || readOnly_ || text_.empty()) return;
  // Walks back over continuation bytes to the lead byte, so a character is removed whole. In "aé"
  // the end moves from index 2 to 1, which leaves "a".
  size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  // The view points into text_ itself. This works because SetTextInternal collects the result in a
  // separate string and has finished reading before it replaces text_.
  SetTextInternal(std::string_view(text_).substr(0, end), true);
}

void InputField::Submit() {
  if (!focused_) return;
  onSubmit.Invoke(text_);
  DeactivateInputField();
}

void InputField::Cancel() {
  if (!focused_) return;
  SetTextInternal(textAtFocus_, true);
  DeactivateInputField();
}

void InputField::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (eventData.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) { ActivateInputField(); }

void InputField::OnSelect(BaseEventData& eventData) {
  Selectable::OnSelect(eventData);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
}

void InputField::OnDisable() {
  // Ends the edit while the field is going away, so a disabled field doesn't hold on to the
  // keyboard.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!focused_) return;
  // Typed text reaches the field through the frame's input, so a script types as a keyboard does.
  if (const std::string& typed = Input::inputString(); !typed.empty()) AppendText(typed);
  // Comes after the typed text and before Return, so whatever was typed in the same frame is part
  // of what gets submitted.
  if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
  if (Input::GetKeyDown(KeyCode::Return)) {
    Submit();
    // Leaving the field by Return also leaves the selection, so a later press focuses it again.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
      es->SetSelectedGameObject(nullptr);
  } else if (Input::GetKeyDown(KeyCode::Escape)) {
    Cancel();
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
      es->SetSelectedGameObject(nullptr);
  }
}

// Picks up changes that don't refresh the label themselves, such as a new asteriskChar.
void InputField::LateUpdate() { UpdateLabel(); }

void InputField::UpdateLabel() {
  if (TextGraphic* label = textComponent_.get()) {
    const bool masked = contentType_ == ContentType::Password || contentType_ == ContentType::Pin;
    // One mask character stands for each code point, not each byte, so "aé" shows as two.
    label->SetText(masked ? std::string(static_cast<size_t>(CodePoints(text_)), asteriskChar_) : text_);
  }
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

}  // namespace engine
