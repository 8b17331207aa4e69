/*
 * Checks and reads JSON objects against the registered types, reporting through a ReadContext and
 * carrying on, so that one pass can gather several errors. A Step opened around a key puts the
 * errors reported inside it at that key's place. FindType turns a type name into its TypeInfo,
 * ReadFields uses such a TypeInfo to write member values straight into a live object, and both
 * hand an unknown name to Suggest, which picks the nearest candidate by edit distance. SortByPlace
 * orders gathered errors by comparing their pointers token by token.
 */
#include "engine/content/ContentSyntax.h"

#include "engine/core/Object.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Counts the single-character insertions, deletions and replacements that turn a into b, ignoring
// case, with one row of the usual table. Before round i, row[j] is the distance from the first i -
// 1 characters of a to the first j of b; diagonal keeps the value the loop has just overwritten.
// "sped" to "speed" gives 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t above = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Lists the fields of the type itself first, then those of its bases, so inherited fields can be
// suggested as well.
std::vector<std::string> FieldNames(const TypeInfo& type) {
    std::vector<std::string> out;
    for (const TypeInfo* t = &type; t != nullptr; t = t->Base()) {
        for (const FieldInfo& f : t->Fields()) out.push_back(f.name);
    }
    return out;
}

// Token by token; numbers (list indices) as numbers.
bool PlaceBefore(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        std::size_t ie = a.find('/', i + 1), je = b.find('/', j + 1);
        std::string_view ta =
            std::string_view(a).substr(i, ie == std::string::npos ? std::string::npos : ie - i);
        std::string_view tb =
            std::string_view(b).substr(j, je == std::string::npos ? std::string::npos : je - j);
        if (ta != tb) {
            auto numeric = [](std::string_view t) {
                return t.size() > 1 && std::all_of(t.begin() + 1, t.end(), [](char c) {
                           return std::isdigit(static_cast<unsigned char>(c));
                       });
            };
            // Tokens keep their leading slash. Between numbers of different length the shorter is
            // smaller, so "/2" comes before "/10"; at equal length, comparing the text already
            // gives the numeric order.
            if (numeric(ta) && numeric(tb) && ta.size() != tb.size()) return ta.size() < tb.size();
            return ta < tb;
        }
        // One place encloses the other, or they are equal: the enclosing place comes first, and
        // equal places must give false for the sort to be valid.
        if (ie == std::string::npos || je == std::string::npos)
            return ie == std::string::npos && je != std::string::npos;
        i = ie;
        j = je;
    }
    // Reached only when one of the pointers is empty, as the loop otherwise returns; the empty one
    // goes first.
    return a.size() < b.size();
}

}  // namespace

void ContentSyntax::SortByPlace(std::vector<ContentError>& errors) {
    std::stable_sort(errors.begin(), errors.end(), [](const ContentError& a, const ContentError& b) {
        return PlaceBefore(a.pointer, b.pointer);
    });
}

// value has to be a JSON object: key() throws on the elements of an array.
void ContentSyntax::CheckKeys(const nlohmann::json& value, std::initializer_list<std::string_view> allowed,
                              const std::string& what, ReadContext& context) {
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
        std::string list;
        for (std::string_view key : allowed) list += (list.empty() ? "" : ", ") + std::string(key);
        ReadContext::Step step(context, it.key());
        context.Error(what + " has no '" + it.key() + "'; it takes " + list);
    }
}

// Members are written in place and fields that members does not name are left alone, so the object
// keeps its earlier values for them.
void ContentSyntax::ReadFields(const TypeInfo& type, Object& object, const nlohmann::json& members,
                               ReadContext& context, std::string_view skip) {
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (it.key() == skip) continue;
        ReadContext::Step step(context, it.key());
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = type.FindField(it.key(), &owner);
        if (field == nullptr) {
            context.Error(type.Name() + " has no field '" + it.key() + "'" +
                          Suggest(it.key(), FieldNames(type)));
            continue;
        }
        // field->address works on the pointer that the owning type makes of the object, and the
        // owner can be a base of type, so the plain Object address will not do.
        void* self = owner->FromObject(&object);
        if (self == nullptr) {
            context.Error("'" + object.Name() + "' is not a " + owner->Name());
            continue;
        }
        field->codec->Read(it.value(), field->address(self), context);
    }
}

std::string ContentSyntax::Suggest(std::string_view name, const std::vector<std::string>& candidates) {
    const std::string* best = nullptr;
    std::size_t bestDistance = 3;  // further than two edits is a different word
    for (const std::string& c : candidates) {
        std::size_t d = EditDistance(name, c);
        // Strictly less, so of equally near candidates the first one wins.
        if (d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    }
    return best ? " (did you mean '" + *best + "'?)" : std::string();
}

std::vector<std::string> ContentSyntax::TypeNames(TypeInfo::Kind kind) {
    std::vector<std::string> out;
    for (const TypeInfo* t : TypeRegistry::All()) {
        if (t->GetKind() == kind) out.push_back(t->Name());
    }
    return out;
}

const char* ContentSyntax::KindName(TypeInfo::Kind kind) {
    switch (kind) {
        case TypeInfo::Kind::Component:
            return "component";
        case TypeInfo::Kind::Asset:
            return "asset";
        case TypeInfo::Kind::Record:
            return "record";
        case TypeInfo::Kind::Enum:
            return "enumeration";
    }
    return "?";
}

const TypeInfo* ContentSyntax::FindType(const std::string& name, TypeInfo::Kind kind, ReadContext& context) {
    const TypeInfo* type = TypeRegistry::Find(name);
    if (type == nullptr) {
        context.Error(std::string("unknown ") + KindName(kind) + " type '" + name + "'" +
                      Suggest(name, TypeNames(kind)));
        return nullptr;
    }
    if (type->GetKind() != kind) {
        context.Error("'" + name + "' is a registered " + KindName(type->GetKind()) + " type, not a " +
                      KindName(kind) + " type");
        return nullptr;
    }
    return type;
}

}  // namespace engine
