#pragma once

#include "engine/math/MathTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace autoplay {

// One value an area still asks for, and how much of it the player holds now.
struct Need {
    // The value's name ("Crumbs", "Followers").
    std::string resource;
    float missing = 0.0f;
    float held = 0.0f;
};

// Something in the level the bot may walk to.
struct Place {
    // The object's name in the level ("Crumb (2)", "Nest").
    std::string name;
    // Where to stand, on the ground.
    engine::Vector3 position{0.0f};
    // How near the leader must come for it to count as reached, metres.
    float reach = 0.5f;
};

// A carryable waiting to be lifted, with the value carrying it credits.
struct CarryableView {
    Place place;
    std::string resource;
};

// A shreddable with pieces left, and the value its pieces credit.
struct ShreddableView {
    Place place;
    std::string resource;
    int pieces = 0;
};

// A fight still to win (a block, a boss) or a cat still hungry: the check area where it starts,
// what that area still asks for, and the health left (0 for a cat).
struct BlockView {
    Place area;
    std::vector<Need> missing;
    int health = 0;
};

// A consumption area still taking deliveries, and what its current level lacks.
struct AreaView {
    Place place;
    std::vector<Need> needs;
    // Ticks are running: the leader stands in it and it takes what is held.
    bool consuming = false;
};

// The level's goal: its gate, what the gate still asks for, and the colony entrance behind it.
struct GoalView {
    Place gate;
    Place entrance;
    std::vector<Need> missing;
    // Every requirement is met and the entrance is open.
    bool open = false;
};

// The level as a player sees it in one frame: where the leader and the things to do are, what the
// swarm holds, and which screens are up. Plain data, so that decisions can be tested without a
// running game.
struct LevelView {
    std::string scene;
    // No leader: the level is loading or ended.
    bool hasLeader = false;
    engine::Vector3 leader{0.0f};
    int ants = 0;
    // The swarm is gathering round something or lifting it; the leader waits.
    bool lifting = false;
    // What the swarm carries ("Crumb"); empty when nothing.
    std::string carrying;
    // The leader has walked into the colony: the level is ending.
    bool levelEnding = false;

    std::vector<Place> lyingAnts;
    std::vector<CarryableView> carryables;
    std::vector<ShreddableView> shreddables;
    std::vector<BlockView> blocks;
    std::vector<BlockView> cats;
    // Check areas that open something once they pass (a twig pushed aside when the swarm is big
    // enough), not passed yet; their health is 0.
    std::vector<BlockView> switches;
    std::vector<AreaView> areas;
    std::optional<GoalView> goal;

    // The level-completed panel is showing.
    bool completedShown = false;
    // The centre of its Next button, screen pixels, while it can be pressed.
    std::optional<engine::Vector2> nextButton;
    // The level-failed panel (the leader was lost) and its Retry button, the same way.
    bool failedShown = false;
    std::optional<engine::Vector2> retryButton;

    // Changes whenever anything a player works towards changes: ants, what lies, is carried or
    // asked for, which screen is up. Where the leader stands is not part of it.
    std::uint64_t Signature() const;
};

}  // namespace autoplay
