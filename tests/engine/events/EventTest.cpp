/*
 * Tests the event hook with its two kinds of callees: bindings, which run first and survive a
 * copy, and listeners added from code, which follow in the order they were added and stay behind
 * on a copy. Recording objects write their tags to a log, so one joined string shows who ran and
 * in what order. The harder parts are changes made during a raise, covered by a table of cases,
 * and owners that die while still registered.
 */
#include "engine/events/Event.h"

#include "engine/core/CloneContext.h"
#include "engine/core/ObjectRegistry.h"
#include "tests/engine/events/EventsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

namespace engine::test {
namespace {

TEST(EventTest, BindingsRunFirstThenCodeListenersInOrderWithTheArgument) {
    CallLog log;
    Dummy x(&log, "x"), a(&log, "a"), b(&log, "b");
    Event<int> hook;
    hook.AddListener(&a, &Dummy::Take);
    hook.AddListener([&](int value) { log.Add("fn=" + std::to_string(value)); });
    BindTo(hook, x);  // added last, still called first
    hook.AddListener(&b, &Dummy::Take);

    hook.Invoke(7);

    EXPECT_EQ(log.Joined(), "x=7 a=7 fn=7 b=7");
}

TEST(EventTest, AcceptsConstOperationsAndOperationsOfABase) {
    struct Derived : Dummy {
        using Dummy::Dummy;
    };
    CallLog log;
    Derived d(&log, "d");
    const Dummy& view = d;
    Event<> hook;
    hook.AddListener(&view, &Dummy::Peek);
    hook.AddListener(&d, &Dummy::Hit);

    hook.Invoke();
    EXPECT_EQ(log.Joined(), "d.peek d");

    // Added through Derived*, removed through Dummy*: the same listener.
    EXPECT_TRUE(hook.RemoveListener(static_cast<Dummy*>(&d), &Dummy::Hit));
    EXPECT_EQ(hook.ListenerCount(), 1u);
}

TEST(EventTest, PicksTheOverloadOfAnOperationThatMatchesTheHook) {
    CallLog log;
    Dummy d(&log, "d");
    Event<std::string> named;
    Event<int> counted;
    named.AddListener(&d, &Dummy::Take);
    counted.AddListener(&d, &Dummy::Take);

    named.Invoke("leaf");
    counted.Invoke(2);
    EXPECT_EQ(log.Joined(), "d=leaf d=2");

    EXPECT_TRUE(named.RemoveListener(&d, &Dummy::Take));
    EXPECT_EQ(named.ListenerCount(), 0u);
}

TEST(EventTest, ListenersSeeTheRaisedValueEvenIfAnEarlierOneChangesTheSource) {
    CallLog log;
    int value = 3;
    Event<int> hook;
    hook.AddListener([&](int) { value = 99; });
    hook.AddListener([&](int raised) { log.Add(std::to_string(raised)); });

    // The hook passes on the value as it was when raised, so the first listener's change of the
    // variable to 99 does not reach the second.
    hook.Invoke(value);

    EXPECT_EQ(log.Joined(), "3");
}

// ---- changes made while the hook is raised --------------------------------------------------

// A Dummy that runs one extra action the first time it is called.
struct Actor : Dummy {
    using Dummy::Dummy;
    void Act() {
        log->Add(tag);
        if (!once) return;
        // The action is moved to a local and the member cleared before the call, because the
        // action may raise the hook again and come back here; the inner call then finds nothing to
        // do and the recursion ends.
        std::function<void()> action = std::move(once);
        once = nullptr;
        action();
    }
    std::function<void()> once;
};

// Binding x, then code listeners a (the actor), b, c. The actor changes the hook during the first
// raise; the second raise shows what stuck.
struct RaiseRig {
    // The log is declared first because the recorders below keep its address. y and d start out
    // unattached, ready for cases that add something, and c is on the heap so that a case can
    // destroy it in mid-raise.
    CallLog log;
    Dummy x{&log, "x"}, y{&log, "y"};
    Actor a{&log, "a"};
    Dummy b{&log, "b"}, d{&log, "d"};
    std::unique_ptr<Dummy> c = std::make_unique<Dummy>(&log, "c");
    Event<> hook;
    ListenerToken bToken;

    RaiseRig() {
        BindTo(hook, x);
        hook.AddListener(&a, &Actor::Act);
        bToken = hook.AddListener(&b, &Dummy::Hit);
        hook.AddListener(c.get(), &Dummy::Hit);
    }
};

struct RaiseCase {
    const char* name;
    std::function<void(RaiseRig&)> action;
    // Joined log of the raise during which the action runs; the next field is that of the raise
    // after it.
    const char* first;
    const char* second;
};

void PrintTo(const RaiseCase& c, std::ostream* os) { *os << c.name; }

class EventChangedWhileRaised : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(EventChangedWhileRaised, TakesEffectFromTheNextRaise) {
    RaiseRig rig;
    rig.a.once = [&rig] { GetParam().action(rig); };

    rig.hook.Invoke();
    EXPECT_EQ(rig.log.Joined(), GetParam().first);

    rig.log.Clear();
    rig.hook.Invoke();
    EXPECT_EQ(rig.log.Joined(), GetParam().second);
}

// A raise calls the listeners that were there when it began, even ones removed meanwhile, unless
// their owner has been destroyed. In RemoveALaterOneThenRaiseAgain the outer raise logs x a, the
// inner one sees the list without c and logs x a b, and the outer one finishes with b c: x a x a b
// b c. In AddOneThenRaiseAgain the inner raise includes d and the outer one does not: x a, then x
// a b c d, then b c.
const RaiseCase kRaiseCases[] = {
    {"RemoveSelf", [](RaiseRig& r) { r.hook.RemoveListener(&r.a, &Actor::Act); }, "x a b c", "x b c"},
    {"RemoveALaterOne", [](RaiseRig& r) { r.hook.RemoveListener(r.c.get(), &Dummy::Hit); }, "x a b c", "x a b"},
    {"RemoveByToken", [](RaiseRig& r) { r.hook.RemoveListener(r.bToken); }, "x a b c", "x a c"},
    {"AddOne", [](RaiseRig& r) { r.hook.AddListener(&r.d, &Dummy::Hit); }, "x a b c", "x a b c d"},
    {"RemoveAll", [](RaiseRig& r) { r.hook.RemoveAllListeners(); }, "x a b c", "x"},
    {"RemoveAllThenAdd",
     [](RaiseRig& r) {
         r.hook.RemoveAllListeners();
         r.hook.AddListener(&r.d, &Dummy::Hit);
     },
     "x a b c", "x d"},
    {"RemoveAndAddBackALaterOne",
     [](RaiseRig& r) {
         r.hook.RemoveListener(r.c.get(), &Dummy::Hit);
         r.hook.AddListener(r.c.get(), &Dummy::Hit);
     },
     "x a b c", "x a b c"},
    {"RaiseAgain", [](RaiseRig& r) { r.hook.Invoke(); }, "x a x a b c b c", "x a b c"},
    {"RemoveALaterOneThenRaiseAgain",
     [](RaiseRig& r) {
         r.hook.RemoveListener(r.c.get(), &Dummy::Hit);
         r.hook.Invoke();
     },
     "x a x a b b c", "x a b"},
    {"AddOneThenRaiseAgain",
     [](RaiseRig& r) {
         r.hook.AddListener(&r.d, &Dummy::Hit);
         r.hook.Invoke();
     },
     "x a x a b c d b c", "x a b c d"},
    {"AddABinding", [](RaiseRig& r) { BindTo(r.hook, r.y); }, "x a b c", "x y a b c"},
    {"ClearBindings", [](RaiseRig& r) { r.hook.ClearBindings(); }, "x a b c", "a b c"},
    {"ClearBindingsThenRaiseAgain",
     [](RaiseRig& r) {
         r.hook.ClearBindings();
         r.hook.Invoke();
     },
     "x a a b c b c", "a b c"},
    // A destroyed owner is never called, not even later in the raise that destroyed it.
    {"DestroyALaterOwner", [](RaiseRig& r) { r.c.reset(); }, "x a b", "x a b"},
};

INSTANTIATE_TEST_SUITE_P(Cases, EventChangedWhileRaised, ::testing::ValuesIn(kRaiseCases),
                         [](const ::testing::TestParamInfo<RaiseCase>& info) { return info.param.name; });

TEST(EventTest, AListenerThatAddsManyListenersKeepsWorking) {
    CallLog log;
    Dummy d(&log, "d");
    Event<> hook;
    std::string tag = "adder";
    hook.AddListener([&, tag] {
        // None of the new listeners runs in this raise, so the log holds one entry while the count
        // is already 1 + 100.
        for (int i = 0; i < 100; ++i) hook.AddListener(&d, &Dummy::Hit);
        log.Add(tag);  // its own captures must survive the list growing under it
    });

    hook.Invoke();

    EXPECT_EQ(log.Joined(), "adder");
    EXPECT_EQ(hook.ListenerCount(), 101u);
}

TEST(EventTest, DestroyingTheHookFromItsListenerEndsTheRaise) {
    CallLog log;
    auto hook = std::make_unique<Event<>>();
    hook->AddListener([&, tag = std::string("a")] {
        hook.reset();
        log.Add(tag);  // the running listener outlives the hook it was called from
    });
    hook->AddListener([&] { log.Add("b"); });

    // The listener empties the owning pointer while Invoke is still running. The raise must notice
    // that its event is gone and stop, so b is not called.
    Event<>* raw = hook.get();
    raw->Invoke();

    EXPECT_EQ(log.Joined(), "a");
    EXPECT_EQ(hook, nullptr);
}

TEST(EventTest, MovingTheHookFromItsListenerEndsTheRaiseAndKeepsTheListeners) {
    CallLog log;
    Dummy x(&log, "x");
    Event<> hook;
    Event<> moved;
    bool once = true;
    BindTo(hook, x);
    hook.AddListener([&] {
        log.Add("a");
        // The flag stops the listener from moving again when the second raise reaches it through
        // the new hook. The running raise ends with the move, so b is first called when the new
        // hook is raised.
        if (std::exchange(once, false)) moved = std::move(hook);
    });
    hook.AddListener([&] { log.Add("b"); });

    hook.Invoke();
    EXPECT_EQ(log.Joined(), "x a");

    log.Clear();
    moved.Invoke();
    EXPECT_EQ(log.Joined(), "x a b");
    EXPECT_EQ(hook.ListenerCount() + hook.BindingCount(), 0u);
}

// ---- identity -----------------------------------------------------------------------------

struct RemoveCase {
    const char* name;
    bool (*remove)(Event<>&, Dummy& added, Dummy& other);
    const char* after;
};

void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

class EventRemoveByIdentity : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(EventRemoveByIdentity, RemovesOnlyTheSameObjectAndOperation) {
    CallLog log;
    Dummy added(&log, "a"), other(&log, "b");
    Event<> hook;
    hook.AddListener(&added, &Dummy::Hit);

    const bool removed = GetParam().remove(hook, added, other);

    hook.Invoke();
    EXPECT_EQ(log.Joined(), GetParam().after);
    // Removal must report true exactly when the listener is gone, which shows as an empty log.
    EXPECT_EQ(removed, log.calls.empty());
}

// A listener is identified by object and operation together, so a call that differs in either one
// leaves it in place. A null object or an unset token matches nothing and simply returns false.
const RemoveCase kRemoveCases[] = {
    {"SameObjectSameOperation", [](Event<>& h, Dummy& a, Dummy&) { return h.RemoveListener(&a, &Dummy::Hit); }, ""},
    {"SameObjectOtherOperation", [](Event<>& h, Dummy& a, Dummy&) { return h.RemoveListener(&a, &Dummy::Other); }, "a"},
    {"OtherObjectSameOperation", [](Event<>& h, Dummy&, Dummy& b) { return h.RemoveListener(&b, &Dummy::Hit); }, "a"},
    {"NullObject",
     [](Event<>& h, Dummy&, Dummy&) { return h.RemoveListener(static_cast<Dummy*>(nullptr), &Dummy::Hit); }, "a"},
    {"UnsetToken", [](Event<>& h, Dummy&, Dummy&) { return h.RemoveListener(ListenerToken{}); }, "a"},
};

INSTANTIATE_TEST_SUITE_P(Cases, EventRemoveByIdentity, ::testing::ValuesIn(kRemoveCases),
                         [](const ::testing::TestParamInfo<RemoveCase>& info) { return info.param.name; });

TEST(EventTest, RemovingADuplicateRemovesOnlyTheFirst) {
    CallLog log;
    Dummy a(&log, "a"), b(&log, "b");
    Event<> hook;
    hook.AddListener(&a, &Dummy::Hit);
    hook.AddListener(&b, &Dummy::Hit);
    hook.AddListener(&a, &Dummy::Hit);

    // The list a, b, a becomes b, a: the earliest match goes and the rest keep their order.
    EXPECT_TRUE(hook.RemoveListener(&a, &Dummy::Hit));
    hook.Invoke();

    EXPECT_EQ(log.Joined(), "b a");
}

TEST(EventTest, TokensNameExactlyOneAdd) {
    CallLog log;
    Dummy a(&log, "a");
    Event<> hook, otherHook;
    const ListenerToken first = hook.AddListener(&a, &Dummy::Hit);
    const ListenerToken second = hook.AddListener([&] { log.Add("fn"); });
    // Same object and operation as the first add, but in another hook: its token must differ and
    // must not work on this one.
    const ListenerToken elsewhere = otherHook.AddListener(&a, &Dummy::Hit);

    EXPECT_TRUE(first.IsSet());
    EXPECT_NE(first, second);
    EXPECT_NE(first, elsewhere);
    EXPECT_FALSE(hook.RemoveListener(elsewhere));
    EXPECT_TRUE(hook.RemoveListener(first));
    EXPECT_FALSE(hook.RemoveListener(first));

    hook.Invoke();
    EXPECT_EQ(log.Joined(), "fn");
}

TEST(EventTest, RefusesEmptyListeners) {
    Event<> hook;
    // A refused listener is not stored and hands back an unset token, so the caller can tell.
    EXPECT_FALSE(hook.AddListener(std::function<void()>{}).IsSet());
    EXPECT_FALSE(hook.AddListener(static_cast<Dummy*>(nullptr), &Dummy::Hit).IsSet());
    hook.AddBinding(nullptr, nullptr);

    hook.Invoke();
    EXPECT_EQ(hook.ListenerCount() + hook.BindingCount(), 0u);
}

// ---- lifetime -----------------------------------------------------------------------------

TEST(EventTest, DestroyedOwnersAreSkippedAndDropped) {
    CallLog log;
    Plain plain{&log, "plain"};
    auto member = std::make_unique<Dummy>(&log, "member");
    auto owner = std::make_unique<Dummy>(&log, "owner");
    Event<> hook;
    hook.AddListener(member.get(), &Dummy::Hit);
    // The function does not use the owner; the owner is passed so that the listener ends with it.
    hook.AddListener(owner.get(), [&] { log.Add("owned fn"); });
    hook.AddListener(&plain, &Plain::Hit);
    ASSERT_EQ(hook.ListenerCount(), 3u);

    member.reset();
    owner.reset();
    hook.Invoke();

    EXPECT_EQ(log.Joined(), "plain");
    // The count is read after a raise; by then the two dead entries are gone and the plain one is
    // left.
    EXPECT_EQ(hook.ListenerCount(), 1u);
}

TEST(EventTest, OwnerIsTrackedEvenWhenTheOperationBelongsToANonObjectBase) {
    struct Mixin {
        virtual ~Mixin() = default;
        virtual void Ping() { log->Add("ping"); }
        CallLog* log = nullptr;
    };
    struct Both : Dummy, Mixin {};
    CallLog log;
    auto both = std::make_unique<Both>();
    both->Mixin::log = &log;
    Event<> hook;
    // Mixin knows nothing of object lifetimes, so the tracking has to come from the type of the
    // pointer passed in, Both, which is also a Dummy.
    hook.AddListener(both.get(), &Mixin::Ping);

    hook.Invoke();
    both.reset();
    hook.Invoke();

    EXPECT_EQ(log.Joined(), "ping");
}

TEST(EventTest, ANewObjectAtADeadOwnersAddressIsNotItsListener) {
    CallLog log;
    alignas(Dummy) unsigned char storage[sizeof(Dummy)];
    Event<> hook;
    Dummy* first = new (storage) Dummy(&log, "first");
    hook.AddListener(first, &Dummy::Hit);
    first->~Dummy();
    // Placement new puts the second object at the address of the first, so a comparison by address
    // alone would take it for the registered listener; the hook must also know that the first one
    // has died.
    Dummy* second = new (storage) Dummy(&log, "second");
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));

    EXPECT_FALSE(hook.RemoveListener(second, &Dummy::Hit));
    hook.Invoke();

    EXPECT_EQ(log.Joined(), "");
    second->~Dummy();
}

TEST(EventTest, ABindingWhoseTargetIsDestroyedIsSkipped) {
    CallLog log;
    auto x = std::make_unique<Dummy>(&log, "x");
    Dummy y(&log, "y");
    Event<int> hook;
    BindTo(hook, *x);
    BindTo(hook, y);

    // The dead binding is passed over without stopping the raise, so y still gets the 5.
    x.reset();
    hook.Invoke(5);

    EXPECT_EQ(log.Joined(), "y=5");
}

// ---- copying ------------------------------------------------------------------------------

struct CopyRig {
    CallLog log;
    Dummy x{&log, "x"}, y{&log, "y"}, a{&log, "a"}, b{&log, "b"};
    Event<> hook;

    CopyRig() {
        BindTo(hook, x);
        hook.AddListener(&a, &Dummy::Hit);
    }
    std::string RaiseLog(Event<>& event) {
        log.Clear();
        event.Invoke();
        return log.Joined();
    }
};

TEST(EventTest, ACopyKeepsBindingsAndDropsCodeListeners) {
    CopyRig rig;
    Event<> copy(rig.hook);

    EXPECT_EQ(copy.BindingCount(), 1u);
    EXPECT_EQ(copy.ListenerCount(), 0u);
    EXPECT_EQ(rig.RaiseLog(copy), "x");
    EXPECT_EQ(rig.RaiseLog(rig.hook), "x a");
}

TEST(EventTest, AssigningReplacesBindingsAndKeepsTheTargetsCodeListeners) {
    CopyRig rig;
    Event<> target;
    BindTo(target, rig.y);
    target.AddListener(&rig.b, &Dummy::Hit);

    // The binding to y is replaced by the one to x; code listeners do not take part, so b stays
    // and a is not brought along.
    target = rig.hook;

    EXPECT_EQ(rig.RaiseLog(target), "x b");
}

TEST(EventTest, MovingKeepsEverything) {
    CopyRig rig;
    // Unlike a copy, a move takes the code listener a along and leaves the source empty.
    Event<> moved(std::move(rig.hook));

    EXPECT_EQ(rig.RaiseLog(moved), "x a");
    EXPECT_EQ(rig.hook.BindingCount() + rig.hook.ListenerCount(), 0u);

    Event<> assigned;
    assigned = std::move(moved);
    EXPECT_EQ(rig.RaiseLog(assigned), "x a");
}

TEST(EventTest, ACopyMadeInsideInstantiateBindsToTheCopiedTarget) {
    CallLog log;
    Dummy original(&log, "original");
    Event<> hook;
    BindTo(hook, original);

    std::unique_ptr<Dummy> copiedTarget;
    std::unique_ptr<Event<>> copiedHook;
    {
        CloneContext clone;
        // The mapping must exist before the copies are made: it says which handle stands in for
        // the original's, so that the copied hook's binding leads to the new Dummy instead of the
        // old one.
        clone.Map(original.Handle(), ObjectRegistry::Reserve());
        copiedTarget = std::make_unique<Dummy>(original);
        copiedHook = std::make_unique<Event<>>(hook);
    }
    // The copy came with the original's tag, so it is renamed to tell the two apart in the log.
    copiedTarget->tag = "copy";

    copiedHook->Invoke();
    hook.Invoke();

    EXPECT_EQ(log.Joined(), "copy original");
}

}  // namespace
}  // namespace engine::test
