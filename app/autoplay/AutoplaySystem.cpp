/*
 * Makes one decision per frame and turns it into thumb input for the next. Each frame's end takes
 * a fresh view of the level, updates the level bookkeeping, refreshes the mesh, picks an intent,
 * acts on it and feeds the distance left into the stuck check. The order matters: the mesh must be
 * current before the planner asks for distances, and the intent must be stored before acting,
 * since the acting methods read it from the member. Once an exit code is set, this work stops.
 */
#include "app/autoplay/AutoplaySystem.h"

#include "app/autoplay/LevelGeometry.h"
#include "app/autoplay/LevelReader.h"
#include "app/autoplay/Planner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/characters/Joystick.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace autoplay {

namespace {

// How far off the mesh a point may be and still be walked to (a lying ant by a wall).
constexpr float kPathTolerance = 1.0f;
// Corners nearer than this count as passed.
constexpr float kCornerPassed = 0.15f;
// Within this of the destination the thumb eases off, so the leader does not overshoot.
constexpr float kSlowDown = 1.0f;
constexpr float kSlowest = 0.4f;
// A thumb's push when the joystick does not say how far its stick goes, pixels.
constexpr float kDefaultReach = 60.0f;
constexpr double kNextTapPause = 1.0;
constexpr std::uint64_t kRetakeFrames = 3;

// Distance on the ground plane. Height is ignored, so a target above or below the leader counts as
// reached once x and z are close enough.
float Flat(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

}  // namespace

AutoplaySystem::AutoplaySystem(engine::Runtime& runtime, engine::ScriptedInput& input,
                               AutoplaySettings settings)
    : runtime_(runtime), settings_(settings), stick_(input), progress_(settings.stuckSeconds) {}

AutoplaySystem& AutoplaySystem::Install(engine::Runtime& runtime, engine::ScriptedInput& input,
                                        AutoplaySettings settings) {
    return *runtime.AddSystem(std::make_unique<AutoplaySystem>(runtime, input, settings));
}

void AutoplaySystem::EndFrame() {
    if (Finished()) return;
    const double now = engine::Time::GameTimeExact();
    const std::uint64_t nextFrame = engine::Time::FrameCount() + 1;
    const LevelView view = LevelReader::Read(runtime_);
    FollowLevel(view, now);
    // FollowLevel may just have finished the run and lifted the thumb; going on would queue new
    // input after that.
    if (Finished()) return;
    if (view.hasLeader) RebuildNavMeshIfChanged();

    const Intent intent = Planner::Decide(
        view, [this, &view](const engine::Vector3& to) { return WalkingDistance(view.leader, to); });
    if (intent.doing != intent_.doing) engine::Log::Info("autoplay: " + intent.doing);
    intent_ = intent;
    const float remaining = Act(view, nextFrame);

    progress_.Observe(view.Signature(), intent_.doing, remaining, now);
    if (progress_.Stuck(now)) {
        Finish(1, "autoplay: stuck in " + view.scene + " for " + Seconds(progress_.SinceProgress(now)) +
                      " s of game time while " + intent_.doing);
    }
}

void AutoplaySystem::FollowLevel(const LevelView& view, double now) {
    // A new scene clears geometryRead_, which forces a mesh build even if the signature happens to
    // match the old one.
    if (view.scene != scene_) {
        scene_ = view.scene;
        levelStarted_ = now;
        geometryRead_ = false;
        engine::Log::Info("autoplay: playing " + scene_);
    }
    // Counts the change from hidden to shown, so a panel that stays up for many frames adds one
    // level rather than one per frame.
    if (view.completedShown && !completedShown_) {
        ++levelsCompleted_;
        engine::Log::Info("autoplay: " + scene_ + " completed in " + Seconds(now - levelStarted_) +
                          " s of game time (" + std::to_string(levelsCompleted_) +
                          (levelsCompleted_ == 1 ? " level" : " levels") + " this run)");
        if (settings_.levels && levelsCompleted_ >= *settings_.levels) {
            Finish(0, "autoplay: " + std::to_string(levelsCompleted_) + " of " +
                          std::to_string(*settings_.levels) + " levels completed");
        }
    }
    completedShown_ = view.completedShown;
}

void AutoplaySystem::RebuildNavMeshIfChanged() {
    const std::uint64_t signature = LevelGeometry::Signature(runtime_);
    if (geometryRead_ && signature == geometrySignature_) return;
    // Recorded before the build, so a failed build is logged once and not repeated every frame;
    // the next attempt waits for a new signature or scene.
    geometryRead_ = true;
    geometrySignature_ = signature;
    std::string error;
    if (!navMesh_.Build(LevelGeometry::Collect(runtime_), NavMesh::Settings{}, error)) {
        engine::Log::Error("autoplay: no navigation mesh for " + scene_ + ": " + error +
                           "; walking straight at things.");
    }
}

float AutoplaySystem::WalkingDistance(const engine::Vector3& from, const engine::Vector3& to) const {
    if (!navMesh_.Ready()) return Flat(from, to);
    const NavMesh::Path path = navMesh_.FindPath(from, to, kPathTolerance);
    // A path that stops short counts as infinitely far, which lets the planner tell an unreachable
    // target from a distant one.
    return path.complete ? path.Length(from) : std::numeric_limits<float>::infinity();
}

float AutoplaySystem::Act(const LevelView& view, std::uint64_t frame) {
    const double now = engine::Time::GameTimeExact();
    switch (intent_.action) {
        case Intent::Action::Tap:
            // The pause starts only when the driver reports the tap as taken; otherwise the next
            // frame tries again.
            if (now >= nextTapAllowed_ && stick_.Tap(frame, intent_.tapAt))
                nextTapAllowed_ = now + kNextTapPause;
            return -1.0f;
        case Intent::Action::Walk:
            return Walk(view, frame);
        case Intent::Action::Stand:
        case Intent::Action::Wait:
            stick_.LetGo(frame);
            return -1.0f;
    }
    return -1.0f;
}

float AutoplaySystem::Walk(const LevelView& view, std::uint64_t frame) {
    const float distance = Flat(view.leader, intent_.destination);
    if (distance <= intent_.reach) {
        stick_.LetGo(frame);
        return 0.0f;
    }
    engine::Vector3 towards = intent_.destination;
    float remaining = distance;
    if (navMesh_.Ready()) {
        const NavMesh::Path path = navMesh_.FindPath(view.leader, intent_.destination, kPathTolerance);
        // Steers at the first corner not yet passed. With corners 0.1 and 2 away, the first is
        // skipped and the second becomes the target. If all are that near, the last one stays the
        // target, and an empty path keeps the straight line to the destination.
        for (const engine::Vector3& corner : path.corners) {
            towards = corner;
            if (Flat(view.leader, corner) > kCornerPassed) break;
        }
        if (!path.corners.empty()) remaining = path.Length(view.leader);
    }
    engine::Vector2 direction(towards.x - view.leader.x, towards.z - view.leader.z);
    const float length = glm::length(direction);
    // Standing on the target point leaves no direction to normalise, and dividing by this length
    // would blow up.
    if (length < 1e-4f) {
        stick_.LetGo(frame);
        return remaining;
    }
    // The joystick moves the leader along the world's x and z as the stick goes right and up.
    direction /= length;
    // With 3 left the push is full, with 0.6 left it is 0.6, and with 0.1 left it is raised to
    // 0.4, so the leader does not stall just short of its goal.
    const float push = std::clamp(remaining / kSlowDown, kSlowest, 1.0f);
    const auto* joystick = runtime_.FindFirst<ZUtilities::Joystick>();
    // A press the joystick did not take (it landed on a loading screen, or before the level gave
    // control): lift the thumb and press again, as a player would when nothing shows under it.
    if (joystick != nullptr && !joystick->BeingController() && stick_.SteeringSince(frame, kRetakeFrames)) {
        stick_.LetGo(frame);
        return remaining;
    }
    const float reach = joystick != nullptr && joystick->StickMaxDistance() > 0.0f
                            ? joystick->StickMaxDistance()
                            : kDefaultReach;
    stick_.Steer(frame, direction * push, reach);
    return remaining;
}

void AutoplaySystem::Finish(int code, const std::string& message) {
    // The first result stands: a later call changes neither the code nor the log.
    if (Finished()) return;
    exitCode_ = code;
    if (code == 0) {
        engine::Log::Info(message);
    } else {
        engine::Log::Error(message);
    }
    stick_.LetGo(engine::Time::FrameCount() + 1);
}

int AutoplaySystem::RunEnded() {
    if (Finished()) return ExitCode();
    // With no level count asked for, or with the count met, an early end is a success. Otherwise
    // the shortfall goes through Finish, so ExitCode() agrees with the value returned here.
    if (!settings_.levels || levelsCompleted_ >= *settings_.levels) return 0;
    Finish(1, "autoplay: the run ended after " + std::to_string(levelsCompleted_) + " of " +
                  std::to_string(*settings_.levels) + " levels, while " + intent_.doing);
    return 1;
}

}  // namespace autoplay
