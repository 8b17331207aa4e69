#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

#include <string>

namespace engine {
class GameObject;
}

// Writes one log line per call, so a designer can bind it to any hook and see what fires:
// "Level/Door: opened". The line names the object the ConsoleLog sits on.
class ConsoleLog : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // Text put before every line, after the object's name; empty for none.
    std::string prefix;

    void Print(const std::string& text);
    void PrintInt(int value);
    void PrintFloat(float value);
    void PrintObject(engine::GameObject* object);

private:
    void Write(const std::string& text) const;
};
