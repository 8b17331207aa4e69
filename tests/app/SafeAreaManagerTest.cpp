/*
 * Checks how SafeAreaManager turns the screen's safe area into anchors, which are fractions of the
 * screen size. MakeCanvas builds the objects and ExpectAnchors compares the result. The screen
 * must be set before MakeCanvas, because the fitting is done when the canvas wakes and is not
 * repeated.
 */
#include "app/SafeAreaManager.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

namespace {

using ZUtilities::SafeAreaManager;

class SafeAreaManagerTest : public testsupport::RuntimeTest {
protected:
    // A canvas holding two rectangles to fit and one to leave alone, woken after it is set up.
    SafeAreaManager* MakeCanvas(bool withCanvas = true) {
        engine::GameObject* root = Make("Canvas");
        // Kept inactive while it is put together, so the manager wakes with its list already
        // filled.
        root->SetActive(false);
        if (withCanvas) root->AddComponent<engine::Canvas>();
        // The loop variable refers to the member's own slots, so another call to MakeCanvas makes
        // rects point at the new canvas's panels.
        for (engine::RectTransform*& rect : rects) {
            rect = Make("Panel", root->GetTransform())->AddComponent<engine::RectTransform>();
        }
        auto* manager = root->AddComponent<SafeAreaManager>();
        manager->safeAreaTransforms = {rects[0], rects[1]};
        root->SetActive(true);
        return manager;
    }
    static void ExpectAnchors(engine::RectTransform& rect, engine::Vector2 min, engine::Vector2 max) {
        EXPECT_NEAR(rect.AnchorMin().x, min.x, 1e-5f);
        EXPECT_NEAR(rect.AnchorMin().y, min.y, 1e-5f);
        EXPECT_NEAR(rect.AnchorMax().x, max.x, 1e-5f);
        EXPECT_NEAR(rect.AnchorMax().y, max.y, 1e-5f);
    }

    engine::RectTransform* rects[3] = {};
};

TEST_F(SafeAreaManagerTest, AnchorsTheRectanglesToTheSafeArea) {
    struct Case {
        const char* screen;
        int width, height;
        engine::Rect safeArea;
        engine::Vector2 min, max;
    };
    // A safe area is x, y, width, height. For the notch and home bar the lower anchor is 60 / 2400
    // = 0.025 and the upper one (60 + 2220) / 2400 = 0.95.
    const Case cases[] = {
        {"no notch", 1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
        {"notch and home bar", 1080, 2400, {0, 60, 1080, 2220}, {0, 0.025f}, {1, 0.95f}},
        {"landscape notch", 2400, 1080, {120, 0, 2160, 1080}, {0.05f, 0}, {0.95f, 1}},
        {"all sides", 1000, 2000, {10, 40, 950, 1900}, {0.01f, 0.02f}, {0.96f, 0.97f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        engine::Screen::SetSize(c.width, c.height);
        engine::Screen::SetSafeArea(c.safeArea);
        MakeCanvas();
        ExpectAnchors(*rects[0], c.min, c.max);
        ExpectAnchors(*rects[1], c.min, c.max);
        ExpectAnchors(*rects[2], {0.5f, 0.5f}, {0.5f, 0.5f});
    }
}

TEST_F(SafeAreaManagerTest, FitsOnceOnly) {
    engine::Screen::SetSize(1000, 2000);
    engine::Screen::SetSafeArea({0, 100, 1000, 1800});
    MakeCanvas();
    // A second fitting would now give 0 and 1. The expected 0.05 and 0.95 still come from the
    // first area: 100 / 2000 and 1900 / 2000.
    engine::Screen::SetSafeArea({0, 0, 1000, 2000});
    runtime->StepFrames(2);
    ExpectAnchors(*rects[0], {0, 0.05f}, {1, 0.95f});
}

TEST_F(SafeAreaManagerTest, WithoutACanvasItOnlyComplains) {
    engine::Screen::SetSafeArea({0, 100, 1080, 1700});
    MakeCanvas(false);
    EXPECT_TRUE(log.Contains("SafeAreaManager: needs a Canvas"));
    ExpectAnchors(*rects[0], {0.5f, 0.5f}, {0.5f, 0.5f});
}

}  // namespace
