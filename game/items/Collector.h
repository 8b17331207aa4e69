#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "kit/utilities/audio/SFXAudioClip.h"
#include "kit/utilities/easing/EasingType.h"
#include "kit/utilities/values/FloatRange.h"

#include <memory>
#include <vector>

class EntourageManager;
class ScriptableFloat;

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

// Flies objects along an arc, on the swarm's scene object: pieces torn off shreddables fly into
// the leader (Collect), and resources fly from the leader into a consumption area (Throw). An
// object grows from nothing as it takes off, spins on the way and shrinks to nothing as it lands.
class Collector : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // How one kind of flight goes.
    class AnimationProperties {
    public:
        static const engine::TypeInfo& typeInfo;

        // Seconds, drawn per flight.
        ZUtilities::FloatRange Duration{1.2f, 1.5f};
        // Easing of the progress along the arc.
        ZUtilities::EasingType Easing;
        // Progress from which the object shrinks to nothing by the end.
        float ScaleDownStartPoint = 0.8f;
        // Progress by which the object has grown from nothing to full size.
        float ScaleUpEndPoint = 0.2f;
        // Height of the arc's control point above the midpoint, metres.
        ZUtilities::FloatRange PeekHeight{12.0f, 15.0f};
        // Sideways jitter of the control point, drawn apart for x and z.
        ZUtilities::FloatRange PeekOffset{-1.0f, 1.0f};
        ZUtilities::SFXAudioClip startAudioClip;
        ZUtilities::SFXAudioClip endAudioClip;
    };

    using FlightFinished = engine::Callback<>;

    // --- settings ---
    AnimationProperties collectAnimationProperties;
    AnimationProperties throwAnimationProperties;

    // --- hooks ---

    // At the end of every Collect flight.
    engine::Event<> OnCollectItemComplete;

    // Finds the swarm on the same object.
    void Start() override;
    // A flight cut short puts its object away as if it had landed: deactivating the collector's
    // object lands every flight at once (callbacks included, no sound); destroying it only puts
    // the objects away.
    void OnDisable() override;
    void OnDestroy() override;

    // Flies `collectible` into this collector, with sound, then deactivates it and turns its
    // collider on again.
    void Collect(engine::Collider* collectible, FlightFinished OnAnimationFinished = {});
    // Throws one unit of `resourceItem` from here to `throwAt`: the carried object when the kind
    // travels carried, else a unit from the items pool; it lands in that kind's pool. Every other
    // throw is silent. When there is nothing to throw (no unit left, nothing carried, nowhere to
    // throw to), the throw counts as landed at once, so the delivery is not lost.
    void Throw(ScriptableFloat* resourceItem, engine::Transform* throwAt,
               FlightFinished OnAnimationFinished = {});

    // One flight of `collectible` from `startPoint` (read once) to `targetPoint` (followed as it
    // moves; where it was last, once it is gone). At the end, in order: `OnAnimationFinished`,
    // `completeEvent`, then the object goes to the pool of `resource`, or without one is
    // deactivated with its collider on again, then the landing sound. An object destroyed on the
    // way still "lands": the callbacks come, so what it stood for is not lost. Start it on this
    // collector, which puts the object away if the flight is cut short; `completeEvent` must
    // outlive the flight.
    engine::Routine Collecting(ScriptableFloat* resource, engine::GameObject* collectible,
                               engine::Transform* startPoint, engine::Transform* targetPoint,
                               AnimationProperties properties, bool playAudio, engine::Event<>* completeEvent,
                               FlightFinished OnAnimationFinished);

    bool GetSkipThrowSFX() const { return skipThrowSFX; }
    EntourageManager* GetEntourageManager() const;
    // Objects in the air now.
    std::size_t FlightsInProgress() const { return flights.items.size(); }

private:
    // One object in the air: what the routine needs each frame, and what puts the object away if
    // the flight is cut short.
    struct FlightState;

    // Copies of a collector start with nothing in the air.
    struct FlightList {
        std::vector<std::shared_ptr<FlightState>> items;
        FlightList() = default;
        FlightList(const FlightList&) {}
        FlightList& operator=(const FlightList&) { return *this; }
    };

    // The carried object or a pooled unit; none (logged) when there is nothing to throw.
    engine::GameObject* ObjectToThrow(ScriptableFloat* resourceItem, engine::Transform* throwAt,
                                      bool& wasCarried);
    // The start of a flight: takes the object off the physics, draws its arc and its duration.
    std::shared_ptr<FlightState> Prepare(ScriptableFloat* resource, engine::GameObject* collectible,
                                         engine::Transform* startPoint, engine::Transform* targetPoint,
                                         const AnimationProperties& properties, bool playAudio,
                                         engine::Event<>* completeEvent, FlightFinished OnAnimationFinished,
                                         bool wasCarried);
    // The timed part of a flight, from take-off to landing.
    engine::Routine Flight(std::shared_ptr<FlightState> state);
    // Starts the flight here, or, on an inactive collector where nothing can fly, lands it at once.
    void Launch(std::shared_ptr<FlightState> state);
    static void TakeOff(FlightState& state);
    static void Advance(FlightState& state, float t);
    static void Land(Collector* collector, FlightState& state);
    // Where a flight's object goes when it lands or is cut short.
    static void PutAway(const FlightState& state);
    void Forget(const FlightState& state);
    void AbandonFlights(bool land);

    // --- state ---
    engine::Ref<EntourageManager> entourageManager;
    // Toggled by every throw; a throw made while it is set is silent.
    bool skipThrowSFX = false;
    FlightList flights;
};
