#pragma once

#include "engine/reflect/Codecs.h"
#include "engine/reflect/ReadContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace testsupport {

// Reads `json`'s fields into `object` as a content file would, and returns the faults found.
template <class T>
std::vector<engine::ContentError> ReadFields(T& object, const char* json) {
    engine::ReadContext context("scene.json");
    const nlohmann::json values = nlohmann::json::parse(json);
    for (auto it = values.begin(); it != values.end(); ++it) {
        engine::ReadContext::Step step(context, it.key());
        const engine::FieldInfo* field = T::typeInfo.FindField(it.key());
        EXPECT_NE(field, nullptr) << it.key();
        if (field == nullptr) continue;
        field->codec->Read(it.value(), field->address(T::typeInfo.FromObject(&object)), context);
    }
    return context.Errors();
}

}  // namespace testsupport
