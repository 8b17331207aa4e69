/*
 * Carries an object's health from the stored settings through hits to death. LoadHealth takes
 * effect once, from Start or from the first hit, whichever comes first, and may already end in a
 * quiet Die. TakeDamage then lowers and stores the value, passes the hit to the bar, GotHit and
 * OnHit, and calls Die when nothing is left. GotHit and Die are virtual, so a derived class can
 * step in at those two points.
 */
#include "game/combat/Healthy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"
#include "game/LevelContext.h"
#include "game/combat/Healthbar.h"
#include "kit/utilities/audio/SFXPlayer.h"

#include <algorithm>
#include <cctype>

const engine::TypeInfo& Healthy::typeInfo =
    engine::Reflect<Healthy>("Healthy")
        .Base<engine::Component>()
        .Field("maxHealth", &Healthy::maxHealth)
        .Field("healthbar", &Healthy::healthbar)
        .Field("hitAudio", &Healthy::hitAudio)
        .Field("id", &Healthy::id)
        .Field("tieWithLevel", &Healthy::tieWithLevel)
        .Hook("OnHit", &Healthy::OnHit)
        .Hook("OnDeath", &Healthy::OnDeath)
        .Hook("OnDeathAnimation", &Healthy::OnDeathAnimation)
        .Hook("OnImmediateDeathAnimation", &Healthy::OnImmediateDeathAnimation)
        .Operation("TakeDamage", &Healthy::TakeDamage);

bool Healthy::HasId() const {
    // An id of spaces alone counts as blank. The unsigned parameter matters, as isspace is
    // undefined for most negative values.
    return std::any_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c) == 0; });
}

std::string Healthy::HealthKey() const {
    if (!HasId()) return {};
    return (tieWithLevel ? LevelContext::LevelKeyPrefix() : std::string{}) + id + "_health";
}

void Healthy::Start() {
    LoadHealth();
    Healthbar* bar = healthbar.Get();
    if (bar == nullptr) return;
    // A quiet death raises no OnDeath, so the bar would get no cue to hide itself; it is switched
    // off here instead.
    if (dead) {
        bar->GetGameObject()->SetActive(false);
        return;
    }
    bar->Initialize(this, maxHealth, curHealth);
}

void Healthy::LoadHealth() {
    if (healthLoaded) return;
    // Set before Die can run, so a hook that deals damage does not load a second time.
    healthLoaded = true;
    // A negative maxHealth becomes 0, which keeps the bounds of the clamp in order and makes the
    // object load dead.
    const int fullHealth = std::max(0, maxHealth);
    const std::string key = HealthKey();
    const bool stored = !key.empty() && engine::Settings::HasKey(key);
    // A stored value outside 0..maxHealth (a corrupt store, or a lowered maxHealth) would leave
    // an object that cannot die at load or a bar past its ends.
    curHealth = stored ? std::clamp(engine::Settings::GetInt(key, fullHealth), 0, fullHealth) : fullHealth;
    if (curHealth == 0) Die(true);
}

void Healthy::TakeDamage(int damage) {
    // Hit in the frame it was made (a new ant picked by an attacker), before its start-up: its
    // health is what it would have started with, not none.
    LoadHealth();
    if (dead) return;
    if (damage < 0) {
        engine::Log::Error("Healthy: negative damage (" + std::to_string(damage) + ") on " + Name() +
                           " ignored.");
        return;
    }
    curHealth = std::max(0, curHealth - damage);
    if (HasId()) engine::Settings::SetInt(HealthKey(), curHealth);
    if (Healthbar* bar = healthbar.Get()) bar->Damage(damage);
    GotHit(damage);
    OnHit.Invoke();
    // Comes last, so the killing blow is still reported as a hit before the death.
    if (curHealth == 0) Die(false);
}

void Healthy::GotHit(int /*damage*/) {
    if (hitAudio.Clip.Get() == nullptr) return;
    ZUtilities::SFXPlayer* player = ZUtilities::SFXPlayer::Instance.Get();
    if (player == nullptr) {
        engine::Log::Info("Healthy: no sound player for the hit sound of " + Name() + ".");
        return;
    }
    player->PlayClip(hitAudio);
}

void Healthy::Die(bool trivial) {
    // Set ahead of the hooks, so damage dealt from a death handler is ignored by TakeDamage.
    dead = true;
    if (trivial) {
        OnImmediateDeathAnimation.Invoke();
        return;
    }
    OnDeath.Invoke();
    OnDeathAnimation.Invoke();
}
