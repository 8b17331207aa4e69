#include "app/autoplay/Planner.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace {

using autoplay::AreaView;
using autoplay::CarryableView;
using autoplay::GoalView;
using autoplay::Intent;
using autoplay::LevelView;
using autoplay::Need;
using autoplay::Place;
using autoplay::Planner;
using engine::Vector3;

constexpr float kUnreachable = std::numeric_limits<float>::infinity();

float Straight(const Vector3& leader, const Vector3& to) { return glm::distance(leader, to); }

// A level with the leader at the origin and three ants behind it.
LevelView Level() {
    LevelView view;
    view.scene = "Level1";
    view.hasLeader = true;
    view.ants = 3;
    GoalView goal;
    goal.gate = {"Gate", {0, 0, 13}, 1.0f};
    goal.entrance = {"Colony", {0, 0, 18}, 0.3f};
    goal.missing = {{"Followers", 2, 3}};
    view.goal = goal;
    return view;
}

Intent Decide(const LevelView& view) {
    return Planner::Decide(view, [&view](const Vector3& to) { return Straight(view.leader, to); });
}

TEST(PlannerTest, WhatComesFirst) {
    struct Case {
        const char* what;
        LevelView view;
        Intent::Action action;
        std::string doing;
        Vector3 destination;
    };
    LevelView panel = Level();
    panel.completedShown = true;
    panel.nextButton = engine::Vector2(270, 420);
    LevelView panelComing = Level();
    panelComing.completedShown = true;
    LevelView lifting = Level();
    lifting.lifting = true;
    lifting.carrying = "Crumb (2)";
    lifting.lyingAnts = {{"LyingAnt (1)", {0, 0, 2}, 0.6f}};
    LevelView open = Level();
    open.goal->open = true;
    open.goal->missing.clear();
    open.lyingAnts = {{"LyingAnt (1)", {0, 0, 2}, 0.6f}};
    // Holding a crumb the nest asks for beats an ant lying nearer.
    LevelView holding = Level();
    holding.carrying = "Crumb";
    holding.lyingAnts = {{"LyingAnt (1)", {0, 0, 2}, 0.6f}};
    holding.areas = {AreaView{{"Nest", {4, 0, 8}, 0.9f}, {{"Crumbs", 1, 1}}, false}};
    LevelView inNest = holding;
    inNest.leader = {4.2f, 0, 8.3f};
    // An area that lacks what the swarm does not hold is not worth a walk yet.
    LevelView notHeld = Level();
    notHeld.areas = {AreaView{{"Nest", {4, 0, 8}, 0.9f}, {{"Crumbs", 1, 0}}, false}};
    notHeld.carryables = {CarryableView{{"Crumb", {-3, 0, 5}, 0.5f}, "Crumbs"}};
    // The carryable something asks for goes before a nearer one nothing needs.
    LevelView needed = Level();
    needed.carryables = {CarryableView{{"Pebble", {1, 0, 1}, 0.5f}, "Pebbles"},
                         CarryableView{{"Seed", {0, 0, 9}, 0.5f}, "Seeds"}};
    needed.goal->missing.push_back({"Seeds", 1, 0});
    LevelView noAnts = Level();
    noAnts.ants = 0;
    noAnts.carryables = {CarryableView{{"Crumb", {0, 0, 5}, 0.5f}, "Crumbs"}};
    LevelView alreadyCarrying = noAnts;
    alreadyCarrying.ants = 4;
    alreadyCarrying.carrying = "Seed";
    // A twig the swarm is big enough to push aside goes before the ant lying beyond it; one it is
    // too small for is left.
    LevelView twig = Level();
    twig.lyingAnts = {{"LyingAnt (1)", {0, 0, 2}, 0.6f}};
    twig.switches = {{{"Twig", {2, 0, 3}, 0.5f}, {}, 0}};
    LevelView twigTooHeavy = twig;
    twigTooHeavy.switches[0].missing = {{"Followers", 5, 3}};
    LevelView atTheTwig = twig;
    atTheTwig.leader = {2, 0, 3};
    LevelView loading;
    LevelView failed = Level();
    failed.failedShown = true;
    failed.retryButton = engine::Vector2(270, 420);

    const Case cases[] = {
        {"the Next button", panel, Intent::Action::Tap, "pressing Next", {}},
        {"the panel still coming", panelComing, Intent::Action::Wait, "waiting for the Next button", {}},
        {"the Retry button", failed, Intent::Action::Tap, "pressing Retry", {}},
        {"no leader yet", loading, Intent::Action::Wait, "waiting for the level to load", {}},
        {"a lift under way", lifting, Intent::Action::Stand, "waiting for the swarm to lift the crumb", {}},
        {"the goal met", open, Intent::Action::Walk, "walking into the colony", {0, 0, 18}},
        {"holding what an area needs",
         holding,
         Intent::Action::Walk,
         "taking the crumb to the nest",
         {4, 0, 8}},
        {"standing in that area", inNest, Intent::Action::Stand, "delivering the crumb to the nest", {}},
        {"an area wanting what is not held",
         notHeld,
         Intent::Action::Walk,
         "walking to the crumb",
         {-3, 0, 5}},
        {"the carryable that is needed", needed, Intent::Action::Walk, "walking to the seed", {0, 0, 9}},
        {"a twig the swarm can push", twig, Intent::Action::Walk, "walking to the twig", {2, 0, 3}},
        {"a twig too heavy yet", twigTooHeavy, Intent::Action::Walk, "picking up the lying ant", {0, 0, 2}},
        {"at the twig", atTheTwig, Intent::Action::Stand, "opening the twig", {}},
        {"no ants to lift with",
         noAnts,
         Intent::Action::Wait,
         "waiting with nothing left to do; the gate still needs 2 Followers",
         {}},
        {"one load at a time",
         alreadyCarrying,
         Intent::Action::Wait,
         "waiting with nothing left to do; the gate still needs 2 Followers",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Intent intent = Decide(c.view);
        EXPECT_EQ(intent.action, c.action);
        EXPECT_EQ(intent.doing, c.doing);
        if (c.action == Intent::Action::Walk) {
            EXPECT_EQ(intent.destination, c.destination);
        }
        if (c.action == Intent::Action::Tap) {
            EXPECT_EQ(intent.tapAt, engine::Vector2(270, 420));
        }
    }
}

TEST(PlannerTest, TheNearestByWalkingGoesFirstAndWhatCannotBeReachedIsLeft) {
    LevelView view = Level();
    view.lyingAnts = {{"LyingAnt (1)", {0, 0, 2}, 0.6f},   // behind a wall: a long way round
                      {"LyingAnt (2)", {5, 0, 0}, 0.6f},   // farther in a line, but open
                      {"LyingAnt (3)", {1, 0, 0}, 0.6f}};  // penned in
    const auto walking = [](const Vector3& to) {
        if (to.x == 1.0f) return kUnreachable;
        if (to.z == 2.0f) return 14.0f;
        return 5.0f;
    };
    Intent intent = Planner::Decide(view, walking);
    EXPECT_EQ(intent.action, Intent::Action::Walk);
    EXPECT_EQ(intent.destination, Vector3(5, 0, 0));

    // With only the penned ant left the bot says it has nothing to do rather than walk at a wall.
    view.lyingAnts = {{"LyingAnt (3)", {1, 0, 0}, 0.6f}};
    intent = Planner::Decide(view, walking);
    EXPECT_EQ(intent.action, Intent::Action::Wait);

    // An open colony behind an obstacle that is still there waits for it to go.
    view.goal->open = true;
    intent = Planner::Decide(view, [](const Vector3&) { return kUnreachable; });
    EXPECT_NE(intent.doing, "walking into the colony");
}

TEST(PlannerTest, NounsAreHowAPlayerSaysThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"Crumb", "crumb"}, {"Crumb (2)", "crumb"},  {"LyingAnt (1)", "lying ant"},
        {"Nest", "nest"},   {"BigRock", "big rock"}, {"Gate (x", "gate (x"},
    };
    for (const auto& [name, noun] : cases) EXPECT_EQ(Planner::Noun(name), noun) << name;
}

}  // namespace
