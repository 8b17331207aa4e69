#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {

// A one-line text entry. A click focuses it; while focused, typed text (from the window's text
// input, or Type from code) is appended and Backspace removes the last letter; Submit, a press
// anywhere else, or DeactivateInputField end the editing and raise OnEndEdit with the text.
// The text is shown in `textComponent`, and `placeholder` is shown only while the text is empty.
class InputField : public Selectable {
public:
    static const TypeInfo& typeInfo;

    // --- settings ---

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    // Most letters (UTF-8 code points) the text may hold; 0 for no limit.
    int characterLimit = 0;

    // --- hooks ---

    // The text after each change.
    Event<std::string> OnValueChanged;
    // The text when editing ends.
    Event<std::string> OnEndEdit;

    const std::string& GetText() const { return text; }
    // Cut to characterLimit; notifies OnValueChanged when the text changes.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool IsFocused() const { return focused_; }
    // Starts editing, if interactable.
    void ActivateInputField();
    // Ends editing, raising OnEndEdit, if it was editing.
    void DeactivateInputField();
    // Appends typed text while focused.
    void Type(const std::string& typed);
    // Removes the last letter while focused.
    void Backspace();
    // Enter: ends editing.
    void Submit() { DeactivateInputField(); }

    void PointerClick(const PointerEvent& event) override;
    void PointerDeselect() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(std::string value, bool notify);
    void UpdateLabel();

    std::string text;
    bool focused_ = false;
};

}  // namespace engine
