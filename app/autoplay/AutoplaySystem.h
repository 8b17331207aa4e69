#pragma once

#include "app/autoplay/AutoplaySettings.h"
#include "app/autoplay/Intent.h"
#include "app/autoplay/LevelView.h"
#include "app/autoplay/NavMesh.h"
#include "app/autoplay/ProgressWatch.h"
#include "app/autoplay/StickDriver.h"
#include "engine/core/RuntimeSystem.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Runtime;
class ScriptedInput;
}  // namespace engine

namespace autoplay {

// The bot that plays the game through the player's input path. At the end of every frame it reads
// the level as a player sees it, decides what to do next (Planner), finds the way there on a
// navigation mesh of the level's static colliders (rebuilt when the level or its obstacles change)
// and queues the next frame's thumb on the scripted input: presses and drags of the joystick, taps
// of the level-completed panel's Next button. It never moves an object or calls a game operation.
//
// What it is doing goes to the log whenever it changes. It finishes the run once the levels it was
// asked for are completed (status 0), or when it has made no progress for the set time (status 1,
// with a message naming what it was trying to do).
class AutoplaySystem : public engine::RuntimeSystem {
public:
    AutoplaySystem(engine::Runtime& runtime, engine::ScriptedInput& input, AutoplaySettings settings);

    // Adds a bot playing through `input` (the runtime's input source) to the runtime.
    static AutoplaySystem& Install(engine::Runtime& runtime, engine::ScriptedInput& input,
                                   AutoplaySettings settings);

    void EndFrame() override;

    // The run should end now, with ExitCode().
    bool Finished() const { return exitCode_.has_value(); }
    int ExitCode() const { return exitCode_.value_or(0); }
    int LevelsCompleted() const { return levelsCompleted_; }
    const std::string& Doing() const { return intent_.doing; }
    // The run ended before the bot was done: says so when it was asked for a number of levels.
    // Returns the exit code the run should end with.
    int RunEnded();

private:
    void FollowLevel(const LevelView& view, double now);
    void RebuildNavMeshIfChanged();
    float WalkingDistance(const engine::Vector3& from, const engine::Vector3& to) const;
    // Metres left to walk (negative when not walking).
    float Act(const LevelView& view, std::uint64_t frame);
    float Walk(const LevelView& view, std::uint64_t frame);
    void Finish(int code, const std::string& message);

    engine::Runtime& runtime_;
    AutoplaySettings settings_;
    StickDriver stick_;
    NavMesh navMesh_;
    std::uint64_t geometrySignature_ = 0;
    bool geometryRead_ = false;
    ProgressWatch progress_;
    Intent intent_;
    std::string scene_;
    double levelStarted_ = 0.0;
    bool completedShown_ = false;
    int levelsCompleted_ = 0;
    // A tap of Next waits this long before another, while the panel hides.
    double nextTapAllowed_ = 0.0;
    std::optional<int> exitCode_;
};

}  // namespace autoplay
