/*
 * Turns the JSON text of an input script into a `ScriptedInput`, in two passes. `LoadFile` reads
 * the bytes and hands them to `Parse`, which runs `ReadEvent` over the list and collects plain
 * `EventDefinition` values. Errors gather in one shared `ReadContext`, whose steps mark the place
 * being read, so reading goes on past a faulty event. Only when the context holds no error does
 * the second pass call `Add` for the definitions, in file order. `Add` therefore relies on the
 * checks made by the readers and repeats none of them.
 */
#include "engine/input/ScriptedInputLoader.h"

#include "engine/reflect/JsonText.h"
#include "engine/reflect/ReadContext.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace engine {

namespace {

using nlohmann::json;

// A new action needs a value here, a row in `kActions`, and a case in the switches of both
// `ReadEvent` and `Add`.
enum class Action { Press, Move, Release, Drag, KeyDown, KeyUp };

struct ActionRule {
    const char* name;
    Action action;
    // Members the action takes besides "frame"/"time" and "action".
    std::initializer_list<const char*> members;
};

// The single source for the accepted action names, the members each takes and the lists quoted in
// error messages. The table has static lifetime, so the pointers `FindAction` returns stay valid.
const ActionRule kActions[] = {
    {"press", Action::Press, {"at", "atNormalized"}},
    {"move", Action::Move, {"at", "atNormalized"}},
    {"release", Action::Release, {"at", "atNormalized"}},
    {"drag", Action::Drag, {"from", "fromNormalized", "to", "toNormalized", "frames", "seconds"}},
    {"key_down", Action::KeyDown, {"key"}},
    {"key_up", Action::KeyUp, {"key"}},
};

// One event as read, before anything is made from it.
struct EventDefinition {
    // Selects which of the fields below `Add` reads; the others keep their defaults.
    Action action = Action::Press;
    // Set when the event is placed by frame. Empty means that `time` applies, and this choice also
    // decides between `frames` and `seconds` for a drag.
    std::optional<int> frame;
    double time = 0.0;
    // Stays empty for a release that names no point; `ReadEvent` demands it for press, move and
    // drag.
    std::optional<ScriptedPoint> at;  // drag: from
    ScriptedPoint to;
    // Length of a drag placed by frame, 1 or more; `seconds` is its counterpart for a drag placed
    // by time.
    int frames = 0;
    double seconds = 0.0;
    Key key = Key::None;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Got(const json& value) { return ", got " + DescribeJson(value); }

// The match is exact and case-sensitive, so "Press" finds nothing and yields null.
const ActionRule* FindAction(const std::string& name) {
    for (const ActionRule& rule : kActions) {
        if (name == rule.name) return &rule;
    }
    return nullptr;
}

std::string ActionList() {
    std::string list;
    for (const ActionRule& rule : kActions) list += (list.empty() ? "" : ", ") + Quoted(rule.name);
    return list;
}

std::string MemberList(const ActionRule& rule) {
    std::string list = "\"frame\" or \"time\", \"action\"";
    for (const char* member : rule.members) list += ", " + Quoted(member);
    return list;
}

// Accepts "frame" and "time" together, since it judges one name at a time; `ReadWhen` is what
// refuses the pair.
bool Takes(const ActionRule& rule, const std::string& member) {
    if (member == "frame" || member == "time" || member == "action") return true;
    for (const char* name : rule.members) {
        if (member == name) return true;
    }
    return false;
}

// A whole number from `least` up; `tooSmall` says what is wrong with a smaller one.
std::optional<int> ReadWholeNumber(ReadContext& context, const json& value, int least,
                                   const std::string& what, const std::string& tooSmall) {
    // Goes by how the number is stored, not by its value: 10.0 is a floating-point number in JSON
    // and is refused, while 10 passes.
    if (!value.is_number_integer()) {
        context.Error("expected a whole number of " + what + Got(value));
        return std::nullopt;
    }
    // Large unsigned values must be compared as unsigned. 9223372036854775808 read as a signed
    // 64-bit number would turn negative, slip past this test and be reported as too small.
    const bool tooLarge = value.is_number_unsigned() ? value.get<std::uint64_t>() > INT_MAX
                                                     : value.get<std::int64_t>() > INT_MAX;
    if (tooLarge) {
        context.Error("too many " + what + " (at most " + std::to_string(INT_MAX) + ")");
        return std::nullopt;
    }
    // After the upper check the value fits a signed 64-bit number, so negatives compare properly:
    // -5 with `least` 1 ends here. What remains lies between `least` and INT_MAX and fits an int.
    if (value.get<std::int64_t>() < least) {
        context.Error(tooSmall + ", got " + value.dump());
        return std::nullopt;
    }
    return value.get<int>();
}

// No screen is this wide; anything farther is a damaged file, and would not even fit a float.
constexpr double kFarthestPixel = 1.0e6;

// [x, y] in pixels, or [u, v] with both in 0..1.
std::optional<Vector2> ReadPair(ReadContext& context, const json& value, bool normalized) {
    // The order of the tests matters: the array and its size are checked before elements 0 and 1
    // are touched.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        context.Error(std::string("expected a list of two numbers ") + (normalized ? "[u, v]" : "[x, y]") +
                      ", got " + (value.is_array() ? value.dump() : DescribeJson(value)));
        return std::nullopt;
    }
    // Must come before the casts to float below. The limit is on magnitude, so a pixel of -50
    // passes while 1000001 does not.
    for (std::size_t i = 0; i < 2; ++i) {
        if (std::fabs(value[i].get<double>()) <= kFarthestPixel) continue;
        ReadContext::Step step(context, i);
        context.Error("a position is at most " + std::to_string(static_cast<int>(kFarthestPixel)) +
                      " pixels from the corner, got " + value[i].dump());
        return std::nullopt;
    }
    Vector2 pair(static_cast<float>(value[0].get<double>()), static_cast<float>(value[1].get<double>()));
    if (!normalized) return pair;
    // Both coordinates are checked before giving up, so [1.5, -0.2] yields two errors, one at each
    // index. The test uses the double as written: 1.0000000001 is refused although it would round
    // to 1.0 as a float.
    bool good = true;
    for (std::size_t i = 0; i < 2; ++i) {
        const double v = value[i].get<double>();
        if (v >= 0.0 && v <= 1.0) continue;
        ReadContext::Step step(context, i);
        context.Error("normalised coordinates run from 0 to 1, got " + value[i].dump());
        good = false;
    }
    if (!good) return std::nullopt;
    return pair;
}

// A point given as `name` (pixels) or `name` + "Normalized" (0..1), exactly one of them.
std::optional<ScriptedPoint> ReadPoint(ReadContext& context, const json& event, const std::string& name,
                                       bool required, const std::string& action) {
    // An empty result has two meanings: a fault that was reported, or an optional point that was
    // left out. Callers tell them apart by whether the context gained an error.
    const std::string normalizedName = name + "Normalized";
    const bool hasPixels = event.contains(name);
    const bool hasNormalized = event.contains(normalizedName);
    if (hasPixels && hasNormalized) {
        context.Error("give " + Quoted(name) + " or " + Quoted(normalizedName) + ", not both");
        return std::nullopt;
    }
    if (!hasPixels && !hasNormalized) {
        if (required) {
            context.Error("a " + Quoted(action) + " needs " + Quoted(name) + " (pixels [x, y]) or " +
                          Quoted(normalizedName) + " (screen fractions [u, v], 0 to 1)");
        }
        // Reached without an error when the point is optional, as for a release with no "at".
        return std::nullopt;
    }
    const std::string& member = hasPixels ? name : normalizedName;
    ReadContext::Step step(context, member);
    std::optional<Vector2> pair = ReadPair(context, event[member], hasNormalized);
    if (!pair) return std::nullopt;
    return hasNormalized ? ScriptedPoint::Normalized(pair->x, pair->y) : ScriptedPoint(*pair);
}

// "frame" or "time", exactly one.
bool ReadWhen(ReadContext& context, const json& event, EventDefinition& definition) {
    const bool hasFrame = event.contains("frame");
    const bool hasTime = event.contains("time");
    // Equal flags cover both faults at once: both members given, or neither.
    if (hasFrame == hasTime) {
        context.Error(hasFrame ? "give \"frame\" or \"time\", not both"
                               : "missing \"frame\" (counting from 1) or \"time\" (seconds of game time)");
        return false;
    }
    if (hasFrame) {
        ReadContext::Step step(context, "frame");
        // A failed read leaves `frame` empty, which looks the same as an event placed by time.
        // Code that goes by `frame` must first know that this step succeeded.
        definition.frame =
            ReadWholeNumber(context, event["frame"], 1, "frames", "frames count from 1 (the first frame)");
        return definition.frame.has_value();
    }
    ReadContext::Step step(context, "time");
    const json& time = event["time"];
    // The type is tested first because `get<double>` throws on a value that is not a number.
    if (!time.is_number() || time.get<double>() < 0.0) {
        context.Error("expected a time in seconds, 0 or more" +
                      (time.is_number() ? ", got " + time.dump() : Got(time)));
        return false;
    }
    definition.time = time.get<double>();
    return true;
}

// Needs a definition that `ReadWhen` has filled, because `frame` decides the unit: a drag at frame
// 10 wants "frames", one at time 2.5 wants "seconds". The other unit is refused, not converted.
bool ReadDragLength(ReadContext& context, const json& event, EventDefinition& definition) {
    const char* wanted = definition.frame ? "frames" : "seconds";
    const char* other = definition.frame ? "seconds" : "frames";
    if (event.contains(other)) {
        ReadContext::Step step(context, other);
        context.Error(std::string("a drag that starts at a ") +
                      (definition.frame ? "\"frame\"" : "\"time\"") + " lasts a number of " + Quoted(wanted));
        return false;
    }
    if (!event.contains(wanted)) {
        context.Error(std::string("a \"drag\" needs ") + Quoted(wanted) + " (how long it lasts)");
        return false;
    }
    ReadContext::Step step(context, wanted);
    const json& value = event[wanted];
    if (definition.frame) {
        std::optional<int> frames =
            ReadWholeNumber(context, value, 1, "frames", "a drag lasts 1 frame or more");
        definition.frames = frames.value_or(0);
        return frames.has_value();
    }
    // Zero is refused here, unlike for "time", where an event at 0 seconds is accepted.
    if (!value.is_number() || !(value.get<double>() > 0.0)) {
        context.Error("expected a number of seconds above 0" +
                      (value.is_number() ? ", got " + value.dump() : Got(value)));
        return false;
    }
    definition.seconds = value.get<double>();
    return true;
}

// Stores the key only after the name has been recognised; on failure `key` stays `Key::None` and
// the error makes `ReadEvent` drop the event.
bool ReadKey(ReadContext& context, const json& event, EventDefinition& definition) {
    if (!event.contains("key")) {
        context.Error("a key event needs \"key\", a key name such as \"W\", \"Space\" or \"Up\"");
        return false;
    }
    ReadContext::Step step(context, "key");
    const json& value = event["key"];
    if (!value.is_string()) {
        context.Error("expected a key name such as \"W\", \"Space\" or \"Up\"" + Got(value));
        return false;
    }
    std::optional<Key> key = KeyFromName(value.get<std::string>());
    if (!key) {
        context.Error(
            "unknown key " + value.dump() +
            "; keys are A to Z, 0 to 9, Up, Down, Left, Right, Space, Escape, Enter, Tab, Backspace, "
            "LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt");
        return false;
    }
    definition.key = *key;
    return true;
}

std::optional<EventDefinition> ReadEvent(ReadContext& context, const json& event) {
    if (!event.is_object()) {
        context.Error("expected an event object {\"frame\" or \"time\", \"action\", ...}" + Got(event));
        return std::nullopt;
    }
    if (!event.contains("action")) {
        context.Error("missing \"action\"; one of " + ActionList());
        return std::nullopt;
    }
    // Stays null both for an action that is not a string and for an unknown name, so one message
    // serves both. Without a rule the other members cannot be judged, hence the early return.
    const ActionRule* rule = nullptr;
    {
        ReadContext::Step step(context, "action");
        const json& action = event["action"];
        if (action.is_string()) rule = FindAction(action.get<std::string>());
        if (rule == nullptr) {
            context.Error("unknown action " + (action.is_string() ? action.dump() : DescribeJson(action)) +
                          "; one of " + ActionList());
            return std::nullopt;
        }
    }
    // The context holds the errors of the whole script, so this event's own faults are found by
    // comparing the count before and after.
    const std::size_t errorsBefore = context.Errors().size();
    // Reports each member that does not belong and carries on, so a misspelt name shows up next to
    // the other faults of the event.
    for (const auto& [member, value] : event.items()) {
        if (Takes(*rule, member)) continue;
        ReadContext::Step step(context, member);
        context.Error("a " + Quoted(rule->name) + " takes no " + Quoted(member) + "; it takes " +
                      MemberList(*rule));
    }

    EventDefinition definition;
    definition.action = rule->action;
    // The result can be ignored, since a failure adds an error and the count is compared at the
    // end.
    ReadWhen(context, event, definition);
    switch (rule->action) {
        case Action::Press:
        case Action::Move:
        case Action::Release:
            // Only a release may leave out its point.
            definition.at = ReadPoint(context, event, "at", rule->action != Action::Release, rule->name);
            break;
        case Action::Drag: {
            definition.at = ReadPoint(context, event, "from", true, rule->name);
            std::optional<ScriptedPoint> to = ReadPoint(context, event, "to", true, rule->name);
            if (to) definition.to = *to;
            // Skipped once the event has an error: after a bad "frame" the definition would look
            // timed, and a correct "frames" would be refused as the wrong unit.
            if (context.Errors().size() == errorsBefore) ReadDragLength(context, event, definition);
            break;
        }
        case Action::KeyDown:
        case Action::KeyUp:
            ReadKey(context, event, definition);
            break;
    }
    if (context.Errors().size() != errorsBefore) return std::nullopt;
    return definition;
}

// Dereferences `at` unchecked for press, move and drag, which holds because `ReadEvent` returns no
// definition when that point is missing.
void Add(ScriptedInput& input, const EventDefinition& event) {
    const bool byFrame = event.frame.has_value();
    // The 0 is only a filler for events placed by time; it is passed on only when `byFrame` is
    // true.
    const int frame = event.frame.value_or(0);
    switch (event.action) {
        case Action::Press:
            byFrame ? input.PressAt(frame, *event.at) : input.PressAtTime(event.time, *event.at);
            return;
        case Action::Move:
            byFrame ? input.MoveAt(frame, *event.at) : input.MoveAtTime(event.time, *event.at);
            return;
        case Action::Release:
            // Without a point the overload that takes no position is used, so the script itself
            // decides where the release happens.
            if (event.at) {
                byFrame ? input.ReleaseAt(frame, *event.at) : input.ReleaseAtTime(event.time, *event.at);
            } else {
                byFrame ? input.ReleaseAt(frame) : input.ReleaseAtTime(event.time);
            }
            return;
        case Action::Drag:
            byFrame ? input.DragAt(frame, *event.at, event.to, event.frames)
                    : input.DragAtTime(event.time, *event.at, event.to, event.seconds);
            return;
        case Action::KeyDown:
            byFrame ? input.KeyDownAt(frame, event.key) : input.KeyDownAtTime(event.time, event.key);
            return;
        case Action::KeyUp:
            byFrame ? input.KeyUpAt(frame, event.key) : input.KeyUpAtTime(event.time, event.key);
            return;
    }
}

// A missing "pointer" means touch, while a present but wrong one is an error and gives an empty
// result.
std::optional<ScriptedInput::Pointer> ReadPointer(ReadContext& context, const json& file) {
    if (!file.contains("pointer")) return ScriptedInput::Pointer::Touch;
    ReadContext::Step step(context, "pointer");
    const json& value = file["pointer"];
    // Comparing a JSON value of another type with a string gives false and does not throw, so a
    // number or null falls through to the error.
    if (value == "touch") return ScriptedInput::Pointer::Touch;
    if (value == "mouse") return ScriptedInput::Pointer::Mouse;
    context.Error("expected \"touch\" or \"mouse\", got " +
                  (value.is_string() ? value.dump() : DescribeJson(value)));
    return std::nullopt;
}

// The null input is what makes `Ok()` false.
ScriptedInputLoader::Result Failed(std::vector<ContentError> errors) { return {nullptr, std::move(errors)}; }

}  // namespace

ScriptedInputLoader::Result ScriptedInputLoader::LoadFile(const std::string& path) {
    std::error_code ec;
    // The error_code overloads report trouble through `ec` instead of throwing, so a failed lookup
    // still ends in a `Result`.
    if (!std::filesystem::exists(path, ec)) return Failed({{path, "", "there is no such file"}});
    // Checked separately because on some systems a folder can be opened as a stream and fails only
    // when read.
    if (std::filesystem::is_directory(path, ec)) return Failed({{path, "", "is a folder, not a file"}});
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failed({{path, "", std::string("cannot be read: ") + std::strerror(errno)}});
    std::ostringstream text;
    // Copying an empty file sets the fail bit on `text`, not on `in`, so it goes on to `Parse` as
    // an empty string.
    text << in.rdbuf();
    if (in.bad()) return Failed({{path, "", "cannot be read"}});
    return Parse(text.str(), path);
}

ScriptedInputLoader::Result ScriptedInputLoader::Parse(const std::string& text, const std::string& fileName) {
    std::string why;
    std::optional<json> parsed = JsonText::Parse(text, why);
    if (!parsed) return Failed({{fileName, "", "does not parse: " + why}});
    // Being const, `[]` cannot add a missing member, and looking up an absent key is undefined.
    // That is why the readers call `contains` first.
    const json& file = *parsed;

    ReadContext context(fileName);
    if (!file.is_object()) {
        context.Error("expected an object {\"pointer\": ..., \"events\": [...]}" + Got(file));
        return Failed(context.Errors());
    }
    for (const auto& [member, value] : file.items()) {
        if (member == "pointer" || member == "events") continue;
        ReadContext::Step step(context, member);
        context.Error("unknown member " + Quoted(member) + "; a script has \"pointer\" and \"events\"");
    }
    // May be empty after a fault; it is dereferenced below only once the context is known to hold
    // no error.
    const std::optional<ScriptedInput::Pointer> pointer = ReadPointer(context, file);
    std::vector<EventDefinition> events;
    if (!file.contains("events")) {
        context.Error("missing \"events\", the list of events");
    } else if (ReadContext::Step step(context, "events"); !file["events"].is_array()) {
        context.Error("expected a list of events" + Got(file["events"]));
    } else {
        // The "events" step declared in the condition above is still in scope in this branch, so
        // the index step nests inside it. An empty list is accepted and gives a script without
        // events.
        for (std::size_t i = 0; i < file["events"].size(); ++i) {
            ReadContext::Step item(context, i);
            if (std::optional<EventDefinition> event = ReadEvent(context, file["events"][i]))
                events.push_back(*event);
        }
    }
    // The gate between the passes: a single fault anywhere discards the events that were read
    // well.
    if (context.Failed()) return Failed(context.Errors());

    auto input = std::make_unique<ScriptedInput>(*pointer);
    for (const EventDefinition& event : events) Add(*input, event);
    return {std::move(input), {}};
}

}  // namespace engine
