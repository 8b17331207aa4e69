#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

#include <string>

namespace ZUtilities {
class Joystick;
class ScreenFader;
}  // namespace ZUtilities

namespace KelvoKit {
class GameManager;
}

class EntourageManager;
class PlayerMotor;

// The controller of one level scene. It relays the colony entrance's goal, turns the leader's
// entry into the colony into a completed level after a delay, and gives scene content one-line
// operations for control, cinematic bars, the screen fader and the music.
//
// It also keeps the leader's place: while the leader can be steered its position and the swarm's
// formation centre are remembered every frame and written under the level's keys when the level
// is left part-way (scene unload, application quit) and at checkpoints (the goal met, or any hook
// scene content binds to SavePositions). The next start of the same level number puts both back.
// A completed level clears them, so nothing inside the colony is ever restored; a failed level
// writes nothing more, so a retry starts from the last checkpoint rather than where it failed.
class LevelManager : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // Stored-settings keys of the saved positions of level `levelNumber`: a marker int, with the
    // coordinates under the same key + "_X", "_Y", "_Z".
    static std::string PlayerPositionKey(int levelNumber);
    static std::string EntouragePositionKey(int levelNumber);

    // --- settings ---

    // Seconds between the leader's colony entry and the completed level.
    float levelCompletionDelay = 3.5f;

    // --- hooks ---

    // The colony entrance reached its goal.
    engine::Event<> OnGoalAchieved;
    // The leader entered the colony (raised at once).
    engine::Event<> OnLevelCompleted;
    // levelCompletionDelay after the entry, just before the game manager hears of the completion.
    engine::Event<> OnLevelCompletDelay;
    // Raised by DisablePlayerInput.
    engine::Event<> OnPlayerLostControl;
    // Raised by EnablePlayerInput.
    engine::Event<> OnPlayerGainedsControl;

    // --- operations ---

    // Relays the colony entrance's goal as OnGoalAchieved; a checkpoint.
    void GoalAchieved();
    // The leader entered the colony: raises OnLevelCompleted now and completes the level after
    // levelCompletionDelay. A level completes once; later calls are ignored.
    void CompleteLevel();
    void EnablePlayerInput();
    // Releases a held joystick with a zero input, so the leader stops, and ignores touches.
    void DisablePlayerInput();
    void BeginCinematic(bool immediate);
    void EndCinematic(bool immediate);
    void ShowScreenFader(float duration);
    void HideScreenFader(float duration);
    // Used by the fader's next fade step.
    void SetScreenFaderColor(const engine::Color& color);
    void SetScreenFaderColorToBlack();
    void SetScreenFaderColorToWhite();
    void StopMusic(float duration);
    void PlayDefaultMusic(float duration);
    // A checkpoint: writes the leader's and the swarm's positions now. Nothing is written once the
    // level is completed or failed, or while the leader cannot be steered.
    void SavePositions();

    // Writes `v` under key + "_X", "_Y", "_Z" (floats), then int 1 at `key`. The marker goes last
    // so that a write cut short never leaves a marker without its coordinates.
    static void SaveVector3(const std::string& key, const engine::Vector3& v);
    // Reads key + "_X", "_Y", "_Z"; a missing coordinate reads as 0.
    static engine::Vector3 LoadVector3(const std::string& key);

    // The level number the positions are kept under, taken when the level starts.
    int LevelNumber() const { return levelNumber; }
    bool IsLevelCompleted() const { return levelCompleted; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void FindPartners();
    void RestorePositions();
    // The leader can be steered and its place is worth keeping: not before the level's number is
    // known and its saved positions are taken back.
    bool Tracking() const;
    void Remember();
    void WriteRemembered() const;
    void ForgetSavedPositions() const;
    void OnLevelFailed(int levelNumber);
    engine::Routine LevelCompletionRoutine(float delay);

    // --- partners, found at creation ---
    engine::Ref<PlayerMotor> player;
    engine::Ref<EntourageManager> entourageManager;
    engine::Ref<ZUtilities::Joystick> joystick;
    engine::Ref<ZUtilities::ScreenFader> screenFader;
    // Heard from for a failed level; it lives in another scene, so the listener is removed here.
    engine::Ref<KelvoKit::GameManager> gameManager;

    // --- state ---
    int levelNumber = 1;
    // Set once the level's number is taken and its saved positions restored. A goal met already
    // when the level loads is announced before that, and must not save the scene's positions
    // over the saved ones (or under another level's number).
    bool positionsRestored = false;
    bool levelCompleted = false;
    bool levelFailed = false;
    // Last positions seen while tracking; none before the first frame.
    bool hasRemembered = false;
    engine::Vector3 rememberedPlayer{0.0f};
    engine::Vector3 rememberedCenter{0.0f};
    engine::RoutineHandle completionEnum;
};
