#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {
class ScrollRect;
}

namespace ZUtilities {

// Turns the scroll view on its object into pages: a swipe that passes `pageChangePercentage` of
// a page moves on by one page (or by as many whole pages as it crossed), anything less snaps
// back. The snap eases over `changingPageDuration` in real time, so it also runs in a menu over
// a paused game.
class PagedScrollRect : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    enum class ScrollDirection { Horizontal = 0, Vertical = 1 };

    // --- settings ---
    int pagesCount = 5;
    ScrollDirection scrollDirection = ScrollDirection::Horizontal;
    // Of a page, that a swipe must pass to change page.
    float pageChangePercentage = 0.25f;
    // Seconds.
    float changingPageDuration = 0.25f;
    // Jump to startPageNumber when it initialises.
    bool forceStartPage = false;
    // Counted from 1.
    int startPageNumber = 1;

    // --- hooks ---
    // The new page's index, from 0.
    engine::Event<int> OnPageChanged;

    // --- state ---
    bool initialized = false;
    engine::Ref<engine::ScrollRect> scrollRect;
    // The normalised scroll distance of one page: 1 / (pagesCount - 1).
    float pageWidth = 1.0f;
    int curPageIndex = 0;
    engine::RoutineHandle movingToCurPageEnum;

    // The scroll view's normalised position along the direction, 0 to 1.
    float ScrollValue() const;
    void SetScrollValue(float value);

    void Initialize();
    void GoToPage(int pageIndex, bool immediate);
    // GoToPage with the snap, for buttons (content operation "GoToPage").
    void GoToPageAnimated(int pageIndex) { GoToPage(pageIndex, false); }
    void GoToNextPage();
    void GoToPreviousPage();
    // The page a release at the current scroll position goes to.
    int TargetPageOfRelease() const;

    void Awake() override { Initialize(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void BeganDragging();
    void EndedDragging();
    void StopSnap();

    bool listening = false;
};

}  // namespace ZUtilities
