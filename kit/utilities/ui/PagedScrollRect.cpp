/*
 * Makes a scroll view rest on evenly spaced pages. Initialize has to run first: it finds the
 * ScrollRect and works out the page spacing that the other methods rely on, and OnEnable then
 * listens for drags. A drag's start cancels the running snap; its end picks a page from the scroll
 * position and goes through GoToPage, as the buttons do. GoToPage is where the page index changes
 * after start-up, and where the snap begins and listeners are told.
 */
#include "kit/utilities/ui/PagedScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"
#include "engine/ui/ScrollRect.h"
#include "kit/utilities/easing/MotionEquations.h"

#include <algorithm>
#include <cmath>

namespace ZUtilities {

const engine::TypeInfo& PagedScrollRect::typeInfo =
    engine::Reflect<PagedScrollRect>("PagedScrollRect")
        .Base<engine::Component>()
        .Field("pagesCount", &PagedScrollRect::pagesCount)
        .Field("scrollDirection", &PagedScrollRect::scrollDirection)
        .Field("pageChangePercentage", &PagedScrollRect::pageChangePercentage)
        .Field("changingPageDuration", &PagedScrollRect::changingPageDuration)
        .Field("forceStartPage", &PagedScrollRect::forceStartPage)
        .Field("startPageNumber", &PagedScrollRect::startPageNumber)
        .Hook("OnPageChanged", &PagedScrollRect::OnPageChanged)
        .Operation("GoToPage", &PagedScrollRect::GoToPageAnimated)
        .Operation("GoToNextPage", &PagedScrollRect::GoToNextPage)
        .Operation("GoToPreviousPage", &PagedScrollRect::GoToPreviousPage);

namespace {

const engine::TypeInfo& directionType =
    engine::ReflectEnum<PagedScrollRect::ScrollDirection>("PagedScrollRect.ScrollDirection")
        .Value("Horizontal", PagedScrollRect::ScrollDirection::Horizontal)
        .Value("Vertical", PagedScrollRect::ScrollDirection::Vertical);

// Eases from one scroll value to another, one step a frame. It holds a plain reference to the
// component, which must therefore outlive the routine. A duration of zero skips the loop, and with
// it the division, and lands on `to` directly.
engine::Routine Snap(PagedScrollRect& pages, float from, float to, float duration) {
    const float start = engine::Time::UnscaledTime();
    while (engine::Time::UnscaledTime() < start + duration) {
        const float t = std::clamp((engine::Time::UnscaledTime() - start) / duration, 0.0f, 1.0f);
        pages.SetScrollValue(from + (to - from) * MotionEquations::EaseOut(t, 2));
        co_await engine::NextFrame{};
    }
    // Ends on the page itself, not on the last eased step short of it.
    pages.SetScrollValue(to);
}

}  // namespace

float PagedScrollRect::ScrollValue() const {
    if (!scrollRect) return 0.0f;
    return scrollDirection == ScrollDirection::Horizontal ? scrollRect->HorizontalNormalizedPosition()
                                                          : scrollRect->VerticalNormalizedPosition();
}

void PagedScrollRect::SetScrollValue(float value) {
    if (!scrollRect) return;
    if (scrollDirection == ScrollDirection::Horizontal) {
        scrollRect->SetHorizontalNormalizedPosition(value);
    } else {
        scrollRect->SetVerticalNormalizedPosition(value);
    }
}

void PagedScrollRect::Initialize() {
    if (initialized) return;
    scrollRect = GetGameObject()->GetComponent<engine::ScrollRect>();
    // Only logged: the methods that use the scroll view check it themselves, and OnEnable adds no
    // listeners without it.
    if (!scrollRect)
        engine::Log::Error("PagedScrollRect on '" + GetGameObject()->Name() +
                           "' has no ScrollRect beside it.");
    // A single page has nowhere to go; its one position is 0.
    pageWidth = pagesCount > 1 ? 1.0f / static_cast<float>(pagesCount - 1) : 1.0f;
    if (forceStartPage) {
        // The setting counts from 1 and curPageIndex from 0, so with 5 pages 1 to 5 are valid and
        // 5 becomes index 4. An invalid number keeps the index as it was and scrolls to that page.
        if (startPageNumber > pagesCount || startPageNumber <= 0) {
            engine::Log::Error(
                "The start page number is out of range. Make sure it's greater than zero and less than or "
                "equal to "
                "the total pages count.");
            SetScrollValue(pageWidth * static_cast<float>(curPageIndex));
        } else {
            curPageIndex = startPageNumber - 1;
            SetScrollValue(pageWidth * static_cast<float>(curPageIndex));
        }
    }
    initialized = true;
}

void PagedScrollRect::OnEnable() {
    // `listening` keeps a second call from adding the listeners twice.
    if (listening || !scrollRect) return;
    scrollRect->OnBeginDrag.AddListener(this, &PagedScrollRect::BeganDragging);
    scrollRect->OnEndDrag.AddListener(this, &PagedScrollRect::EndedDragging);
    listening = true;
}

void PagedScrollRect::OnDisable() {
    if (!listening) return;
    // The scroll view may be gone by now; the flag is cleared either way so that a later OnEnable
    // can subscribe again.
    if (scrollRect) {
        scrollRect->OnBeginDrag.RemoveListener(this, &PagedScrollRect::BeganDragging);
        scrollRect->OnEndDrag.RemoveListener(this, &PagedScrollRect::EndedDragging);
    }
    listening = false;
}

void PagedScrollRect::StopSnap() {
    StopRoutine(movingToCurPageEnum);
    movingToCurPageEnum.Reset();
}

// Without this the snap would go on writing the position while the user drags.
void PagedScrollRect::BeganDragging() { StopSnap(); }

int PagedScrollRect::TargetPageOfRelease() const {
    // Distance from the current page, in pages and signed. With 5 pages a page is 0.25 wide, so at
    // index 1 a release at 0.32 gives 0.28, past the default 0.25, and goes to page 2; one at 0.30
    // gives 0.2 and returns to page 1.
    const float d = ScrollValue() / pageWidth - static_cast<float>(curPageIndex);
    const int s = d >= 0.0f ? 1 : -1;
    const float a = std::fabs(d);
    if (a < pageChangePercentage) return curPageIndex;
    int offset = s;
    // Beyond one page the threshold applies to the remainder: with 0.25, a drag of 2.1 pages moves
    // 2 and one of 2.3 moves 3.
    if (a > 1.0f) {
        const float whole = std::floor(a);
        const float fraction = a - whole;
        offset = s * (static_cast<int>(whole) + (fraction < pageChangePercentage ? 0 : 1));
    }
    // Overscroll past either end stays on the last page there. The inner max keeps the upper bound
    // from falling below the lower one when pagesCount is 0.
    return std::clamp(curPageIndex + offset, 0, std::max(pagesCount - 1, 0));
}

void PagedScrollRect::EndedDragging() { GoToPage(TargetPageOfRelease(), false); }

void PagedScrollRect::GoToPage(int pageIndex, bool immediate) {
    if (pageIndex < 0 || pageIndex >= pagesCount) {
        engine::Log::Error(
            "The page index is out of range. Make sure it's greater than or equal to zero and less than the "
            "total "
            "pages count.");
        return;
    }
    const int previous = curPageIndex;
    curPageIndex = pageIndex;
    // The old snap must end before the position is set, or two writers would compete for it.
    StopSnap();
    const float to = pageWidth * static_cast<float>(curPageIndex);
    // An inactive object jumps to the page instead of starting a routine.
    if (immediate || changingPageDuration <= 0.0f || !GetGameObject()->ActiveInHierarchy()) {
        SetScrollValue(to);
    } else {
        movingToCurPageEnum = StartRoutine(Snap(*this, ScrollValue(), to, changingPageDuration));
    }
    // Snapping back to the same page raises no event. Otherwise it fires as the snap starts, with
    // curPageIndex already updated.
    if (pageIndex != previous) OnPageChanged.Invoke(pageIndex);
}

void PagedScrollRect::GoToNextPage() {
    // At the last page this does nothing, so a button press there does not log GoToPage's range
    // error.
    if (curPageIndex + 1 < pagesCount) GoToPage(curPageIndex + 1, false);
}

void PagedScrollRect::GoToPreviousPage() {
    if (curPageIndex - 1 >= 0) GoToPage(curPageIndex - 1, false);
}

}  // namespace ZUtilities
