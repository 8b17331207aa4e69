#include "kit/utilities/relays/AnimationClipEventRedirector.h"

#include "engine/reflect/Reflect.h"

namespace ZUtilities {

using Redirector = AnimationClipEventRedirector;

// Clip events name these operations, so the names must stay exactly as they are.
const engine::TypeInfo& AnimationClipEventRedirector::typeInfo =
    engine::Reflect<Redirector>("AnimationClipEventRedirector")
        .Base<engine::Component>()
        .Hook("OnEvent1", &Redirector::OnEvent1)
        .Hook("OnEvent2", &Redirector::OnEvent2)
        .Hook("OnEvent3", &Redirector::OnEvent3)
        .Hook("OnEvent4", &Redirector::OnEvent4)
        .Hook("OnEvent5", &Redirector::OnEvent5)
        .Hook("OnEvent6", &Redirector::OnEvent6)
        .Hook("OnEvent7", &Redirector::OnEvent7)
        .Hook("OnEvent8", &Redirector::OnEvent8)
        .Hook("OnEvent9", &Redirector::OnEvent9)
        .Hook("OnEvent10", &Redirector::OnEvent10)
        .Operation("Event1", &Redirector::Event1)
        .Operation("Event2", &Redirector::Event2)
        .Operation("Event3", &Redirector::Event3)
        .Operation("Event4", &Redirector::Event4)
        .Operation("Event5", &Redirector::Event5)
        .Operation("Event6", &Redirector::Event6)
        .Operation("Event7", &Redirector::Event7)
        .Operation("Event8", &Redirector::Event8)
        .Operation("Event9", &Redirector::Event9)
        .Operation("Event10", &Redirector::Event10);

}  // namespace ZUtilities
