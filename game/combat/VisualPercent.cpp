/*
 * Registers the two fields of VisualPercent by name for reflection, so that content can set the
 * object and its threshold.
 */
#include "game/combat/VisualPercent.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

const engine::TypeInfo& VisualPercent::typeInfo = engine::Reflect<VisualPercent>("VisualPercent")
                                                      .Field("obj", &VisualPercent::obj)
                                                      .Field("percentage", &VisualPercent::percentage);
