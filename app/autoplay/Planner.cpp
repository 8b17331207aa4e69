/*
 * Maps one LevelView to one Intent and keeps nothing between calls; progress comes from calling
 * Decide again with a fresh view. Decide first settles the end panels, loading and waiting, then
 * an open goal, and then asks one helper per kind of work in a fixed order until one accepts. A
 * helper narrows its list to what is worth doing now and takes the nearest reachable entry. It
 * answers Walk while the leader is out of reach and, for work done on the spot, Stand once inside.
 */
#include "app/autoplay/Planner.h"

#include <glm/geometric.hpp>

#include <cctype>
#include <cmath>
#include <limits>
#include <sstream>

namespace autoplay {

namespace {

Intent Walk(const Place& place, std::string doing) {
    Intent intent;
    intent.action = Intent::Action::Walk;
    intent.destination = place.position;
    intent.reach = place.reach;
    intent.doing = std::move(doing);
    return intent;
}

Intent Simple(Intent::Action action, std::string doing) {
    Intent intent;
    intent.action = action;
    intent.doing = std::move(doing);
    return intent;
}

// Measured over x and z only, so a leader standing somewhat above or below a place can still count
// as inside it.
float Flat(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

bool Inside(const LevelView& view, const Place& place) {
    return Flat(view.leader, place.position) <= place.reach;
}

// The nearest reachable of `places` (by `at`), or none.
template <typename T, typename At>
const T* Nearest(const std::vector<T>& places, const Planner::Distance& distance, At at) {
    // Unreachable places are at infinity, and the strict comparison never lets infinity win, so a
    // list of nothing else gives null. On a tie the earlier entry stays. The result points into
    // places, so the caller must keep that vector alive while using it.
    const T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const T& candidate : places) {
        const float d = distance(at(candidate).position);
        if (d < bestDistance) {
            bestDistance = d;
            best = &candidate;
        }
    }
    return best;
}

// Counts the goal as well as the areas and, unlike Short, ignores what is already held.
bool Needed(const LevelView& view, const std::string& resource) {
    for (const AreaView& area : view.areas) {
        for (const Need& need : area.needs) {
            if (need.resource == resource && need.missing > 0.0f) return true;
        }
    }
    if (view.goal) {
        for (const Need& need : view.goal->missing) {
            if (need.resource == resource && need.missing > 0.0f) return true;
        }
    }
    return false;
}

// Some area asks for more of `resource` than the swarm holds.
bool Short(const LevelView& view, const std::string& resource) {
    // Missing 5 with 2 held is short; missing 5 with 5 held is not, and that is what ends the
    // shredding.
    for (const AreaView& area : view.areas) {
        for (const Need& need : area.needs) {
            if (need.resource == resource && need.missing > need.held) return true;
        }
    }
    return false;
}

// The area takes something the swarm holds now.
bool TakesWhatIsHeld(const AreaView& area) {
    for (const Need& need : area.needs) {
        if (need.missing > 0.0f && need.held > 0.0f) return true;
    }
    return false;
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, which a plain char may hold, hence the cast
    // through unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Fractions round up so that the text does not understate a need: 2.3 prints as 3.
std::string Amount(float value) {
    std::ostringstream out;
    out << (std::round(value) == value ? value : std::ceil(value));
    return out.str();
}

}  // namespace

std::string Planner::Noun(const std::string& name) {
    std::string base = name;
    // "Crumb (2)": the copy number says nothing to a player.
    if (const auto open = base.rfind(" ("); open != std::string::npos && base.back() == ')')
        base.resize(open);
    std::string noun;
    for (std::size_t i = 0; i < base.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(base[i]);
        // A space goes only between a small letter and a capital, so a run of capitals stays
        // together: "HPBar" becomes "hpbar".
        if (std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(base[i - 1]))) noun += ' ';
        noun += static_cast<char>(std::tolower(c));
    }
    return noun;
}

Intent Planner::Decide(const LevelView& view, const Distance& distance) {
    // The panels come before the leader check because an ended level may have no leader and would
    // otherwise be reported as still loading.
    if (view.nextButton) {
        Intent intent = Simple(Intent::Action::Tap, "pressing Next");
        intent.tapAt = *view.nextButton;
        return intent;
    }
    if (view.completedShown) return Simple(Intent::Action::Wait, "waiting for the Next button");
    if (view.retryButton) {
        Intent intent = Simple(Intent::Action::Tap, "pressing Retry");
        intent.tapAt = *view.retryButton;
        return intent;
    }
    if (view.failedShown) return Simple(Intent::Action::Wait, "waiting for the Retry button");
    if (!view.hasLeader) return Simple(Intent::Action::Wait, "waiting for the level to load");
    if (view.levelEnding) return Simple(Intent::Action::Wait, "watching the swarm walk into the colony");
    if (view.lifting) {
        const std::string what = view.carrying.empty() ? "its load" : "the " + Noun(view.carrying);
        return Simple(Intent::Action::Stand, "waiting for the swarm to lift " + what);
    }
    // An open goal whose entrance cannot be reached is passed over, so the work below still gets
    // its turn.
    if (view.goal && view.goal->open && std::isfinite(distance(view.goal->entrance.position))) {
        return Walk(view.goal->entrance, "walking into the colony");
    }
    Intent intent;
    // The first helper to return true has filled intent, and || keeps the later ones from running.
    // Shred stands before Deliver so that the swarm gathers enough before it leaves: with 5
    // missing and 2 held it goes on shredding, and at 5 held Shred declines and Deliver takes
    // over. If no shreddable can be reached, the 2 are delivered as they are.
    if (Shred(view, distance, intent) || Deliver(view, distance, intent) || Feed(view, distance, intent) ||
        Open(view, distance, intent) || PickUpAnt(view, distance, intent) || Lift(view, distance, intent) ||
        Break(view, distance, intent)) {
        return intent;
    }
    return Idle(view);
}

bool Planner::Deliver(const LevelView& view, const Distance& distance, Intent& intent) {
    std::vector<AreaView> wanting;
    for (const AreaView& area : view.areas) {
        if (TakesWhatIsHeld(area)) wanting.push_back(area);
    }
    const AreaView* area =
        Nearest(wanting, distance, [](const AreaView& a) -> const Place& { return a.place; });
    if (area == nullptr) return false;
    // Only the wording depends on this: the last held need in the list names the delivery, unless
    // the swarm carries something, whose name then wins.
    std::string what;
    for (const Need& need : area->needs) {
        if (need.missing > 0.0f && need.held > 0.0f) what = Lower(need.resource);
    }
    if (!view.carrying.empty()) what = Noun(view.carrying);
    const std::string to = "the " + Noun(area->place.name);
    if (Inside(view, area->place)) {
        intent = Simple(Intent::Action::Stand, "delivering the " + what + " to " + to);
    } else {
        intent = Walk(area->place, "taking the " + what + " to " + to);
    }
    return true;
}

bool Planner::PickUpAnt(const LevelView& view, const Distance& distance, Intent& intent) {
    const Place* ant = Nearest(view.lyingAnts, distance, [](const Place& p) -> const Place& { return p; });
    if (ant == nullptr) return false;
    intent = Walk(*ant, "picking up the " + Noun(ant->name));
    return true;
}

bool Planner::Lift(const LevelView& view, const Distance& distance, Intent& intent) {
    // Only one thing rides on the swarm at a time, and lifting needs ants.
    if (!view.carrying.empty() || view.ants == 0) return false;
    std::vector<CarryableView> wanted;
    for (const CarryableView& carryable : view.carryables) {
        if (Needed(view, carryable.resource)) wanted.push_back(carryable);
    }
    // Falls back to the full list only when nothing in it is asked for. If wanted carryables exist
    // but none can be reached, Lift declines instead of fetching something else.
    const std::vector<CarryableView>& from = wanted.empty() ? view.carryables : wanted;
    const CarryableView* carryable =
        Nearest(from, distance, [](const CarryableView& c) -> const Place& { return c.place; });
    if (carryable == nullptr) return false;
    intent = Walk(carryable->place, "walking to the " + Noun(carryable->place.name));
    return true;
}

bool Planner::Shred(const LevelView& view, const Distance& distance, Intent& intent) {
    // Declines while something is carried, which leaves the load to Deliver or Feed.
    if (!view.carrying.empty()) return false;
    std::vector<ShreddableView> wanted;
    for (const ShreddableView& shreddable : view.shreddables) {
        if (shreddable.pieces > 0 && Short(view, shreddable.resource)) wanted.push_back(shreddable);
    }
    const ShreddableView* shreddable =
        Nearest(wanted, distance, [](const ShreddableView& s) -> const Place& { return s.place; });
    if (shreddable == nullptr) return false;
    const std::string what = "the " + Noun(shreddable->place.name);
    if (Inside(view, shreddable->place)) {
        intent = Simple(Intent::Action::Stand, "shredding " + what);
    } else {
        intent = Walk(shreddable->place, "walking to " + what);
    }
    return true;
}

bool Planner::StandIn(const LevelView& view, const std::vector<BlockView>& places, const Distance& distance,
                      const std::string& standing, Intent& intent) {
    // An empty missing list means the area's check would pass. Places that still ask for something
    // are left out, however near they are.
    std::vector<BlockView> ready;
    for (const BlockView& place : places) {
        if (place.missing.empty()) ready.push_back(place);
    }
    const BlockView* place =
        Nearest(ready, distance, [](const BlockView& b) -> const Place& { return b.area; });
    if (place == nullptr) return false;
    const std::string what = "the " + Noun(place->area.name);
    if (Inside(view, place->area)) {
        intent = Simple(Intent::Action::Stand, standing + " " + what);
    } else {
        intent = Walk(place->area, "walking to " + what);
    }
    return true;
}

bool Planner::Break(const LevelView& view, const Distance& distance, Intent& intent) {
    return StandIn(view, view.blocks, distance, "fighting", intent);
}

bool Planner::Open(const LevelView& view, const Distance& distance, Intent& intent) {
    return StandIn(view, view.switches, distance, "opening", intent);
}

bool Planner::Feed(const LevelView& view, const Distance& distance, Intent& intent) {
    // Deliver is asked earlier, so a load that a reachable area takes goes there before a cat gets
    // it.
    if (view.carrying.empty()) return false;
    return StandIn(view, view.cats, distance, "feeding", intent);
}

Intent Planner::Idle(const LevelView& view) {
    // Reached once the helpers have all declined. Needs are joined in list order, so 3 Crumbs and
    // 1.5 Followers read as "3 Crumbs and 2 Followers".
    if (view.goal && !view.goal->missing.empty()) {
        std::string missing;
        for (const Need& need : view.goal->missing) {
            if (!missing.empty()) missing += " and ";
            missing += Amount(need.missing) + " " + need.resource;
        }
        return Simple(Intent::Action::Wait, "waiting with nothing left to do; the " +
                                                Noun(view.goal->gate.name) + " still needs " + missing);
    }
    return Simple(Intent::Action::Wait, "waiting with nothing left to do");
}

}  // namespace autoplay
