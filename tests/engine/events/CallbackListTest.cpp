/*
 * Tests the list of listeners added from code: calling order, removal during a raise, copying and
 * the class-wide variant. A raise works through the listeners present when it began, so a removal
 * made by a listener counts from the following raise. Listeners belong to one list object and do
 * not follow it into copies.
 */
#include "engine/events/CallbackList.h"

#include "engine/core/StaticState.h"
#include "engine/events/StaticCallbackList.h"
#include "tests/engine/events/EventsTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {
namespace {

struct Pair {
    void Got(const std::string& name, int amount) { log->Add(tag + ":" + name + "=" + std::to_string(amount)); }
    CallLog* log;
    std::string tag;
};

TEST(CallbackListTest, CallsEveryListenerInOrderWithAllArguments) {
    CallLog log;
    Pair first{&log, "first"};
    CallbackList<std::string, int> added;
    added.AddListener(&first, &Pair::Got);
    added.AddListener(
        [&](const std::string& name, int amount) { log.Add("fn:" + name + "=" + std::to_string(amount)); });

    added("Stick", 3);
    added.Invoke("Leaf", 1);

    EXPECT_EQ(log.Joined(), "first:Stick=3 fn:Stick=3 first:Leaf=1 fn:Leaf=1");
}

TEST(CallbackListTest, ListenersStayWithTheLiveListNotWithCopies) {
    CallLog log;
    Dummy a(&log, "a"), b(&log, "b");
    CallbackList<> list;
    list.AddListener(&a, &Dummy::Hit);

    CallbackList<> copy(list);
    CallbackList<> assigned;
    assigned.AddListener(&b, &Dummy::Hit);
    // Assignment brings no listeners over and leaves those of the target alone, so b stays and a
    // is not added.
    assigned = list;

    copy();
    assigned();
    EXPECT_EQ(log.Joined(), "b");
    EXPECT_EQ(copy.ListenerCount(), 0u);
}

TEST(CallbackListTest, RemovalWhileRaisedTakesEffectNextTime) {
    CallLog log;
    Dummy b(&log, "b");
    CallbackList<int> list;
    ListenerToken self;
    // The token is captured by reference because it is assigned after the lambda has been built.
    self = list.AddListener([&](int) {
        log.Add("a");
        list.RemoveListener(self);
        list.RemoveListener(&b, &Dummy::Take);
    });
    list.AddListener(&b, &Dummy::Take);

    list(1);
    list(2);

    EXPECT_EQ(log.Joined(), "a b=1");
    EXPECT_EQ(list.ListenerCount(), 0u);
}

CallbackList<int>& ClassWideList() {
    // Created on first use and kept until the process ends, so its listeners would outlast the
    // test that added them.
    static StaticCallbackList<int> list;
    return list;
}

TEST(CallbackListTest, AClassWideListIsEmptiedWhenTheRuntimeResets) {
    CallLog log;
    Dummy a(&log, "a");
    ClassWideList().AddListener(&a, &Dummy::Take);

    StaticState::ResetAll();
    ClassWideList().Invoke(1);
    EXPECT_EQ(ClassWideList().ListenerCount(), 0u);

    ClassWideList().AddListener(&a, &Dummy::Take);
    ClassWideList().Invoke(2);
    EXPECT_EQ(log.Joined(), "a=2");
    // Listener a dies with this test while the list lives on, so the list is emptied again.
    StaticState::ResetAll();
}

}  // namespace
}  // namespace engine::test
