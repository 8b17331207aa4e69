/*
 * Calls the ConsoleLog operations by name, the way content binds them, and checks the line each
 * one logs. The type comes from the registry, the operation from the type, and a binding carries
 * the argument to a component on a child object, so the expected lines start with the path
 * Level/Door.
 */
#include "tests/support/RuntimeTest.h"

#include "app/ConsoleLog.h"
#include "engine/reflect/OperationBinding.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

class ConsoleLogTest : public testsupport::RuntimeTest {};

TEST_F(ConsoleLogTest, EachOperationWritesOneLineNamingTheObject) {
    engine::GameObject* level = Make("Level");
    engine::GameObject* door = Make("Door", level->GetTransform());
    auto* console = door->AddComponent<ConsoleLog>();
    const engine::TypeInfo* type = engine::TypeRegistry::Find("ConsoleLog");
    ASSERT_EQ(type, &ConsoleLog::typeInfo) << "registered for content under its own name";

    struct Case {
        const char* operation;
        engine::ArgValue argument;
        const char* line;
    };
    const Case cases[] = {
        {"Print", std::string("opened"), "Level/Door: opened"},
        {"PrintInt", 3, "Level/Door: 3"},
        {"PrintFloat", 0.5f, "Level/Door: 0.5"},
        {"PrintObject", engine::Ref<engine::Object>(level), "Level/Door: Level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Emptied for each case, so the check for exactly one line counts only this operation's
        // output.
        log.Clear();
        const engine::TypeInfo* owner = nullptr;
        const engine::OperationInfo* op = type->FindOperation(c.operation, &owner);
        ASSERT_NE(op, nullptr);
        // Uses the owner that FindOperation reported along with the operation, so the lookup has
        // to come first.
        engine::OperationBinding binding(owner, op, c.argument, false, nullptr);
        binding.Invoke(*console, nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.line);
    }
}

}  // namespace
