/*
 * Checks that an animation relay raises exactly the hook whose number matches the event fired. The
 * fixture attaches the relay to an object and counts raises per hook in one array, so a raise of
 * the wrong hook shows up as well as a missing one. Events are fired by reflected name or by a
 * direct call, and both must behave alike. The last test replaces the counting lambdas with a
 * binding to a reflected component.
 */
#include "kit/utilities/relays/AnimationClipEventRedirector.h"

#include "engine/reflect/OperationBinding.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeInfo.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using ZUtilities::AnimationClipEventRedirector;

// A listener a scene could bind to.
class BumpCounter : public engine::Component {
public:
    int bumps = 0;
    void Bump() { ++bumps; }
    static const engine::TypeInfo& typeInfo;
};
const engine::TypeInfo& BumpCounter::typeInfo = engine::Reflect<BumpCounter>("RelayTestBumpCounter")
                                                    .Base<engine::Component>()
                                                    .Operation("Bump", &BumpCounter::Bump);

class AnimationClipEventRedirectorTest : public testsupport::RuntimeTest {
protected:
    AnimationClipEventRedirector* redirector = Make("Ant")->AddComponent<AnimationClipEventRedirector>();
    std::array<int, 10> raised{};

    // Index i holds hook i + 1, so index 2 is OnEvent3; the listeners and the expected arrays
    // depend on this order.
    std::array<engine::Event<>*, 10> Hooks() {
        AnimationClipEventRedirector& r = *redirector;
        return {&r.OnEvent1, &r.OnEvent2, &r.OnEvent3, &r.OnEvent4, &r.OnEvent5,
                &r.OnEvent6, &r.OnEvent7, &r.OnEvent8, &r.OnEvent9, &r.OnEvent10};
    }

    // `skipped` is a hook number from 1 to 10, not an index. Passing 0 skips none, since i + 1
    // starts at 1.
    void ListenToAllBut(int skipped) {
        std::array<engine::Event<>*, 10> hooks = Hooks();
        for (int i = 0; i < 10; ++i) {
            if (i + 1 == skipped) continue;
            // `i` is captured by value because the listener runs after the loop variable is gone.
            hooks[static_cast<std::size_t>(i)]->AddListener(
                [this, i] { ++raised[static_cast<std::size_t>(i)]; });
        }
    }

    // The way a clip event reaches it: by the operation's name.
    void CallByName(const std::string& name) {
        // The lookup also hands back an owner type, which turns the component pointer into the
        // object that invoke takes.
        const engine::TypeInfo* owner = nullptr;
        const engine::OperationInfo* operation =
            AnimationClipEventRedirector::typeInfo.FindOperation(name, &owner);
        // A failed ASSERT returns from this helper only: the null operation is not dereferenced,
        // but the calling test goes on.
        ASSERT_NE(operation, nullptr) << name;
        operation->invoke(owner->FromObject(redirector), engine::ArgValue{});
    }
};

TEST_F(AnimationClipEventRedirectorTest, EachNamedEventRaisesOnlyTheHookOfItsNumber) {
    ListenToAllBut(0);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        // Counts restart each round, so n = 3 must give 1 at index 2 and 0 elsewhere.
        raised.fill(0);
        CallByName("Event" + std::to_string(n));
        std::array<int, 10> expected{};
        expected[static_cast<std::size_t>(n - 1)] = 1;
        EXPECT_EQ(raised, expected);
    }
}

TEST_F(AnimationClipEventRedirectorTest, AnEventWithNothingBoundDoesNothing) {
    // Hook 7 has no listener, so any count seen here would come from a wrong hook.
    ListenToAllBut(7);
    CallByName("Event7");
    redirector->Event7();
    EXPECT_EQ(raised, (std::array<int, 10>{}));
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(AnimationClipEventRedirectorTest, AContentBindingOnAHookIsCalled) {
    auto* counter = Make("Counter")->AddComponent<BumpCounter>();
    const engine::TypeInfo* owner = nullptr;
    const engine::OperationInfo* bump = BumpCounter::typeInfo.FindOperation("Bump", &owner);
    ASSERT_NE(bump, nullptr);
    redirector->OnEvent3.AddBinding(
        counter, std::make_unique<engine::OperationBinding>(owner, bump, engine::ArgValue{}, false, nullptr));
    // The neighbouring events go first, so a binding attached one hook off is caught while the
    // count should still be 0.
    redirector->Event2();
    redirector->Event4();
    EXPECT_EQ(counter->bumps, 0);
    CallByName("Event3");
    EXPECT_EQ(counter->bumps, 1);
}

}  // namespace
