/*
 * Places the object at the linked transform's position plus an offset each LateUpdate; the offset
 * is either set as a field or measured by Link.
 */
#include "kit/utilities/motions/LinkPosition.h"

#include "engine/reflect/Reflect.h"

namespace ZUtilities {

const engine::TypeInfo& LinkPosition::typeInfo = engine::Reflect<LinkPosition>("LinkPosition")
                                                     .Base<engine::Component>()
                                                     .Field("linkTo", &LinkPosition::linkTo)
                                                     .Field("offset", &LinkPosition::offset);

void LinkPosition::LateUpdate() {
    if (linkTo) GetTransform()->SetPosition(linkTo->Position() + offset);
}

void LinkPosition::Link(engine::Transform* to) {
    linkTo = to;
    // With the object at x = 5 and the target at x = 2 the offset is 3, so linking causes no jump.
    // Null ends the following and keeps the old offset.
    if (to != nullptr) offset = GetTransform()->Position() - to->Position();
}

}  // namespace ZUtilities
