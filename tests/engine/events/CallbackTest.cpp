/*
 * Tests a slot for a single function: while unset it can be called without effect, and assigning
 * replaces what it held. The absent cases run through one parameterised test, each making the
 * callback unset in its own way. Copies carry the function along, except while a CloneContext is
 * alive.
 */
#include "engine/events/Callback.h"

#include "engine/core/CloneContext.h"
#include "tests/engine/events/EventsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace engine::test {
namespace {

void NoFunction(int) {}

struct AbsentCase {
    const char* name;
    void (*make)(Callback<int>&);
};

void PrintTo(const AbsentCase& c, std::ostream* os) { *os << c.name; }

class CallbackAbsent : public ::testing::TestWithParam<AbsentCase> {};

TEST_P(CallbackAbsent, CallingDoesNothing) {
    // The callback starts out set, so a case that failed to replace the function would be noticed
    // when called.
    Callback<int> callback = [](int) { FAIL() << "an earlier function survived"; };
    GetParam().make(callback);

    EXPECT_FALSE(callback.IsSet());
    callback(1);
    callback.Invoke(2);
}

// A null pointer or an empty std::function must count as unset; wrapped as an ordinary function,
// the empty one would throw when called.
const AbsentCase kAbsentCases[] = {
    {"AssignedNull", [](Callback<int>& c) { c = nullptr; }},
    {"Cleared", [](Callback<int>& c) { c.Clear(); }},
    {"AssignedANullFunctionPointer", [](Callback<int>& c) { c = static_cast<void (*)(int)>(nullptr); }},
    {"AssignedAnEmptyFunction", [](Callback<int>& c) { c = std::function<void(int)>{}; }},
    {"AssignedADefault", [](Callback<int>& c) { c = Callback<int>{}; }},
};

INSTANTIATE_TEST_SUITE_P(Cases, CallbackAbsent, ::testing::ValuesIn(kAbsentCases),
                         [](const ::testing::TestParamInfo<AbsentCase>& info) { return info.param.name; });

TEST(CallbackTest, CallsItsOneFunctionWithTheArguments) {
    CallLog log;
    Callback<std::string, int> callback = [&](std::string name, int n) { log.Add(name + std::to_string(n)); };
    Callback<int> plain = &NoFunction;

    callback("a", 1);
    callback = [&](std::string name, int n) { log.Add(name + "!" + std::to_string(n)); };
    callback.Invoke("b", 2);

    EXPECT_TRUE(plain.IsSet());
    EXPECT_EQ(log.Joined(), "a1 b!2");
}

TEST(CallbackTest, MayReplaceItselfWhileRunning) {
    CallLog log;
    Callback<> callback;
    std::string step = "first";
    // The string step is copied into the closure, which is replaced while it runs, so the closure
    // must be kept alive until the call returns.
    callback = [&, step] {
        callback = [&] { log.Add("second"); };
        log.Add(step);  // its captures are still there
    };

    callback();
    callback();

    EXPECT_EQ(log.Joined(), "first second");
}

TEST(CallbackTest, CopiesShareTheFunctionExceptInsideInstantiate) {
    CallLog log;
    Callback<> original = [&] { log.Add("hit"); };

    Callback<> copy(original);
    Callback<> cloned;
    {
        // The context takes effect by existing, so the scope limits it to this one assignment.
        CloneContext clone;
        cloned = original;
    }

    copy();
    cloned();
    EXPECT_EQ(log.Joined(), "hit");
    EXPECT_FALSE(cloned.IsSet());
}

}  // namespace
}  // namespace engine::test
