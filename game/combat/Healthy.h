#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "kit/utilities/audio/SFXAudioClip.h"

#include <string>

class Healthbar;

// Whole-number health of anything that can be hurt. A non-blank id keeps the health in the stored
// settings, so a damaged object is still damaged when its level is loaded again; an object that
// loads with no health dies quietly (only the immediate-death hook), so nothing its death causes
// happens twice. Blocks and bosses derive from it and override Start, GotHit and Die.
class Healthy : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    int maxHealth = 100;
    engine::Ref<Healthbar> healthbar;
    // Played on every hit when it names a clip.
    ZUtilities::SFXAudioClip hitAudio;
    // Identity for storage and analytics; blank means the health is never stored.
    std::string id;
    // The storage key starts with the current level number.
    bool tieWithLevel = true;

    // --- hooks ---
    engine::Event<> OnHit;
    // A real death: OnDeath, then OnDeathAnimation.
    engine::Event<> OnDeath;
    engine::Event<> OnDeathAnimation;
    // Instead of both, when the object is already dead as it loads.
    engine::Event<> OnImmediateDeathAnimation;

    // Reads the stored health, dies quietly at none, and sets up the health bar.
    void Start() override;

    // Damage is taken while alive only: a dead object's death has had its consequences. Negative
    // damage is refused.
    void TakeDamage(int damage);
    bool IsDead() const { return dead; }
    const std::string& GetId() const { return id; }
    int CurHealth() const { return curHealth; }

    // The stored-settings key of this object's health; empty for a blank id.
    std::string HealthKey() const;

    virtual void GotHit(int damage);
    virtual void Die(bool trivial);

protected:
    bool HasId() const;
    // Takes the stored health (or full health) once, and dies quietly with none.
    void LoadHealth();

    // --- state ---
    bool dead = false;
    int curHealth = 0;
    bool healthLoaded = false;
};
