// The HUD and the requirement panels of the shipped levels, as laid out on a phone's screen:
// every resource a level uses has its count, and no requirement panel covers another, neither in
// the opening overview nor in play.
#include "app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/InteractableAreaUI.h"
#include "tests/app/ShippedRunOptions.h"
#include "values/displays/ScriptableFloatUIText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Starts from the shared headless settings and overrides just the length of the run and the scene
// it opens, so both tests in here play under the same setup.
LaunchOptions Options(const std::string& scene, double seconds) {
    LaunchOptions options = apptest::ShippedHeadlessRun();
    options.seconds = seconds;
    options.scene = scene;
    return options;
}

// Used in failure messages: position first, then size, so a rectangle at 10, 20 that is 30 wide
// and 40 high reads "(10, 20, 30 x 40)".
std::string Describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

// True if some part of the rectangle is inside the screen. The comparisons are strict, so one that
// merely touches an edge from outside is off: x = -50 with a width of 50 gives XMax 0 and fails.
bool OnScreen(const engine::Rect& r) {
    return r.XMax() > 0 && r.YMax() > 0 && r.x < static_cast<float>(engine::Screen::Width()) &&
           r.y < static_cast<float>(engine::Screen::Height());
}

// A copy of what one display showed at the moment of sampling. The assertions run after the game
// has returned, so they read these copies and not the display objects.
struct Count {
    std::string text;
    engine::Rect rect{};
    bool iconIsTheValues = false;
    bool isMainVisual = false;
};

// The HUD's counts shown now, by value id.
std::map<std::string, Count> Counts(engine::Runtime& runtime) {
    std::map<std::string, Count> counts;
    // Displays of the same value share one entry under its id, and the one visited last overwrites
    // the others.
    for (auto* display : runtime.FindAll<ScriptableFloatUIText>()) {
        ScriptableFloat* value = display->GetScriptableFloat();
        // A display with no value or no amount text has nothing to compare and gets no entry.
        if (value == nullptr || !display->amountTXT) continue;
        Count& count = counts[value->id];
        count.text = display->amountTXT->GetText();
        count.rect = display->GetGameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
        // The null check keeps a missing sprite and a missing icon from passing as a match.
        count.iconIsTheValues = display->IconImage && display->IconImage->sprite.Get() == value->GetIcon() &&
                                value->GetIcon() != nullptr;
        count.isMainVisual = value->GetMainVisual() == display;
    }
    return counts;
}

TEST(HudOnScreenTest, LevelSixCountsItsFollowersAndEveryResourceAndAGainedSeedLandsOnItsOwnCount) {
    // The seed is credited at 1.5 s, which leaves about 3.5 s of the run for its unit to reach the
    // count.
    Application game(Options("Level6", 5.0));
    std::map<std::string, Count> before, after;
    bool gained = false;
    game.onFrame = [&](engine::Runtime& runtime) {
        const float now = engine::Time::GameTime();
        // Taken once, from the first frame at or past 1 s that has a count to show, and ahead of
        // the credit at 1.5 s, so the zeros expected below are the opening values.
        if (before.empty() && now >= 1.0f) before = Counts(runtime);
        if (!gained && now >= 1.5f) {
            // A seed credited out of sight, as a carried seed is: it shows when its unit lands.
            for (auto* display : runtime.FindAll<ScriptableFloatUIText>()) {
                ScriptableFloat* value = display->GetScriptableFloat();
                // The flag is tested again here because several displays may share the Seeds
                // value; without it each of them would credit another seed.
                if (value != nullptr && value->id == "Seeds" && !gained) {
                    value->Add(1.0f, true);
                    gained = true;
                }
            }
        }
        // Overwritten on each call, so once the run ends it holds the counts of the last frame
        // sampled.
        after = Counts(runtime);
    };
    ASSERT_EQ(game.Run(), 0);

    for (const char* id : {"Followers", "Leaves", "Crumbs", "Seeds", "Beetles"}) {
        SCOPED_TRACE(id);
        // Has to stop the test on failure, since at() below would throw for an id that is not in
        // the map.
        ASSERT_EQ(before.count(id), 1u) << "level 6 shows a count of " << id;
        const Count& count = before.at(id);
        EXPECT_EQ(count.text, "0");
        EXPECT_TRUE(count.iconIsTheValues) << "with the value's icon";
        EXPECT_TRUE(count.isMainVisual) << "and gained units fly to it";
        const engine::Rect& r = count.rect;
        // Stricter than OnScreen: all four edges must be inside, not just a part of the rectangle.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.XMax() <= static_cast<float>(engine::Screen::Width()) &&
                    r.YMax() <= static_cast<float>(engine::Screen::Height()))
            << "whole on the screen: " << Describe(r);
        // Goes through whatever was sampled, so a count outside the list above must be clear of
        // these five as well.
        for (const auto& [otherId, other] : before) {
            if (otherId != id) {
                EXPECT_FALSE(r.Overlaps(other.rect)) << "clear of " << otherId;
            }
        }
    }
    // Tells a seed that was never credited from one whose unit failed to land.
    EXPECT_TRUE(gained);
    EXPECT_EQ(after.at("Seeds").text, "1") << "the seed's unit landed on the seeds' count";
    EXPECT_EQ(after.at("Beetles").text, "0");
    EXPECT_EQ(after.at("Crumbs").text, "0");
}

struct Panel {
    std::string name;
    engine::Rect rect{};
    // Two of its own rows cover each other.
    bool rowsOverlap = false;
};

// Every requirement panel on the screen now, as the rectangle round its shown rows.
std::vector<Panel> Panels(engine::Runtime& runtime) {
    std::vector<Panel> panels;
    for (auto* ui : runtime.FindAll<InteractableAreaUI>()) {
        bool any = false, rowsOverlap = false;
        engine::Rect box{};
        std::vector<engine::Rect> rows;
        for (const auto& row : ui->Rows()) {
            // Hidden rows keep a rectangle but cover nothing, so they must not widen the panel.
            if (!row || !row->GetGameObject()->ActiveInHierarchy()) continue;
            const engine::Rect r = row->GetGameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
            // The first shown row becomes the box and later ones stretch it. Starting from the
            // empty rectangle instead would pull the box to the origin: rows spanning 10 to 50 and
            // 60 to 100 must give 10 to 100, not 0 to 100.
            box = any ? engine::Rect::MinMax(std::min(box.x, r.x), std::min(box.y, r.y),
                                             std::max(box.XMax(), r.XMax()), std::max(box.YMax(), r.YMax()))
                      : r;
            any = true;
            // Comparing with the rows already collected tests each pair once and keeps a row from
            // being compared with itself.
            for (const engine::Rect& earlier : rows) rowsOverlap = rowsOverlap || earlier.Overlaps(r);
            rows.push_back(r);
        }
        // A panel without shown rows, or wholly off the screen, cannot cover another one the
        // player sees.
        if (!any || !OnScreen(box)) continue;
        // The panel's area by its own name and its parent's: "Block (2)/Area".
        const engine::Transform* area = ui->GetTransform()->Parent();
        std::string name = area != nullptr ? area->GetGameObject()->Name() : ui->GetGameObject()->Name();
        if (area != nullptr && area->Parent() != nullptr)
            name = area->Parent()->GetGameObject()->Name() + "/" + name;
        panels.push_back({name, box, rowsOverlap});
    }
    return panels;
}

struct LevelCase {
    const char* scene;
    // Whether it opens on the whole place; level 1 starts on the leader.
    bool overview;
};

void PrintTo(const LevelCase& level, std::ostream* out) { *out << level.scene; }

class PanelsOnScreenTest : public ::testing::TestWithParam<LevelCase> {};

// Sampled in the opening overview (the camera shows the whole place) and in play.
TEST_P(PanelsOnScreenTest, NoRequirementPanelCoversAnotherInTheOverviewOrInPlay) {
    // The run lasts as long as the latest sample time below, which is the one taken in play.
    Application game(Options(GetParam().scene, 7.0));
    std::map<float, std::vector<Panel>> samples;
    game.onFrame = [&](engine::Runtime& runtime) {
        const float now = engine::Time::GameTime();
        // Each sample comes from the first frame at or past its time and is filed under the
        // nominal time, so the lookup by 1.0f further down finds the same key.
        for (float at : {1.0f, 1.5f, 7.0f}) {
            if (now >= at && samples.count(at) == 0) samples[at] = Panels(runtime);
        }
    };
    ASSERT_EQ(game.Run(), 0);
    if (GetParam().overview) {
        // Guards against an empty pass: with fewer than two panels there is no pair to compare. A
        // sample that is missing altogether reads as an empty list here and fails too.
        ASSERT_GE(samples[1.0f].size(), 2u) << "the overview shows the requirement panels";
    }
    for (const auto& [at, panels] : samples) {
        for (std::size_t i = 0; i < panels.size(); ++i) {
            EXPECT_FALSE(panels[i].rowsOverlap)
                << "at " << at << " s the rows of " << panels[i].name << " overlap";
            // Starting at i + 1 reports an overlapping pair once and skips a panel against itself.
            for (std::size_t j = i + 1; j < panels.size(); ++j) {
                EXPECT_FALSE(panels[i].rect.Overlaps(panels[j].rect))
                    << "at " << at << " s the panels of " << panels[i].name << " " << Describe(panels[i].rect)
                    << " and " << panels[j].name << " " << Describe(panels[j].rect) << " overlap";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, PanelsOnScreenTest,
                         ::testing::Values(LevelCase{"Level1", false}, LevelCase{"Level2", true},
                                           LevelCase{"Level3", true}, LevelCase{"Level4", true},
                                           LevelCase{"Level5", true}, LevelCase{"Level6", true}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             // GoogleTest allows letters, digits and underscores in these names
                             // and wants them unique; the scene names meet both, so a case can be
                             // picked out as "Level1".
                             return std::string(info.param.scene);
                         });

}  // namespace
