/*
 * Defines the journal and registers the test types with the engine's reflection. Each registration
 * is a static initialiser, so the types are known before a test starts, and content files can then
 * name them and their members. Within this file the initialisers run from top to bottom, so the
 * enum, the range, the asset and the other components are registered before Everything, whose
 * fields use them. The strings are what the fixtures and the expected error texts contain, so
 * changing one means changing those too.
 */
#include "tests/engine/content/ContentTypes.h"

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"

namespace contenttest {

// A local static is created on first use, so it is ready no matter which file asks for it first.
// It lives until the program ends and is handed out by reference, which is why tests that count
// entries have to clear it themselves.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Receiver::Move(engine::Vector3 v) {
    // The cast drops the fraction, so 2.9 would be written as 2. Whole numbers keep the text free
    // of trailing zeros, and (1, 2, 3) becomes "Move(1,2,3)".
    calls.push_back("Move(" + std::to_string(int(v.x)) + "," + std::to_string(int(v.y)) + "," +
                    std::to_string(int(v.z)) + ")");
}

// Writes its entry first and then asks the runtime for any Follower. The answer is kept as it was
// at this moment, because a later look would find the follower even if it had been created after
// this component woke.
void Everything::Awake() {
    Journal().push_back(GetGameObject()->Name() + ":Awake");
    sawFollowerAtAwake = GetGameObject()->GetRuntime()->FindFirst<Follower>() != nullptr;
}

// Each name is tied to the enumerator itself, so the gap in the numbers between EaseIn and EaseOut
// is kept.
const engine::TypeInfo& easeType = engine::ReflectEnum<Ease>("TestEase")
                                       .Value("Linear", Ease::Linear)
                                       .Value("EaseIn", Ease::EaseIn)
                                       .Value("EaseOut", Ease::EaseOut);

// A plain value type with no base. It is read in place as part of the object that holds it, with
// fields left out keeping their defaults.
const engine::TypeInfo& Range::typeInfo =
    engine::Reflect<Range>("TestRange").Field("min", &Range::min).Field("max", &Range::max);

// The registered name is also part of the asset's file name, as in Wrong.TestSettings.json. The
// next field refers to the same type, so settings can form a chain.
const engine::TypeInfo& Settings::typeInfo = engine::Reflect<Settings>("TestSettings")
                                                 .Base<engine::Asset>()
                                                 .Field("speed", &Settings::speed)
                                                 .Field("next", &Settings::next);

// A binding names an operation by its string, and the parameter type of the method decides which
// argument fits. Say takes text, so binding it to a hook that passes an int is an error, and Ping
// refuses any argument.
const engine::TypeInfo& Receiver::typeInfo = engine::Reflect<Receiver>("TestReceiver")
                                                 .Base<engine::Component>()
                                                 .Operation("Spawn", &Receiver::Spawn)
                                                 .Operation("Fade", &Receiver::Fade)
                                                 .Operation("Say", &Receiver::Say)
                                                 .Operation("Move", &Receiver::Move)
                                                 .Operation("Paint", &Receiver::Paint)
                                                 .Operation("Toggle", &Receiver::Toggle)
                                                 .Operation("Take", &Receiver::Take)
                                                 .Operation("Ping", &Receiver::Ping);

// The body reference and the OnArrive hook are registered so that tests can see both of them
// follow a copy of the template.
const engine::TypeInfo& Follower::typeInfo = engine::Reflect<Follower>("TestFollower")
                                                 .Base<engine::Component>()
                                                 .Field("speed", &Follower::speed)
                                                 .Field("body", &Follower::body)
                                                 .Hook("OnArrive", &Follower::OnArrive);

// Has a field for each kind of value the reader supports in these tests, and hooks with an int,
// with nothing and with a float. The flag sawFollowerAtAwake is left out, so a content file cannot
// set it and its value comes from Awake alone.
const engine::TypeInfo& Everything::typeInfo = engine::Reflect<Everything>("TestEverything")
                                                   .Base<engine::Component>()
                                                   .Field("flag", &Everything::flag)
                                                   .Field("count", &Everything::count)
                                                   .Field("ratio", &Everything::ratio)
                                                   .Field("label", &Everything::label)
                                                   .Field("v2", &Everything::v2)
                                                   .Field("v3", &Everything::v3)
                                                   .Field("v4", &Everything::v4)
                                                   .Field("turn", &Everything::turn)
                                                   .Field("tint", &Everything::tint)
                                                   .Field("easeByName", &Everything::easeByName)
                                                   .Field("easeByNumber", &Everything::easeByNumber)
                                                   .Field("range", &Everything::range)
                                                   .Field("ranges", &Everything::ranges)
                                                   .Field("maybe", &Everything::maybe)
                                                   .Field("maybeNot", &Everything::maybeNot)
                                                   .Field("curve", &Everything::curve)
                                                   .Field("other", &Everything::other)
                                                   .Field("receiver", &Everything::receiver)
                                                   .Field("receiverByObject", &Everything::receiverByObject)
                                                   .Field("settings", &Everything::settings)
                                                   .Field("followerTemplate", &Everything::followerTemplate)
                                                   .Field("templateFollower", &Everything::templateFollower)
                                                   .Hook("OnCount", &Everything::OnCount)
                                                   .Hook("OnPing", &Everything::OnPing)
                                                   .Hook("OnRatio", &Everything::OnRatio);

}  // namespace contenttest
