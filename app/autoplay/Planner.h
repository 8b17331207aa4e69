#pragma once

#include "app/autoplay/Intent.h"
#include "app/autoplay/LevelView.h"

#include <functional>
#include <string>

namespace autoplay {

// Chooses what to do next from what the level shows, the way a player works through it: press
// Next when the level is done (Retry when it is lost); wait while the swarm lifts something; walk
// into the colony once the goal is met; tear pieces off a shreddable while an area needs more of
// its resource than is held; take what the swarm holds to an area that needs it; pick up lying
// ants; open what a check area guards once its check would pass; lift the carryables something
// asks for; feed the cat what the swarm carries; fight a block
// or a boss when nothing else is left and its area's check would pass. Among things of one kind
// the nearest by the walking distance goes first; one that cannot be reached is left for later.
class Planner {
public:
    // Metres of walking from the leader to a point; infinity when it cannot be reached.
    using Distance = std::function<float(const engine::Vector3&)>;

    static Intent Decide(const LevelView& view, const Distance& distance);

    // How a level object is spoken of: "Crumb (2)" is "crumb", "LyingAnt" is "lying ant".
    static std::string Noun(const std::string& name);

private:
    static bool Deliver(const LevelView& view, const Distance& distance, Intent& intent);
    static bool PickUpAnt(const LevelView& view, const Distance& distance, Intent& intent);
    static bool Lift(const LevelView& view, const Distance& distance, Intent& intent);
    static bool Shred(const LevelView& view, const Distance& distance, Intent& intent);
    static bool Break(const LevelView& view, const Distance& distance, Intent& intent);
    static bool Open(const LevelView& view, const Distance& distance, Intent& intent);
    static bool Feed(const LevelView& view, const Distance& distance, Intent& intent);
    // Walks into the nearest of `places` whose check would pass, or stands in it.
    static bool StandIn(const LevelView& view, const std::vector<BlockView>& places, const Distance& distance,
                        const std::string& standing, Intent& intent);
    static Intent Idle(const LevelView& view);
};

}  // namespace autoplay
