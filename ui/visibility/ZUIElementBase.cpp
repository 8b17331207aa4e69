/*
 * Registers the state flag, four hooks and two operations that single elements and groups share,
 * so reflection reaches both kinds through the base type.
 */
#include "ui/visibility/ZUIElementBase.h"

#include "engine/reflect/Reflect.h"

// The operations are pointers to virtual methods, so calling one on a base object runs the
// override of its actual class. The strings are the registered names, separate from the C++
// identifiers.
const engine::TypeInfo& ZUIElementBase::typeInfo = engine::Reflect<ZUIElementBase>("ZUIElementBase")
                                                       .Base<engine::Component>()
                                                       .Field("Visible", &ZUIElementBase::Visible)
                                                       .Hook("OnShowStarted", &ZUIElementBase::OnShowStarted)
                                                       .Hook("OnShown", &ZUIElementBase::OnShown)
                                                       .Hook("OnHideStarted", &ZUIElementBase::OnHideStarted)
                                                       .Hook("OnHidden", &ZUIElementBase::OnHidden)
                                                       .Operation("ChangeVisibility", &ZUIElementBase::ChangeVisibility)
                                                       .Operation("ChangeVisibilityImmediate",
                                                                  &ZUIElementBase::ChangeVisibilityImmediate);
