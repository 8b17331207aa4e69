/*
 * Formats a text, number or object reference into one info-level log line. The public operations
 * turn their argument into text and hand it to Write, which adds the owner's path and the prefix,
 * so the line layout is decided in one place.
 */
#include "app/ConsoleLog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include <cstdio>

const engine::TypeInfo& ConsoleLog::typeInfo = engine::Reflect<ConsoleLog>("ConsoleLog")
                                                   .Base<engine::Component>()
                                                   .Field("prefix", &ConsoleLog::prefix)
                                                   .Operation("Print", &ConsoleLog::Print)
                                                   .Operation("PrintInt", &ConsoleLog::PrintInt)
                                                   .Operation("PrintFloat", &ConsoleLog::PrintFloat)
                                                   .Operation("PrintObject", &ConsoleLog::PrintObject);

namespace {

// "Level/Door" for an object under "Level".
std::string PathOf(const engine::GameObject* object) {
    // PrintObject passes its argument on unchecked, so null must be caught before the first
    // dereference.
    if (object == nullptr) return "none";
    std::string path = object->Name();
    // Climbs to the root, prepending each ancestor: "Door", then "Level/Door", then
    // "World/Level/Door".
    for (engine::Transform* t = object->GetTransform()->Parent(); t != nullptr; t = t->Parent()) {
        path = t->GetGameObject()->Name() + "/" + path;
    }
    return path;
}

}  // namespace

void ConsoleLog::Print(const std::string& text) { Write(text); }

void ConsoleLog::PrintInt(int value) { Write(std::to_string(value)); }

void ConsoleLog::PrintFloat(float value) {
    char text[32];
    // %g keeps six significant digits, so 0.5 prints as "0.5" and 1234567 as "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    Write(text);
}

void ConsoleLog::PrintObject(engine::GameObject* object) { Write(PathOf(object)); }

void ConsoleLog::Write(const std::string& text) const {
    std::string line = PathOf(GetGameObject()) + ": ";
    // The separating space comes with the prefix, so an empty one leaves no double space.
    if (!prefix.empty()) line += prefix + " ";
    engine::Log::Info(line + text);
}
