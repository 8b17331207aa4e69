/*
 * Declares small components, an asset and value types that content files can name, built so that a
 * test can see what loading did to them. Everything holds the fields and hooks to be filled in,
 * Receiver is the target that hooks call, and Follower and Settings serve as a template part and a
 * shared asset. Lifecycle moments go into the common journal, while each Receiver keeps its own
 * list of calls.
 */
#pragma once

// Component and asset types registered for the content tests only.

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"

#include <optional>
#include <string>
#include <vector>

namespace contenttest {

// The numbers skip 2 so that a value and its position in the list differ for EaseOut.
enum class Ease { Linear = 0, EaseIn = 1, EaseOut = 3 };

struct Range {
    float min = 0.0f;
    float max = 1.0f;
    static const engine::TypeInfo& typeInfo;
};

// Records every moment and operation call as text, in one journal shared by the test.
std::vector<std::string>& Journal();

// The two lifecycle methods write the asset's name into the journal, which makes the order of
// loading and shutdown visible.
class Settings : public engine::Asset {
public:
    static const engine::TypeInfo& typeInfo;
    float speed = 1.0f;
    engine::Ref<Settings> next;
    void OnEnable() override { Journal().push_back(Name() + ":OnEnable"); }
    void OnDisable() override { Journal().push_back(Name() + ":OnDisable"); }
};

class Receiver : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;
    std::vector<std::string> calls;
    void Spawn(int n) { calls.push_back("Spawn(" + std::to_string(n) + ")"); }
    // The text has six decimals and is cut to four characters, so 0.5 gives "0.50". The rest is
    // cut off and not rounded.
    void Fade(float seconds) { calls.push_back("Fade(" + std::to_string(seconds).substr(0, 4) + ")"); }
    void Say(const std::string& text) { calls.push_back("Say(" + text + ")"); }
    void Move(engine::Vector3 v);
    void Paint(engine::Color c) { calls.push_back("Paint(" + c.ToHexRGBA() + ")"); }
    void Toggle(bool on) { calls.push_back(on ? "Toggle(on)" : "Toggle(off)"); }
    void Take(engine::GameObject* object) {
        // A null object is a valid argument here and is recorded as "none".
        calls.push_back("Take(" + (object ? object->Name() : "none") + ")");
    }
    void Ping() { calls.push_back("Ping()"); }
};

class Follower : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;
    float speed = 1.0f;
    engine::Ref<engine::GameObject> body;
    engine::Event<> OnArrive;
    void Awake() override { Journal().push_back(GetGameObject()->Name() + ":Awake"); }
};

class Everything : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;
    bool flag = false;
    int count = 0;
    float ratio = 0.0f;
    std::string label;
    engine::Vector2 v2{0.0f};
    engine::Vector3 v3{0.0f};
    engine::Vector4 v4{0.0f};
    engine::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Color tint;
    Ease easeByName = Ease::Linear;
    Ease easeByNumber = Ease::Linear;
    Range range;
    std::vector<Range> ranges;
    std::optional<int> maybe;
    // Starts with a value, unlike its neighbour, so a test can tell a field that was cleared from
    // one that was never touched.
    std::optional<int> maybeNot = 8;
    engine::AnimationCurve curve;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Receiver> receiver;
    engine::Ref<Receiver> receiverByObject;
    engine::Ref<Settings> settings;
    engine::Ref<engine::GameObject> followerTemplate;
    engine::Ref<Follower> templateFollower;
    engine::Event<int> OnCount;
    engine::Event<> OnPing;
    engine::Event<float> OnRatio;

    // Whether the follower later in the same file was already there when this one woke.
    bool sawFollowerAtAwake = false;
    void Awake() override;
};

}  // namespace contenttest
