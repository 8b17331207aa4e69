/*
 * Flies objects along a curve, either to this collector (Collect) or from it to a target (Throw).
 * Both go through Prepare, which fills a shared FlightState and lists it in flights.items, and
 * Launch, which starts the routine made by Flight. That routine calls TakeOff, Advance and Land;
 * Land takes the flight off the list, tells whoever waits and puts the object away. Flights still
 * listed when the collector is deactivated or destroyed are closed by AbandonFlights.
 */
#include "game/items/Collector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "game/items/Carryable.h"
#include "game/items/ItemsPool.h"
#include "game/swarm/EntourageManager.h"
#include "kit/utilities/audio/SFXPlayer.h"
#include "kit/utilities/easing/MotionEquations.h"
#include "kit/utilities/easing/ZBezier.h"
#include "kit/utilities/routines/CompactCouroutines.h"
#include "values/ScriptableFloat.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <utility>

using Properties = Collector::AnimationProperties;

namespace {

// Length of the angular velocity that Advance gives a flying body.
constexpr float kSpin = 8.0f;
// Below this the spin axis is undefined (the object sits on the target).
constexpr float kNoAxis = 1e-6f;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Sounds are optional: without a clip or a player this does nothing.
void Play(const ZUtilities::SFXAudioClip& clip) {
    if (!clip.Clip) return;
    if (ZUtilities::SFXPlayer* player = ZUtilities::SFXPlayer::Instance.Get()) player->PlayClip(clip);
}

std::string Describe(const ScriptableFloat* resource) {
    return resource != nullptr ? "'" + resource->GetID() + "'" : "no resource";
}

}  // namespace

// Everything one flight needs, shared by the list and the routine's callbacks. Scene objects are
// held as Refs and looked up at each use, since any of them may be destroyed on the way.
struct Collector::FlightState {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::Rigidbody> body;
    // Empty for collected pieces. PutAway uses it to choose between the pool and simply switching
    // the object off.
    engine::Ref<ScriptableFloat> resource;
    engine::Ref<engine::Transform> target;
    // Where the target was last seen, so a target destroyed on the way still has a place.
    engine::Vector3 lastTarget{0.0f};
    engine::Vector3 start{0.0f};
    // Middle point of the curve, drawn once in Prepare; it does not move when the target does.
    engine::Vector3 control{0.0f};
    float duration = 0.0f;
    Properties properties;
    bool playAudio = false;
    // Not owned. Collect passes the collector's OnCollectItemComplete and Throw passes none.
    engine::Event<>* completeEvent = nullptr;
    FlightFinished done;
    bool wasCarried = false;
    // Set once full size has been applied, so that later steps leave the shrinking alone.
    bool grown = false;
};

const engine::TypeInfo& Collector::AnimationProperties::typeInfo =
    engine::Reflect<Properties>("Collector.AnimationProperties")
        .Field("Duration", &Properties::Duration)
        .Field("Easing", &Properties::Easing)
        .Field("ScaleDownStartPoint", &Properties::ScaleDownStartPoint)
        .Field("ScaleUpEndPoint", &Properties::ScaleUpEndPoint)
        .Field("PeekHeight", &Properties::PeekHeight)
        .Field("PeekOffset", &Properties::PeekOffset)
        .Field("startAudioClip", &Properties::startAudioClip)
        .Field("endAudioClip", &Properties::endAudioClip);

const engine::TypeInfo& Collector::typeInfo =
    engine::Reflect<Collector>("Collector")
        .Base<engine::Component>()
        .Field("collectAnimationProperties", &Collector::collectAnimationProperties)
        .Field("throwAnimationProperties", &Collector::throwAnimationProperties)
        .Hook("OnCollectItemComplete", &Collector::OnCollectItemComplete);

// Looked up on the same object. Without one, units from the pool can still be thrown, but carried
// objects cannot.
void Collector::Start() { entourageManager = GetComponent<EntourageManager>(); }

EntourageManager* Collector::GetEntourageManager() const { return entourageManager.Get(); }

void Collector::OnDisable() {
    // A disabled collector still flies; only deactivation stops its routines. The level goes on,
    // so whoever waits for a landing gets it now.
    if (!GetGameObject()->ActiveInHierarchy()) AbandonFlights(true);
}

// Whoever waited for a landing is most likely going too (the scene is unloading): the objects
// are only put away.
void Collector::OnDestroy() { AbandonFlights(false); }

void Collector::Collect(engine::Collider* collectible, FlightFinished OnAnimationFinished) {
    engine::GameObject* object = collectible != nullptr ? collectible->GetGameObject() : nullptr;
    if (object == nullptr) {
        engine::Log::Error("Collector on '" + GetGameObject()->Name() +
                           "': Collect was given nothing to collect.");
        return;
    }
    // No resource is passed, so on landing the piece is switched off and not offered to the pool.
    Launch(Prepare(nullptr, object, object->GetTransform(), GetTransform(), collectAnimationProperties, true,
                   &OnCollectItemComplete, std::move(OnAnimationFinished), false));
}

void Collector::Throw(ScriptableFloat* resourceItem, engine::Transform* throwAt,
                      FlightFinished OnAnimationFinished) {
    // The flag flips on every throw, also when nothing is found to throw, so of two throws in a
    // row one is silent.
    const bool playAudio = !skipThrowSFX;
    skipThrowSFX = !skipThrowSFX;
    bool wasCarried = false;
    engine::GameObject* object = ObjectToThrow(resourceItem, throwAt, wasCarried);
    if (object == nullptr) {
        // The units were already taken from the swarm: count the throw as landed.
        OnAnimationFinished();
        return;
    }
    Launch(Prepare(resourceItem, object, GetTransform(), throwAt, throwAnimationProperties, playAudio,
                   nullptr, std::move(OnAnimationFinished), wasCarried));
}

// Chooses what flies: a pool unit for an ordinary resource, or the object the swarm holds for a
// carryable one. Null means nothing can fly, and Throw then reports the landing at once.
// `wasCarried` becomes true on the carryable path alone.
engine::GameObject* Collector::ObjectToThrow(ScriptableFloat* resourceItem, engine::Transform* throwAt,
                                             bool& wasCarried) {
    const std::string where = "Collector on '" + GetGameObject()->Name() + "': ";
    ItemsPool* pool = ItemsPool::Instance.Get();
    if (resourceItem == nullptr) {
        engine::Log::Error(where + "Throw was given no resource.");
        return nullptr;
    }
    if (throwAt == nullptr) {
        engine::Log::Error(where + "Throw of " + Describe(resourceItem) + " has nowhere to go.");
        return nullptr;
    }
    if (pool == nullptr) {
        engine::Log::Error(where + "there is no ItemsPool, so " + Describe(resourceItem) +
                           " cannot be thrown.");
        return nullptr;
    }
    if (!pool->GetIsCarryable(resourceItem)) {
        engine::GameObject* unit = pool->RequestUnitOf(resourceItem);
        if (unit == nullptr)
            engine::Log::Error(where + "no unit of " + Describe(resourceItem) + " is left to throw.");
        return unit;
    }
    wasCarried = true;
    EntourageManager* swarm = entourageManager.Get();
    // The swarm lets go before the flight starts, so that it and Advance do not both move the
    // object.
    engine::GameObject* carried = swarm != nullptr ? swarm->DropCarriedObject() : nullptr;
    if (carried == nullptr) {
        engine::Log::Error(where + "the swarm carries nothing to throw as " + Describe(resourceItem) + ".");
        return nullptr;
    }
    // Thrown away, it is no longer the swarm's, nor the level's: a reload must bring it back
    // neither onto the swarm nor onto the ground.
    if (Carryable* carryable = carried->GetComponent<Carryable>()) carryable->Deliver();
    return carried;
}

// The same flight for a caller that wants to await it. The properties come by value because a
// coroutine keeps its own copy of them, while a reference could dangle if the body runs after the
// caller's object is gone.
engine::Routine Collector::Collecting(ScriptableFloat* resource, engine::GameObject* collectible,
                                      engine::Transform* startPoint, engine::Transform* targetPoint,
                                      AnimationProperties properties, bool playAudio,
                                      engine::Event<>* completeEvent, FlightFinished OnAnimationFinished) {
    std::shared_ptr<FlightState> state =
        Prepare(resource, collectible, startPoint, targetPoint, properties, playAudio, completeEvent,
                std::move(OnAnimationFinished), false);
    if (state == nullptr) co_return;
    co_await Flight(std::move(state));
}

// Builds the flight and lists it, but does not start it. With no object it still calls the
// callback, so a waiting caller is not left hanging, and returns null, which Launch and Collecting
// both accept.
std::shared_ptr<Collector::FlightState> Collector::Prepare(
    ScriptableFloat* resource, engine::GameObject* collectible, engine::Transform* startPoint,
    engine::Transform* targetPoint, const AnimationProperties& properties, bool playAudio,
    engine::Event<>* completeEvent, FlightFinished OnAnimationFinished, bool wasCarried) {
    if (collectible == nullptr) {
        engine::Log::Error("Collector on '" + GetGameObject()->Name() + "': a flight was given no object.");
        OnAnimationFinished();
        return nullptr;
    }
    auto state = std::make_shared<FlightState>();
    state->object = collectible;
    state->collider = collectible->GetComponent<engine::Collider>();
    state->body = collectible->GetComponent<engine::Rigidbody>();
    state->resource = resource;
    state->target = targetPoint;
    state->properties = properties;
    state->playAudio = playAudio;
    state->completeEvent = completeEvent;
    state->done = std::move(OnAnimationFinished);
    state->wasCarried = wasCarried;

    // The body spins on the way, so it must be free to turn; the collider would hit things.
    if (state->body) state->body->SetKinematic(false);
    if (state->collider) state->collider->SetEnabled(false);

    // Without a start point the object leaves from where it is; without a target it comes back to
    // its start.
    state->start = startPoint != nullptr ? startPoint->Position() : collectible->GetTransform()->Position();
    state->lastTarget = targetPoint != nullptr ? targetPoint->Position() : state->start;
    const float offX = properties.PeekOffset.GetRandomValue();
    const float height = properties.PeekHeight.GetRandomValue();
    const float offZ = properties.PeekOffset.GetRandomValue();
    // Halfway between the ends, plus a random shift. From (0, 0, 0) to (4, 0, 0) with a height of
    // 3 and no side offsets, the control point is (2, 3, 0). The two side offsets are drawn
    // separately, so pieces thrown together spread out.
    state->control = (state->start + state->lastTarget) * 0.5f + engine::Vector3(offX, height, offZ);
    state->duration = properties.Duration.GetRandomValue();

    // Listed before the routine starts, so a deactivation in between still finds the flight and
    // closes it.
    flights.items.push_back(state);
    return state;
}

void Collector::Launch(std::shared_ptr<FlightState> state) {
    if (state == nullptr) return;
    // An inactive object cannot run the routine, so the landing is done here, silently, and the
    // callback still comes.
    if (!GetGameObject()->ActiveInHierarchy()) {
        engine::Log::Error("Collector on '" + GetGameObject()->Name() +
                           "' is inactive, so nothing flies; the object lands at once.");
        state->playAudio = false;
        Land(this, *state);
        return;
    }
    StartRoutine(Flight(std::move(state)));
}

// Not a coroutine itself: it hands back the timed routine with three callbacks bound to the state.
// The collector is captured as a Ref, so it may be gone by the landing, which Land accepts as
// null.
engine::Routine Collector::Flight(std::shared_ptr<FlightState> state) {
    // The callbacks hold the state themselves: the timed routine may outlive whoever awaits it.
    engine::Ref<Collector> self(this);
    return ZUtilities::CompactCouroutines::CompactCoroutine(
        0.0f, state->duration, [state](float t) { Advance(*state, t); }, [state] { TakeOff(*state); },
        [self, state] { Land(self.Get(), *state); });
}

// The start sound belongs here and not in Prepare, so a flight that Launch lands at once makes no
// sound.
void Collector::TakeOff(FlightState& state) {
    if (state.collider) state.collider->SetEnabled(false);
    if (state.playAudio) Play(state.properties.startAudioClip);
}

void Collector::Advance(FlightState& state, float t) {
    engine::GameObject* object = state.object.Get();
    // A destroyed object only ends the movement; the flight runs on, and Land still tells whoever
    // waits.
    if (object == nullptr) return;
    engine::Transform* transform = object->GetTransform();
    if (state.target) state.lastTarget = state.target->Position();
    const Properties& p = state.properties;

    // Easing shapes the position alone; the scaling below works on the plain t.
    const float e = ZUtilities::MotionEquations::GetEaseFloat(t, p.Easing);
    // The end point is read anew at each step, so the curve bends after a moving target and still
    // ends on it.
    const engine::Vector3 position =
        ZUtilities::ZBezier::GetPointOnQuadraticCurve(e, state.start, state.control, state.lastTarget);
    transform->SetPosition(position);

    if (state.body) {
        // Gives a level axis at right angles to the way to the target. With the target 4 units
        // ahead along x, the difference is (-4, 0, 0), the cross product (0, 0, -4) and the spin
        // (0, 0, -kSpin).
        const engine::Vector3 axis =
            glm::cross(position - state.lastTarget, engine::Vector3(0.0f, 1.0f, 0.0f));
        const float length = glm::length(axis);
        // On the target (or straight above it) there is no axis; a NaN would poison the body.
        state.body->SetAngularVelocity(length > kNoAxis ? axis / length * kSpin : engine::Vector3(0.0f));
    }

    // With a start point of 0.8, t = 0.9 gives a shrink of 0.5 and so half size. A start point of
    // 1 leaves no span to divide by, so the object vanishes at the very end.
    if (t >= p.ScaleDownStartPoint) {
        const float span = 1.0f - p.ScaleDownStartPoint;
        const float shrink = span > 0.0f ? Clamp01((t - p.ScaleDownStartPoint) / span) : 1.0f;
        transform->SetLocalScale(engine::Vector3(1.0f - shrink));
    }
    // Runs after the shrinking and so wins where the two overlap. With an end point of 0.2, t =
    // 0.05 gives a quarter of full size. An end point of 0 goes straight to full size and never
    // reaches the division. Scales are absolute: 1 is full size whatever the object had before.
    if (t >= p.ScaleUpEndPoint) {
        if (!state.grown) {
            transform->SetLocalScale(engine::Vector3(1.0f));
            state.grown = true;
        }
    } else {
        transform->SetLocalScale(engine::Vector3(Clamp01(t / p.ScaleUpEndPoint)));
    }
}

// The caller must hold the state throughout, because Forget drops the list's share of it. A null
// collector means there is no list to clean: it is gone, or AbandonFlights has already emptied it.
void Collector::Land(Collector* collector, FlightState& state) {
    // Comes first, so that if a callback deactivates the collector, AbandonFlights no longer finds
    // this flight and cannot land it again.
    if (collector != nullptr) collector->Forget(state);
    // The callback and the event run before PutAway, so they meet the object before it is switched
    // off or returned to the pool.
    state.done();
    if (state.completeEvent != nullptr) state.completeEvent->Invoke();
    PutAway(state);
    if (state.playAudio) Play(state.properties.endAudioClip);
}

void Collector::PutAway(const FlightState& state) {
    engine::GameObject* object = state.object.Get();
    if (object == nullptr) return;
    if (!state.resource) {
        // Switched off before its collider is enabled again, so the collider does not come back to
        // life in the world while the piece is still active.
        object->SetActive(false);
        if (state.collider) state.collider->SetEnabled(true);
        return;
    }
    ItemsPool* pool = ItemsPool::Instance.Get();
    if (pool != nullptr) pool->ReleaseUnit(state.resource.Get(), object);
    // A carried object was never one of the pool's units, so the pool does not take it; like a
    // unit, it is done with once it lands.
    if (pool == nullptr || state.wasCarried) object->SetActive(false);
}

void Collector::Forget(const FlightState& state) {
    // Matched by address, so two flights of the same object are told apart. A flight that is no
    // longer listed is simply not found.
    std::erase_if(flights.items,
                  [&state](const std::shared_ptr<FlightState>& f) { return f.get() == &state; });
}

void Collector::AbandonFlights(bool land) {
    // The list is emptied before anything is called: a callback may start another flight, which
    // would change the vector during the loop.
    std::vector<std::shared_ptr<FlightState>> abandoned = std::exchange(flights.items, {});
    for (const std::shared_ptr<FlightState>& state : abandoned) {
        // Without landing, neither the callback nor the complete event runs.
        if (!land) {
            PutAway(*state);
            continue;
        }
        state->playAudio = false;
        Land(nullptr, *state);
    }
}
