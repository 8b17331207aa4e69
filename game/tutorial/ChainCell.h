#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {
class LayoutElement;
}
class HighlighterCellChain;

// One cell of a HighlighterCellChain: it grows elastically to its highlight size when
// highlighted and shrinks back when dimmed. Its sizes are its layout element's: along a row the
// preferred width and the minimum height, along a column the minimum width and the preferred
// height.
class ChainCell : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // Seconds a resize takes.
    static constexpr float kResizeSeconds = 0.75f;

    // --- hooks ---
    engine::Event<> OnHighlight;
    engine::Event<> OnDim;

    // --- state ---
    engine::Ref<HighlighterCellChain> chain;
    engine::Ref<engine::LayoutElement> layoutElement;
    int myIndex = 0;
    bool isHorizontal = true;
    float normalWidth = 0.0f;
    float normalHeight = 0.0f;
    float highlightWidth = 0.0f;
    float highlightHeight = 0.0f;
    engine::RoutineHandle changingSizeEnum;

    bool IsHighlighted() const { return highlighted; }

    void Initialize(HighlighterCellChain* chain, bool isHorizontal, int myIndex, float normalWidth,
                    float normalHeight, float highlightWidth, float highlightHeight);
    void Highlight();
    void Dim();

    float Width() const;
    float Height() const;
    void SetWidth(float width);
    void SetHeight(float height);

private:
    void ResizeTo(float width, float height);

    bool highlighted = false;
};
