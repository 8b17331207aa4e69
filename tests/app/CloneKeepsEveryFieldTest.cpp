#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueCodec.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using nlohmann::json;

// Reference targets are named by where they live: inside the original's subtree ("inside:"),
// outside it ("outside:"), or assets ("asset:"). The copies of inside targets are renamed
// "copy:" once the clone is made, so an encoded reference tells which object it points at.
constexpr std::string_view kInside = "inside:";
constexpr std::string_view kCopy = "copy:";

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// The value a correct clone encodes: the original's, with every reference into the subtree
// pointing at the copy instead.
json AsInClone(const json& value) {
    if (value.is_string() && StartsWith(value.get<std::string>(), kInside))
        return std::string(kCopy) + value.get<std::string>().substr(kInside.size());
    if (!value.is_structured()) return value;
    json out = value;
    for (auto& item : out) item = AsInClone(item);
    return out;
}

struct Field {
    const engine::TypeInfo* owner;
    const engine::FieldInfo* info;
};

std::vector<Field> AllFields(const engine::TypeInfo& type) {
    std::vector<Field> fields;
    for (const engine::TypeInfo* t = &type; t != nullptr; t = t->Base())
        for (const engine::FieldInfo& f : t->Fields()) fields.push_back({t, &f});
    return fields;
}

void* Address(const Field& field, engine::Object& object) {
    return field.info->address(field.owner->FromObject(&object));
}

json Encoded(const Field& field, engine::Object& object) {
    return field.info->codec->Write(Address(field, object));
}

// Makes up a value of any field's shape from its codec's type name, different from the current
// one: numbers move, flags flip, texts change, enumerations take another name, lists get two
// elements, records a new value in each field, and references a target inside or outside.
class ValueMaker {
public:
    // Which side a lone reference points to; the elements of a list take both.
    bool insideFirst = true;

    std::optional<json> Make(const std::string& type, const json& current) const {
        if (StartsWith(type, "list of ")) return List(type.substr(8));
        if (type.size() > 8 && type.ends_with(" or null"))
            return Make(type.substr(0, type.size() - 8), current.is_null() ? json() : current);
        if (StartsWith(type, "reference to ")) return json(insideFirst ? "inside" : "outside");
        if (std::optional<json> plain = Plain(type, current)) return plain;
        if (const engine::TypeInfo* info = engine::TypeRegistry::Find(type))
            return Registered(*info, current);
        return Scalar(current);
    }

private:
    std::optional<json> List(const std::string& element) const {
        ValueMaker first = *this, second = *this;
        first.insideFirst = true;
        second.insideFirst = false;
        std::optional<json> a = first.Make(element, json()), b = second.Make(element, json());
        if (!a || !b) return std::nullopt;
        return json::array({*a, *b});
    }

    static std::optional<json> Plain(const std::string& type, const json& current) {
        const auto pick = [&](json a, json b) { return current == a ? b : a; };
        if (type == "bool") return current.is_boolean() ? json(!current.get<bool>()) : json(true);
        if (type == "int") return pick(1, 2);
        if (type == "float") return pick(0.375, 0.625);
        if (type == "string") return current.is_string() ? json(current.get<std::string>() + "x") : json("x");
        if (type == "vector2") return pick({0.25, 0.5}, {0.75, 1.25});
        if (type == "vector3") return pick({0.25, 0.5, 0.75}, {1.25, 1.5, 1.75});
        if (type == "vector4") return pick({0.25, 0.5, 0.75, 1.0}, {1.25, 1.5, 1.75, 2.0});
        if (type == "rotation") return pick({10.0, 20.0, 30.0}, {40.0, 50.0, 60.0});
        if (type == "colour") return pick("#336699CC", "#996633AA");
        if (type == "curve") return Curve(current.is_array() && current.size() == 2 ? 0.5 : 0.25);
        if (type == "event hook") return std::nullopt;
        return std::nullopt;
    }

    static json Curve(double value) {
        return json::array(
            {{{"time", 0.0}, {"value", value}, {"inTangent", 0.0}, {"outTangent", 0.0}},
             {{"time", 1.0}, {"value", 1.0 - value}, {"inTangent", 0.0}, {"outTangent", 0.0}}});
    }

    std::optional<json> Registered(const engine::TypeInfo& info, const json& current) const {
        if (info.GetKind() == engine::TypeInfo::Kind::Enum) {
            for (const engine::TypeInfo::EnumValue& v : info.EnumValues())
                if (json(v.name) != current && json(v.number) != current) return json(v.name);
            return std::nullopt;
        }
        if (info.GetKind() != engine::TypeInfo::Kind::Record) return std::nullopt;
        const json base = current.is_object() ? current : info.Defaults();
        json out = json::object();
        for (const Field& field : AllFields(info)) {
            const json now = base.contains(field.info->name) ? base[field.info->name] : json();
            if (std::optional<json> v = Make(field.info->codec->TypeName(), now)) out[field.info->name] = *v;
        }
        if (out.empty()) return std::nullopt;
        return out;
    }

    static std::optional<json> Scalar(const json& current) {
        if (current.is_boolean()) return !current.get<bool>();
        if (current.is_number_integer() || current.is_number_unsigned())
            return current.get<std::int64_t>() == 1 ? 2 : 1;
        if (current.is_number_float()) return current.get<double>() == 0.375 ? 0.625 : 0.375;
        if (current.is_string()) return current.get<std::string>() + "x";
        return std::nullopt;
    }
};

// Objects references can point at: one of every component type outside the original's
// subtree, copies of them made inside it on demand, and one asset of every asset type.
class Targets {
public:
    Targets(engine::Runtime& runtime, engine::GameObject& holder) : runtime_(runtime) {
        outsideObject_ = runtime.CreateGameObject("outside:object", holder.GetTransform());
        outsideObject_->GetTransform()->SetName("outside:Transform");
        for (const engine::TypeInfo* type : engine::TypeRegistry::All()) {
            if (type->GetKind() == engine::TypeInfo::Kind::Asset) AddAsset(*type);
            if (type->GetKind() == engine::TypeInfo::Kind::Component) AddOutside(*type, holder);
        }
    }

    // Points every reference `context` read at a target, as its value ("inside" or "outside") asks.
    void Resolve(engine::ReadContext& context, engine::GameObject& subject) {
        for (engine::ReadContext::PendingReference& ref : context.References()) {
            const bool inside = ref.path == "inside";
            switch (ref.kind) {
                case engine::RefKind::SceneObject:
                    ref.assign(inside ? &InsideObject(subject) : outsideObject_);
                    break;
                case engine::RefKind::Component:
                    if (const engine::TypeInfo* type = MatchingType(ref))
                        ref.assign(inside ? &Inside(*type, subject) : outside_[type]);
                    else  // a Transform, which every object has
                        ref.assign((inside ? InsideObject(subject) : *outsideObject_).GetTransform());
                    break;
                case engine::RefKind::Asset:
                    for (const auto& asset : assets_)
                        if (ref.assign(asset.get())) break;
                    break;
            }
        }
        context.References().clear();
    }

    // The subject's targets are made afresh for each subject.
    void Forget() {
        inside_.clear();
        insideObject_ = nullptr;
    }

private:
    static void NameAll(engine::GameObject& object, std::string_view prefix) {
        for (const auto& c : object.Components())
            if (const engine::TypeInfo* t = engine::TypeRegistry::Of(*c))
                c->SetName(std::string(prefix) + t->Name());
    }

    void AddAsset(const engine::TypeInfo& type) {
        std::unique_ptr<engine::Asset> asset = type.CreateAsset();
        if (asset == nullptr) return;
        asset->SetName("asset:" + type.Name());
        assets_.push_back(std::move(asset));
    }

    void AddOutside(const engine::TypeInfo& type, engine::GameObject& holder) {
        engine::GameObject* object =
            runtime_.CreateGameObject("outside:" + type.Name(), holder.GetTransform());
        engine::Component* component = Attach(type, *object);
        NameAll(*object, "outside:");
        if (component != nullptr) outside_[&type] = component;
    }

    static engine::Component* Attach(const engine::TypeInfo& type, engine::GameObject& object) {
        if (type.Type() == typeid(engine::Transform)) return object.GetTransform();
        std::unique_ptr<engine::Component> made = type.CreateComponent();
        if (made == nullptr) return nullptr;
        return object.AddComponent(std::move(made), type.Moments(), type.Clone());
    }

    // The component type whose outside target the reference takes.
    const engine::TypeInfo* MatchingType(engine::ReadContext::PendingReference& ref) {
        auto known = matched_.find(ref.type);
        if (known != matched_.end()) return known->second;
        for (const auto& [type, component] : outside_) {
            if (ref.assign(component)) return matched_[ref.type] = type;
        }
        return matched_[ref.type] = nullptr;
    }

    engine::GameObject& InsideObject(engine::GameObject& subject) {
        if (insideObject_ == nullptr) {
            insideObject_ = runtime_.CreateGameObject("inside:object", subject.GetTransform());
            insideObject_->GetTransform()->SetName("inside:Transform");
        }
        return *insideObject_;
    }

    engine::Component& Inside(const engine::TypeInfo& type, engine::GameObject& subject) {
        engine::Component*& made = inside_[&type];
        if (made == nullptr) {
            engine::GameObject* object =
                runtime_.CreateGameObject("inside:" + type.Name(), subject.GetTransform());
            made = Attach(type, *object);
            NameAll(*object, kInside);
        }
        return *made;
    }

    engine::Runtime& runtime_;
    engine::GameObject* outsideObject_ = nullptr;
    engine::GameObject* insideObject_ = nullptr;
    std::map<const engine::TypeInfo*, engine::Component*> outside_;
    std::map<const engine::TypeInfo*, engine::Component*> inside_;
    std::map<const std::type_info*, const engine::TypeInfo*> matched_;
    std::vector<std::unique_ptr<engine::Asset>> assets_;
};

void RenameCopies(engine::GameObject& object) {
    if (StartsWith(object.Name(), kInside))
        object.SetName(std::string(kCopy) + object.Name().substr(kInside.size()));
    for (const auto& c : object.Components())
        if (StartsWith(c->Name(), kInside)) c->SetName(std::string(kCopy) + c->Name().substr(kInside.size()));
    for (engine::Transform* child : object.GetTransform()->Children()) RenameCopies(*child->GetGameObject());
}

engine::Component* SameTypeIn(engine::GameObject& object, const engine::TypeInfo* type) {
    for (const auto& c : object.Components())
        if (engine::TypeRegistry::Of(*c) == type) return c.get();
    return nullptr;
}

struct Tally {
    int checked = 0, lists = 0, records = 0, references = 0;
    std::vector<std::string> dropped;

    void Count(const std::string& typeName, const json& value) {
        ++checked;
        if (StartsWith(typeName, "list of")) ++lists;
        if (value.is_object()) ++records;
        if (AsInClone(value) != value || StartsWith(typeName, "reference to")) ++references;
    }
};

// Gives every field of `type` another value on a fresh original, clones it and compares each
// field's encoding with what a faithful clone holds.
void CheckType(const engine::TypeInfo& type, const ValueMaker& maker, engine::Runtime& runtime,
               engine::GameObject& holder, Targets& targets, Tally& tally) {
    std::unique_ptr<engine::Component> made = type.CreateComponent();
    if (made == nullptr) return;
    engine::GameObject* original = runtime.CreateGameObject(type.Name(), holder.GetTransform());
    engine::Component* component = original->AddComponent(std::move(made), type.Moments(), type.Clone());
    ASSERT_NE(component, nullptr) << type.Name();
    targets.Forget();
    std::vector<std::pair<Field, json>> set;
    for (const Field& field : AllFields(type)) {
        const json before = Encoded(field, *component);
        const std::optional<json> other = maker.Make(field.info->codec->TypeName(), before);
        if (!other) continue;
        engine::ReadContext context("(test)");
        field.info->codec->Read(*other, Address(field, *component), context);
        targets.Resolve(context, *original);
        const json after = Encoded(field, *component);
        if (context.Failed() || after == before) continue;  // a value it refuses
        set.push_back({field, after});
    }
    engine::GameObject* copy = runtime.Instantiate(*original, holder.GetTransform());
    ASSERT_NE(copy, nullptr) << type.Name();
    RenameCopies(*copy);
    engine::Component* cloned = SameTypeIn(*copy, &type);
    ASSERT_NE(cloned, nullptr) << type.Name();
    for (const auto& [field, value] : set) {
        tally.Count(field.info->codec->TypeName(), value);
        const json got = Encoded(field, *cloned), want = AsInClone(value);
        if (got != want)
            tally.dropped.push_back(type.Name() + "." + field.info->name + ": " + got.dump() +
                                    " instead of " + want.dump());
    }
}

// A field registered for content but left out of a hand-written copy is silently dropped by every
// copy the game makes of a template. Each field that can take another value here gets one (lists,
// records and references included), and the copy must hold it: a reference to an object inside
// the copied subtree points at that object's copy, one to an object outside it stays.
TEST(CloneKeepsEveryFieldTest, EveryRegisteredFieldOfEveryComponentSurvivesAClone) {
    engine::LogCapture quiet;
    engine::Runtime runtime;
    engine::GameObject* holder = runtime.CreateHiddenHolder("Originals");
    Targets targets(runtime, *holder);
    Tally tally;
    for (const bool insideFirst : {true, false}) {
        ValueMaker maker;
        maker.insideFirst = insideFirst;
        for (const engine::TypeInfo* type : engine::TypeRegistry::All()) {
            if (type->GetKind() != engine::TypeInfo::Kind::Component || type->Clone() == nullptr) continue;
            CheckType(*type, maker, runtime, *holder, targets, tally);
        }
    }
    EXPECT_GT(tally.checked, 800);
    EXPECT_GT(tally.lists, 40);
    EXPECT_GT(tally.records, 60);
    EXPECT_GT(tally.references, 200);
    EXPECT_TRUE(tally.dropped.empty()) << [&] {
        std::string all;
        for (const std::string& d : tally.dropped) all += d + "\n";
        return all;
    }();
}

}  // namespace
