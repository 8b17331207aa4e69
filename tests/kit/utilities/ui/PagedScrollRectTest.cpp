/*
 * Checks which page a paged scroll view settles on after a drag, and which page changes it
 * reports. The constructor builds the canvas, the view and its content, and SetUp steps a frame
 * before it starts to record changes. PagedTest sends scripted drags through the whole input path,
 * once as touch and once as mouse. PagedReleaseTest leaves the pointer out: it places the scroll
 * value and raises the end of the drag itself, so one kind of pointer is enough.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"
#include "kit/utilities/ui/PagedScrollRect.h"

#include <string>
#include <vector>

namespace {

using engine::ScriptedInput;
using engine::Vector2;
using ZUtilities::PagedScrollRect;

// Five pages of 400 canvas units side by side behind a 400 x 200 view in the middle of a
// 540 x 960 screen (canvas scale 0.5: the view spans pixels 170..370 across, 430..530 up). One
// page is a quarter of the scroll range.
class PagedTest : public testsupport::RuntimeTest,
                  public ::testing::WithParamInterface<ScriptedInput::Pointer> {
protected:
    ScriptedInput& input = ScriptedInput::Install(*runtime, GetParam());
    engine::UiSystem& ui = engine::UiSystem::Install(*runtime);
    PagedScrollRect* pages = nullptr;
    engine::ScrollRect* scroll = nullptr;
    std::vector<int> changes;

    PagedTest() {
        engine::Screen::SetSize(540, 960);
        engine::GameObject* canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::UiRaycaster>();
        // Holds back waking until the constructor ends, so the scroll rect and the pages wake with
        // the content assigned and sized.
        engine::Runtime::AwakeBatch batch(*runtime);
        engine::GameObject* view = Make("View", canvas->GetTransform());
        view->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 200});
        view->AddComponent<engine::Image>()->color = engine::Color::clear;
        view->AddComponent<engine::RectMask>();
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        engine::GameObject* content = Make("Content", view->GetTransform());
        auto* rect = content->AddComponent<engine::RectTransform>();
        // The content is fixed to the left edge of the view and as high as the view. Its 2000
        // units are five pages of 400; 1600 of them can be scrolled, which makes a page 400 / 1600
        // = 0.25 of the scroll value.
        rect->SetAnchors({0, 0}, {0, 1});
        rect->SetPivot({0, 0.5f});
        rect->SetSizeDelta({2000, 0});
        scroll->content = rect;
        pages = view->AddComponent<PagedScrollRect>();
    }

    void SetUp() override {
        runtime->Step();
        // Added after the first frame, so nothing reported during start-up gets into the record.
        pages->OnPageChanged.AddListener([this](int page) { changes.push_back(page); });
    }

    // Scripted drags are booked by absolute frame number; Frame(1) is the next frame to be
    // stepped.
    static int Frame(int n) { return static_cast<int>(engine::Time::FrameCount()) + n; }
    void Settle() { runtime->StepFrames(30); }
};

TEST_P(PagedTest, ASwipeSnapsToTheNextPageAndBack) {
    // 80 pixels left is 160 canvas units: 0.4 of a page.
    input.DragAt(Frame(1), Vector2(330, 480), Vector2(250, 480), 6);
    // Long enough for the six-frame drag and its release, but not for the snap that follows.
    runtime->StepFrames(8);
    EXPECT_EQ(pages->curPageIndex, 1);
    // The index has changed while the view is still moving: the page is chosen at the release, not
    // on arrival.
    EXPECT_LT(pages->ScrollValue(), 0.25f) << "still on its way";
    Settle();
    EXPECT_FLOAT_EQ(pages->ScrollValue(), 0.25f);
    EXPECT_EQ(changes, std::vector<int>{1});

    // A short one (20 pixels, 0.1 of a page) snaps back without a change.
    input.DragAt(Frame(1), Vector2(250, 480), Vector2(270, 480), 4);
    runtime->StepFrames(6);
    Settle();
    EXPECT_FLOAT_EQ(pages->ScrollValue(), 0.25f);
    EXPECT_EQ(changes, std::vector<int>{1});

    // Back the other way.
    input.DragAt(Frame(1), Vector2(200, 480), Vector2(300, 480), 6);
    runtime->StepFrames(8);
    Settle();
    EXPECT_EQ(pages->curPageIndex, 0);
    EXPECT_FLOAT_EQ(pages->ScrollValue(), 0.0f);
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

TEST_P(PagedTest, TheSnapRunsWhileTheGameIsPaused) {
    // Game time stands still from here, so the snap can only finish if it runs on unscaled time.
    engine::Time::SetTimeScale(0.0f);
    input.DragAt(Frame(1), Vector2(330, 480), Vector2(250, 480), 6);
    runtime->StepFrames(8);
    Settle();
    EXPECT_FLOAT_EQ(pages->ScrollValue(), 0.25f);
    engine::Time::SetTimeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(TouchAndMouse, PagedTest,
                         ::testing::Values(ScriptedInput::Pointer::Touch, ScriptedInput::Pointer::Mouse),
                         [](const auto& info) {
                             return info.param == ScriptedInput::Pointer::Touch ? "Touch" : "Mouse";
                         });

// Where a release from page 1 goes, by the scroll position at the release.
class PagedReleaseTest : public PagedTest {};

TEST_P(PagedReleaseTest, ReleasesPickTheirPage) {
    struct Case {
        float releasedAt;
        int page;
    };
    // Page 1 rests at 0.25. A release at 0.30 is 0.2 of a page away and returns; 0.32 is 0.28 away
    // and goes on to page 2, as 0.18 does to page 0. Long drags follow the same measure from the
    // nearest page passed: 0.80 is 3.2 pages and gives 3, 0.90 is 3.6 and gives 4.
    const Case cases[] = {{0.30f, 1}, {0.32f, 2}, {0.90f, 4}, {0.80f, 3}, {0.25f, 1}, {0.18f, 0}, {1.0f, 4}};
    for (const Case& c : cases) {
        pages->GoToPage(1, true);
        // The jump back to page 1 may itself report a change, which is not part of the case.
        changes.clear();
        pages->SetScrollValue(c.releasedAt);
        scroll->OnEndDrag.Invoke();
        Settle();
        EXPECT_EQ(pages->curPageIndex, c.page) << c.releasedAt;
        EXPECT_FLOAT_EQ(pages->ScrollValue(), 0.25f * static_cast<float>(c.page)) << c.releasedAt;
        // Returning to the page it came from is not a change, so nothing is reported.
        EXPECT_EQ(changes, c.page == 1 ? std::vector<int>{} : std::vector<int>{c.page}) << c.releasedAt;
    }
}

TEST_P(PagedReleaseTest, PagesOutOfRangeAreRefused) {
    pages->GoToPage(4, true);
    changes.clear();
    // Already on the last page, so this must do nothing. Of the three refused calls only two are
    // expected to log an error.
    pages->GoToNextPage();
    pages->GoToPage(5, false);
    pages->GoToPage(-1, false);
    EXPECT_EQ(pages->curPageIndex, 4);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(log.Contains("The page index is out of range."));
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 2u);
    pages->GoToPreviousPage();
    // No frame has been stepped since the call: the change is reported at once, ahead of the
    // movement.
    EXPECT_EQ(changes, std::vector<int>{3});
}

INSTANTIATE_TEST_SUITE_P(Touch, PagedReleaseTest, ::testing::Values(ScriptedInput::Pointer::Touch));

}  // namespace
