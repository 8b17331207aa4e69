/*
 * Holds references to link assets and, on Awake, logs an error for each entry that is unset.
 */
#include "values/links/ValueLinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

const engine::TypeInfo& ValueLinks::typeInfo =
    engine::Reflect<ValueLinks>("ValueLinks").Base<engine::Component>().Field("links", &ValueLinks::links);

void ValueLinks::Awake() {
    for (std::size_t i = 0; i < links.size(); ++i) {
        // Unset entries stay in the list; the logged index counts from 0.
        if (!links[i])
            engine::Log::Error("ValueLinks on '" + GetGameObject()->Name() + "': link " + std::to_string(i) +
                               " is not set.");
    }
}
