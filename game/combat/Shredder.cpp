/*
 * Runs a shred from search to landing. Update fills detectedColliders, ticks the performer and
 * then checks the focus. The performer's events do the rest: OnShredStart picks the closest
 * collider into targetCollider, and OnShredLands takes it from there, tells the parent's
 * Shreddable and hands the piece to the Collector, whose callback reports the end of the flight.
 * Detect has to come before the tick, because a shred that starts chooses from what Detect last
 * found.
 */
#include "game/combat/Shredder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotations.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "game/characters/CharacterMotor.h"
#include "game/combat/Shreddable.h"
#include "game/items/Collector.h"
#include "kit/utilities/helpers/ZHelper.h"

using engine::Vector3;

const engine::TypeInfo& Shredder::typeInfo = engine::Reflect<Shredder>("Shredder")
                                                 .Base<engine::Component>()
                                                 .Field("shredPerformer", &Shredder::shredPerformer)
                                                 .Field("lookTowardsTarget", &Shredder::lookTowardsTarget)
                                                 .Field("canFocusShreddable", &Shredder::canFocusShreddable)
                                                 .Field("detectionLayers", &Shredder::detectionLayers)
                                                 .Field("detectionCenter", &Shredder::detectionCenter)
                                                 .Field("detectionRadius", &Shredder::detectionRadius)
                                                 .Hook("OnFocusShreddable", &Shredder::OnFocusShreddable)
                                                 .Hook("OnDefocusShreddable", &Shredder::OnDefocusShreddable)
                                                 .Operation("Shred", &Shredder::Shred)
                                                 .Operation("SetShredCooldown", &Shredder::SetShredCooldown);

void Shredder::Awake() {
    motor = GetComponent<CharacterMotor>();
    collector = GetComponent<Collector>();
    if (!collector)
        engine::Log::Error("Shredder on " + GetGameObject()->Name() +
                           " needs a Collector on its object: torn-off pieces have nowhere to fly.");
    shredPerformer.OnActionAnimationStart.AddListener(this, &Shredder::OnShredStart);
    shredPerformer.OnActionMade.AddListener(this, &Shredder::OnShredLands);
}

void Shredder::Update() {
    // Returning here skips the focus check as well, so a focus held when the carry begins stays
    // until Update runs past this line again.
    if (const CharacterMotor* own = motor.Get(); own != nullptr && own->IsCarrying()) return;
    Detect();
    if (detectedCollidersCount > 0) shredPerformer.Tick();
    CheckFocus();
}

void Shredder::Detect() {
    const engine::Transform* centre = detectionCenter ? detectionCenter.Get() : GetTransform();
    // The sizes passed are half sizes: a detectionRadius of 2 searches a box 4 metres wide, 4 deep
    // and 12 high.
    detectedCollidersCount = engine::Physics::OverlapBox(
        centre->Position(), Vector3(detectionRadius, kDetectionHalfHeight, detectionRadius),
        detectedColliders.data(), kMaxDetected, detectionLayers);
}

void Shredder::CheckFocus() {
    if (!canFocusShreddable) return;
    Shreddable* focused = focusedShreddable.Get();
    // A focused shreddable that has been destroyed is dropped without OnDefocusShreddable, since
    // there is nothing left to pass to it.
    if (focused == nullptr) {
        focusedShreddable.Reset();
        return;
    }
    const float reach = focused->GetFocusRadius();
    const float distance =
        engine::Vectors::Distance(focused->GetTransform()->Position(), GetTransform()->Position());
    // A focus radius of zero or less means no distance limit, and then running out of pieces is
    // what ends the focus. With a radius of 5, a distance of exactly 5 still keeps it.
    if ((reach > 0.0f && distance > reach) || focused->AvailablePiecesCount() == 0) Defocus();
}

void Shredder::Defocus() {
    Shreddable* focused = focusedShreddable.Get();
    // The hook runs before the reset, so a listener that asks GetFocusedShreddable still gets the
    // one being left.
    OnDefocusShreddable.Invoke(focused);
    focusedShreddable.Reset();
}

void Shredder::OnShredStart() {
    const int count = std::min(detectedCollidersCount, kMaxDetected);
    engine::Collider* closest =
        ZUtilities::ZHelper::GetClosesetObject(detectedColliders, GetTransform(), count);
    // The choice is kept apart from detectedColliders because Update may refill that array before
    // the shred lands.
    targetCollider = closest;
    if (!lookTowardsTarget || closest == nullptr) return;
    engine::Transform* own = GetTransform();
    const Vector3 to = closest->GetTransform()->Position() - own->Position();
    const Vector3 flat = engine::Vectors::Normalize(Vector3(to.x, 0.0f, to.z));
    // A piece straight above or below gives no level direction to turn to, so the rotation is left
    // as it is.
    if (flat == Vector3(0.0f)) return;
    own->SetRotation(engine::Rotations::LookRotation(flat, Vector3(0.0f, 1.0f, 0.0f)));
}

void Shredder::OnShredLands() {
    engine::Collider* piece = targetCollider.Get();
    // Cleared before any check, so a second landing without a new start finds no piece and does
    // nothing.
    targetCollider.Reset();
    // Already torn off and on its way, or gone: the swing is wasted.
    if (piece == nullptr || !piece->Enabled() || !piece->GetGameObject()->ActiveInHierarchy()) return;
    engine::Transform* parent = piece->GetTransform()->Parent();
    Shreddable* shreddable =
        parent != nullptr ? parent->GetGameObject()->GetComponent<Shreddable>() : nullptr;
    if (shreddable == nullptr) {
        engine::Log::Error("Shredder: piece '" + piece->GetGameObject()->Name() +
                           "' is on a shredding layer but its parent has no Shreddable.");
        return;
    }
    // The shreddable hears of the loss before the flight begins. Collect then disables the piece's
    // collider, which is what makes a later swing at the same piece fail the Enabled check above.
    shreddable->PieceShredded(this, piece);
    if (Collector* flights = collector.Get()) {
        // The flight takes time and its objects may be destroyed meanwhile, so the callback holds
        // Refs and looks them up on landing; if the shreddable is gone, nothing is reported.
        const engine::Ref<Shreddable> from(shreddable);
        const engine::Ref<engine::Collider> flying(piece);
        const engine::Ref<Shredder> self(this);
        flights->Collect(piece, [from, flying, self] {
            if (Shreddable* s = from.Get()) s->PieceCollected(self.Get(), flying.Get());
        });
    }
    // Further pieces from the shreddable already in focus do not fire the hook again.
    if (canFocusShreddable && focusedShreddable.Get() != shreddable) {
        focusedShreddable = shreddable;
        OnFocusShreddable.Invoke(shreddable);
    }
}

void Shredder::Shred() { shredPerformer.Perform(); }

void Shredder::SetShredCooldown(float cooldown) { shredPerformer.SetCooldown(cooldown); }

Shreddable* Shredder::GetFocusedShreddable() const { return focusedShreddable.Get(); }
