// Prints a libFuzzer dictionary of every registered type name and field name, one quoted entry a
// line; tools/fuzz adds it to fuzz/antswarm.dict.
#include "engine/reflect/TypeRegistry.h"

#include <iostream>
#include <set>
#include <string>

int main() {
    std::set<std::string> words;
    for (const engine::TypeInfo* type : engine::TypeRegistry::All()) {
        words.insert(type->Name());
        for (const engine::FieldInfo& field : type->Fields()) words.insert(field.name);
        for (const engine::HookInfo& hook : type->Hooks()) words.insert(hook.name);
        for (const engine::OperationInfo& operation : type->Operations()) words.insert(operation.name);
    }
    for (const std::string& word : words) {
        std::cout << '"';
        for (char c : word) {
            if (c == '"' || c == '\\') std::cout << '\\';
            std::cout << c;
        }
        std::cout << "\"\n";
    }
    return 0;
}
