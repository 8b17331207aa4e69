/*
 * Folds what a player works towards into one 64-bit number, so that two frames can be compared
 * cheaply. Signature feeds the fields to a Hash in a fixed order, and each list in the order the
 * view holds it, so the order of the items counts too. Positions are left out.
 */
#include "app/autoplay/LevelView.h"

#include <string_view>

namespace autoplay {

namespace {

// FNV-1a over the parts of the view.
class Hash {
public:
    Hash& Add(std::string_view text) {
        for (const char c : text) Byte(static_cast<unsigned char>(c));
        // The closing zero marks where a text ends: without it "ab" then "c" would hash like "a"
        // then "bc".
        Byte(0);
        return *this;
    }
    Hash& Add(std::int64_t number) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned char>(number >> (8 * i)));
        return *this;
    }
    Hash& Add(float number) {
        // Amounts are counted in units; a thousandth is below anything a level asks for.
        return Add(static_cast<std::int64_t>(number * 1000.0f));
    }
    std::uint64_t Value() const { return value_; }

private:
    void Byte(unsigned char byte) { value_ = (value_ ^ byte) * 1099511628211ull; }
    std::uint64_t value_ = 1469598103934665603ull;
};

void AddNeeds(Hash& hash, const std::vector<Need>& needs) {
    for (const Need& need : needs) hash.Add(need.resource).Add(need.missing).Add(need.held);
}

}  // namespace

std::uint64_t LevelView::Signature() const {
    Hash hash;
    // Flags and counts are widened by hand because a bare bool or int converts equally well to the
    // std::int64_t and float overloads, which would make the call ambiguous.
    hash.Add(scene)
        .Add(std::int64_t{hasLeader})
        .Add(std::int64_t{ants})
        .Add(std::int64_t{lifting})
        .Add(carrying);
    // Only whether the button is there counts, not its pixel.
    hash.Add(std::int64_t{levelEnding})
        .Add(std::int64_t{completedShown})
        .Add(std::int64_t{nextButton.has_value()});
    hash.Add(std::int64_t{failedShown}).Add(std::int64_t{retryButton.has_value()});
    for (const Place& ant : lyingAnts) hash.Add(ant.name);
    for (const CarryableView& carryable : carryables) hash.Add(carryable.place.name);
    for (const ShreddableView& shreddable : shreddables)
        hash.Add(shreddable.place.name).Add(std::int64_t{shreddable.pieces});
    for (const std::vector<BlockView>* list : {&blocks, &cats, &switches}) {
        for (const BlockView& block : *list) {
            hash.Add(block.area.name).Add(std::int64_t{block.health});
            AddNeeds(hash, block.missing);
        }
    }
    for (const AreaView& area : areas) {
        hash.Add(area.place.name);
        AddNeeds(hash, area.needs);
    }
    if (goal) {
        hash.Add(std::int64_t{goal->open});
        AddNeeds(hash, goal->missing);
    }
    return hash.Value();
}

}  // namespace autoplay
