/*
 * SetText, Type and Backspace all go through Apply, which cuts the text to the limit, stores it,
 * refreshes the label and placeholder, and only then raises OnValueChanged if the stored text
 * differs. Focus is a single flag: typing and erasing do nothing without it, and OnEndEdit is
 * raised only when DeactivateInputField clears it.
 */
#include "engine/ui/InputField.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& InputField::typeInfo =
    Reflect<InputField>("InputField")
        .Base<Selectable>()
        .Field("text", &InputField::text)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Hook("OnValueChanged", &InputField::OnValueChanged)
        .Hook("OnEndEdit", &InputField::OnEndEdit)
        .Operation("SetText", &InputField::SetText)
        .Operation("ActivateInputField", &InputField::ActivateInputField)
        .Operation("DeactivateInputField", &InputField::DeactivateInputField);

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; a byte that does not match starts a new code
// point.
bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `limit` code points of a UTF-8 text.
std::string CutToLetters(std::string value, int limit) {
    if (limit <= 0) return value;
    int letters = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (ContinuationByte(value[i])) continue;
        // The cut falls on the first byte of the letter past the limit, so no letter is split:
        // "aéb" (4 bytes) with limit 2 is resized to 3 bytes, "aé".
        if (letters == limit) {
            value.resize(i);
            break;
        }
        ++letters;
    }
    return value;
}

}  // namespace

void InputField::SetText(const std::string& value) { Apply(value, true); }

void InputField::SetTextWithoutNotify(const std::string& value) { Apply(value, false); }

void InputField::Apply(std::string value, bool notify) {
    value = CutToLetters(std::move(value), characterLimit);
    // Compared after the cut, so typing into a full field raises nothing.
    const bool changed = value != text;
    text = std::move(value);
    UpdateLabel();
    if (changed && notify) OnValueChanged.Invoke(text);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) label->text = text;
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the hook runs, so a listener that deactivates the field again returns at once
    // instead of raising OnEndEdit twice.
    focused_ = false;
    OnEndEdit.Invoke(text);
}

void InputField::Type(const std::string& typed) {
    if (!focused_ || typed.empty()) return;
    Apply(text + typed, true);
}

void InputField::Backspace() {
    if (!focused_ || text.empty()) return;
    // Walks back to the letter's first byte, so a multi-byte letter goes whole: for "é", `end`
    // drops from 1 to 0.
    std::size_t end = text.size() - 1;
    while (end > 0 && ContinuationByte(text[end])) --end;
    Apply(text.substr(0, end), true);
}

void InputField::PointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::PointerDeselect() { DeactivateInputField(); }

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Applies the limit and fills the label from text that did not come through SetText, without
    // notifying.
    Apply(text, false);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Leaving the screen drops the focus quietly; nobody finished typing.
    focused_ = false;
}

}  // namespace engine
