#pragma once

#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeInfo.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

// Small pieces shared by the content readers: checking the keys of a JSON object, reading the
// field values of a registered type into a live object, and suggesting the name that was meant.
class ContentSyntax {
public:
    // Reports every key of `value` that is not in `allowed`, naming what `value` is ("an object")
    // and the keys it takes.
    static void CheckKeys(const nlohmann::json& value, std::initializer_list<std::string_view> allowed,
                          const std::string& what, ReadContext& context);
    // Reads every member of `members` (except `skip`) into the field of that name of `object`,
    // whose registered type is `type`; unknown fields and wrong values are reported at their place.
    static void ReadFields(const TypeInfo& type, Object& object, const nlohmann::json& members,
                           ReadContext& context, std::string_view skip = {});
    // " (did you mean 'speed'?)" when one of `candidates` is close to `name`, otherwise "".
    static std::string Suggest(std::string_view name, const std::vector<std::string>& candidates);
    // The registered type names of one kind, for suggestions.
    static std::vector<std::string> TypeNames(TypeInfo::Kind kind);
    // Registered as `kind`, or null with an error: "unknown component type 'Foo'".
    static const TypeInfo* FindType(const std::string& name, TypeInfo::Kind kind, ReadContext& context);
    static const char* KindName(TypeInfo::Kind kind);
    // Puts errors in the order of their places in the file ("/objects/2" before "/objects/10"),
    // keeping the order of errors at the same place.
    static void SortByPlace(std::vector<ContentError>& errors);
};

}  // namespace engine
