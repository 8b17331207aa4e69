/*
 * Ties the partners of a level scene together and carries the leader's and the swarm's places from
 * one visit to the next. Awake finds the partners and subscribes to them; Start fixes the level
 * number and puts saved positions back, after which LateUpdate keeps the latest places in memory.
 * They reach the settings store at checkpoints and in OnDestroy, unless the level was completed or
 * failed. Completion is a routine that waits, erases the saved places and tells the game manager
 * last. The remaining operations forward to the joystick, cinematic bars, fader and music, and
 * cope with a partner that is absent.
 */
#include "app/LevelManager.h"

#include "app/CinematicManager.h"
#include "app/GameManager.h"
#include "app/ScreenFader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"
#include "game/LevelContext.h"
#include "game/characters/Joystick.h"
#include "game/characters/PlayerMotor.h"
#include "game/swarm/ColonyEnterance.h"
#include "game/swarm/EntourageManager.h"
#include "kit/utilities/audio/MusicPlayer.h"
#include "kit/utilities/routines/Yielders.h"

#include <cmath>

using engine::Vector3;

const engine::TypeInfo& LevelManager::typeInfo =
    engine::Reflect<LevelManager>("LevelManager")
        .Base<engine::Component>()
        .Field("levelCompletionDelay", &LevelManager::levelCompletionDelay)
        .Hook("OnGoalAchieved", &LevelManager::OnGoalAchieved)
        .Hook("OnLevelCompleted", &LevelManager::OnLevelCompleted)
        .Hook("OnLevelCompletDelay", &LevelManager::OnLevelCompletDelay)
        .Hook("OnPlayerLostControl", &LevelManager::OnPlayerLostControl)
        .Hook("OnPlayerGainedsControl", &LevelManager::OnPlayerGainedsControl)
        .Operation("GoalAchieved", &LevelManager::GoalAchieved)
        .Operation("CompleteLevel", &LevelManager::CompleteLevel)
        .Operation("EnablePlayerInput", &LevelManager::EnablePlayerInput)
        .Operation("DisablePlayerInput", &LevelManager::DisablePlayerInput)
        .Operation("BeginCinematic", &LevelManager::BeginCinematic)
        .Operation("EndCinematic", &LevelManager::EndCinematic)
        .Operation("ShowScreenFader", &LevelManager::ShowScreenFader)
        .Operation("HideScreenFader", &LevelManager::HideScreenFader)
        .Operation("SetScreenFaderColor", &LevelManager::SetScreenFaderColor)
        .Operation("SetScreenFaderColorToBlack", &LevelManager::SetScreenFaderColorToBlack)
        .Operation("SetScreenFaderColorToWhite", &LevelManager::SetScreenFaderColorToWhite)
        .Operation("StopMusic", &LevelManager::StopMusic)
        .Operation("PlayDefaultMusic", &LevelManager::PlayDefaultMusic)
        .Operation("SavePositions", &LevelManager::SavePositions);

namespace {

// Indexed like the vector's components. Saving, loading and forgetting share these suffixes, so
// changing one orphans coordinates already stored.
constexpr const char* kAxes[] = {"_X", "_Y", "_Z"};
// Metres from the start beyond which a saved place is not believed.
constexpr float kFarthestSavedPlace = 1000.0f;

// One NaN or infinite coordinate is enough to reject the whole vector.
bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void Missing(const char* what) { engine::Log::Error(std::string("LevelManager: there is no ") + what + "."); }

}  // namespace

// Level 3 gives "3_Player_Pos", with its coordinates at "3_Player_Pos_X", "3_Player_Pos_Y" and
// "3_Player_Pos_Z".
std::string LevelManager::PlayerPositionKey(int levelNumber) {
    return std::to_string(levelNumber) + "_Player_Pos";
}

std::string LevelManager::EntouragePositionKey(int levelNumber) {
    return std::to_string(levelNumber) + "_Entourage_Pos";
}

void LevelManager::SaveVector3(const std::string& key, const Vector3& v) {
    for (int i = 0; i < 3; ++i) engine::Settings::SetFloat(key + kAxes[i], v[i]);
    engine::Settings::SetInt(key, 1);
}

// The marker is not checked here. A caller must test HasKey(key) first, or a position that was
// never saved reads as the origin.
Vector3 LevelManager::LoadVector3(const std::string& key) {
    Vector3 v(0.0f);
    for (int i = 0; i < 3; ++i) v[i] = engine::Settings::GetFloat(key + kAxes[i], 0.0f);
    return v;
}

// ------------------------------------------------------------------------------------- lifecycle

void LevelManager::Awake() { FindPartners(); }

// Each missing partner is reported once here and leaves its Ref empty, so the other methods test
// the Ref before using it.
void LevelManager::FindPartners() {
    const engine::Runtime* runtime = GetGameObject()->GetRuntime();
    player = runtime->FindFirst<PlayerMotor>();
    joystick = runtime->FindFirst<ZUtilities::Joystick>();
    screenFader = runtime->FindFirst<ZUtilities::ScreenFader>();
    if (!joystick)
        Missing("Joystick in the level; taking control away and giving it back only raise the hooks");
    if (!screenFader) Missing("ScreenFader in the level; the fader operations do nothing");

    // Subscribed before the leader is checked, so the goal is relayed even in a level without a
    // leader.
    if (ColonyEnterance* entrance = runtime->FindFirst<ColonyEnterance>()) {
        entrance->OnGoalAchieved.AddListener(this, &LevelManager::GoalAchieved);
    } else {
        Missing("ColonyEnterance in the level; no goal is relayed");
    }

    if (!player) {
        Missing("PlayerMotor in the level; it cannot be completed and no position is kept");
        return;
    }
    player->OnEnterColony.AddListener(this, &LevelManager::CompleteLevel);
    // The swarm is taken from the leader's own object, not searched for in the scene, which is why
    // a missing leader ends the search above.
    entourageManager = player->GetComponent<EntourageManager>();
    if (!entourageManager) {
        engine::Log::Error("LevelManager: the leader '" + player->GetGameObject()->Name() +
                           "' has no EntourageManager; no position is kept.");
    }
}

void LevelManager::Start() {
    gameManager = KelvoKit::GameManager::Instance;
    // The number is taken now: by the time this scene unloads the manager may already have moved
    // on to the next level.
    levelNumber = gameManager ? gameManager->GetCurrentLevelNumber() : LevelContext::CurrentLevelNumber();
    if (gameManager) gameManager->OnLevelFailed.AddListener(this, &LevelManager::OnLevelFailed);
    RestorePositions();
    // Set even when nothing was stored or the stored places were refused: it means that restoring
    // is over and tracking may begin.
    positionsRestored = true;
}

// The leader's marker decides whether there is anything to restore. Both places are checked before
// either is applied, so a bad one leaves leader and swarm where the scene put them.
void LevelManager::RestorePositions() {
    if (!player || !entourageManager) return;
    const std::string playerKey = PlayerPositionKey(levelNumber);
    if (!engine::Settings::HasKey(playerKey)) return;
    const Vector3 position = LoadVector3(playerKey);
    // The fallback keeps the scene's offset between swarm and leader: with the leader at x = 0,
    // the centre at x = -2 and a saved leader at x = 10, the centre becomes -2 + 10 - 0 = 8.
    const std::string centerKey = EntouragePositionKey(levelNumber);
    // Without its own marker the centre was never written: the swarm keeps its place behind the
    // leader.
    const Vector3 center =
        engine::Settings::HasKey(centerKey)
            ? LoadVector3(centerKey)
            : entourageManager->GetFormation().Center + position - player->GetTransform()->Position();
    // This has to come before the distance test: a NaN distance compares false with the limit and
    // would pass it.
    if (!IsFinite(position) || !IsFinite(center)) {
        engine::Log::Error("LevelManager: the saved positions of level " + std::to_string(levelNumber) +
                           " are not numbers; the level starts from its scene positions.");
        return;
    }
    // No level is this large: such a place comes from a damaged store and could not be walked back
    // from.
    const Vector3 start = player->GetTransform()->Position();
    // Both places are measured from where the scene put the leader, so this must run before
    // SetPosition. From a start at x = 5, a saved x = 900 is 895 m away and accepted, while x =
    // 1200 is 1195 m away and refused.
    if (engine::Vectors::Distance(position, start) > kFarthestSavedPlace ||
        engine::Vectors::Distance(center, start) > kFarthestSavedPlace) {
        engine::Log::Error("LevelManager: the saved positions of level " + std::to_string(levelNumber) +
                           " are more than " + std::to_string(static_cast<int>(kFarthestSavedPlace)) +
                           " m from its start; the level starts from its scene positions.");
        return;
    }
    player->GetTransform()->SetPosition(position);
    entourageManager->ChangeFormationCenter(center);
    entourageManager->UpdateEntouragePositions(true);
}

// Only memory is touched each frame; the settings store is left to checkpoints and OnDestroy.
void LevelManager::LateUpdate() {
    if (Tracking()) Remember();
}

void LevelManager::OnDestroy() {
    if (KelvoKit::GameManager* manager = gameManager.Get())
        manager->OnLevelFailed.RemoveListener(this, &LevelManager::OnLevelFailed);
    // The scene is going (a load or the application's end): the leader may already be gone, so
    // what was last seen of it is written.
    if (!levelCompleted && !levelFailed && hasRemembered) WriteRemembered();
}

// ------------------------------------------------------------------------------------- positions

bool LevelManager::Tracking() const {
    // The flags come first, and the Refs are tested before IsControllable is called through one of
    // them. While control is taken away tracking pauses, and the last place seen under control
    // stays remembered.
    if (!positionsRestored || levelCompleted || levelFailed) return false;
    return player && entourageManager && player->IsControllable();
}

// Callers check Tracking() first, since both partners are used here without a test.
void LevelManager::Remember() {
    const Vector3 position = player->GetTransform()->Position();
    const Vector3 center = entourageManager->GetFormation().Center;
    // A leader thrown out of the world by physics is not worth coming back to.
    if (!IsFinite(position) || !IsFinite(center)) return;
    // The two places are replaced together, so a refused reading keeps the earlier pair whole.
    rememberedPlayer = position;
    rememberedCenter = center;
    hasRemembered = true;
}

void LevelManager::WriteRemembered() const {
    // The swarm first: the leader's marker is what a start looks for.
    SaveVector3(EntouragePositionKey(levelNumber), rememberedCenter);
    SaveVector3(PlayerPositionKey(levelNumber), rememberedPlayer);
}

void LevelManager::SavePositions() {
    if (!Tracking()) return;
    // Takes a fresh reading instead of relying on the last LateUpdate. If that reading is refused,
    // an earlier good pair is written; if there is none, nothing is.
    Remember();
    if (hasRemembered) WriteRemembered();
}

void LevelManager::ForgetSavedPositions() const {
    for (const std::string& key : {PlayerPositionKey(levelNumber), EntouragePositionKey(levelNumber)}) {
        // The marker goes before its coordinates, so an erasure cut short leaves no marker that
        // vouches for missing values.
        engine::Settings::DeleteKey(key);
        for (const char* axis : kAxes) engine::Settings::DeleteKey(key + axis);
    }
}

// The number is ignored: a failure announced by the manager while this scene lives counts as this
// level's. Stored checkpoints stay; the flag only stops further writes.
void LevelManager::OnLevelFailed(int /*levelNumber*/) { levelFailed = true; }

// ------------------------------------------------------------------------------------- the goal

void LevelManager::GoalAchieved() {
    // Listeners run before the checkpoint, so a position they change is saved as changed, and
    // control they take away can keep the save from happening.
    OnGoalAchieved.Invoke();
    SavePositions();
}

void LevelManager::CompleteLevel() {
    if (levelCompleted) return;
    // Set before the hook is raised, so a listener can neither complete the level again nor save a
    // place inside the colony. Leaving the scene during the delay writes nothing either.
    levelCompleted = true;
    completionEnum = StartRoutine(LevelCompletionRoutine(levelCompletionDelay));
    OnLevelCompleted.Invoke();
}

engine::Routine LevelManager::LevelCompletionRoutine(float delay) {
    co_await ZUtilities::Yielders::GetWaitForSeconds(delay);
    OnLevelCompletDelay.Invoke();
    // A completed level has nothing to come back to.
    ForgetSavedPositions();
    // Looked up anew after the wait instead of using the Ref from Start. The saved places are
    // already erased by now, so that happens with or without a manager.
    KelvoKit::GameManager* manager = KelvoKit::GameManager::Instance.Get();
    if (manager == nullptr) {
        engine::Log::Error("LevelManager: the level is completed, but there is no GameManager to tell.");
        co_return;
    }
    // Comes last because the manager may move on to another level from here. OnDestroy does not
    // write the places back, since levelCompleted is set.
    manager->LevelCompleted();
}

// ------------------------------------------------------------------------------------- control

void LevelManager::EnablePlayerInput() {
    // A stick that is already active is not activated again, but the hook is raised on every call,
    // even without a joystick, so listeners must accept repeats.
    if (ZUtilities::Joystick* stick = joystick.Get(); stick != nullptr && !stick->IsActive) stick->Activate();
    OnPlayerGainedsControl.Invoke();
}

void LevelManager::DisablePlayerInput() {
    // Unlike enabling, this does not look at IsActive: each call deactivates the stick and raises
    // the hook.
    if (ZUtilities::Joystick* stick = joystick.Get()) stick->Deactivate();
    OnPlayerLostControl.Invoke();
}

void LevelManager::BeginCinematic(bool immediate) {
    // The instance is looked up at each call and not kept by FindPartners, so a manager that
    // appears later is still found; its absence is reported at every call.
    if (CinematicManager* cinematics = CinematicManager::Instance.Get()) {
        cinematics->BeginCinematic(immediate);
        return;
    }
    Missing("CinematicManager; the cinematic bars are not shown");
}

void LevelManager::EndCinematic(bool immediate) {
    if (CinematicManager* cinematics = CinematicManager::Instance.Get()) {
        cinematics->EndCinematic(immediate);
        return;
    }
    Missing("CinematicManager; the cinematic bars are not hidden");
}

// ------------------------------------------------------------------------------------- fader and music

void LevelManager::ShowScreenFader(float duration) {
    // No message when the fader is missing: FindPartners has already reported it for all fader
    // operations.
    if (screenFader) screenFader->Show(duration);
}

void LevelManager::HideScreenFader(float duration) {
    if (screenFader) screenFader->Hide(duration);
}

void LevelManager::SetScreenFaderColor(const engine::Color& color) {
    if (screenFader) screenFader->SetColor(color);
}

// Black and white both go through SetScreenFaderColor, which holds the test for a missing fader.
// Both are opaque, with alpha 1.
void LevelManager::SetScreenFaderColorToBlack() {
    SetScreenFaderColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

void LevelManager::SetScreenFaderColorToWhite() {
    SetScreenFaderColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void LevelManager::StopMusic(float duration) {
    // Looked up at each call, like the cinematic manager, so a player that comes or goes during
    // the level is handled.
    if (ZUtilities::MusicPlayer* music = ZUtilities::MusicPlayer::Instance.Get()) {
        music->Stop(duration);
        return;
    }
    Missing("MusicPlayer; no music is stopped");
}

void LevelManager::PlayDefaultMusic(float duration) {
    if (ZUtilities::MusicPlayer* music = ZUtilities::MusicPlayer::Instance.Get()) {
        music->PlayDefault(duration);
        return;
    }
    Missing("MusicPlayer; no music is played");
}
