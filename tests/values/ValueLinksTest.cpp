#include "tests/support/RuntimeTest.h"
#include "values/links/CapControllerLink.h"
#include "values/links/ValueLinks.h"

#include <gtest/gtest.h>

namespace {

class ValueLinksTest : public testsupport::RuntimeTest {};

// A hole in the list (a link left out of the content by mistake) is named, with its place.
TEST_F(ValueLinksTest, AnUnsetLinkIsReportedWithItsPlace) {
    CapControllerLink room;
    engine::GameObject* managers = Make("Managers");
    managers->SetActive(false);
    auto* links = managers->AddComponent<ValueLinks>();
    links->links = {&room, nullptr};
    managers->SetActive(true);
    EXPECT_TRUE(log.Contains("ValueLinks on 'Managers': link 1 is not set."));
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);
}

}  // namespace
