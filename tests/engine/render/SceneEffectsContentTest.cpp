/*
 * Checks that sprites, particle effects and trails can be set up and driven purely from content.
 * Components are found by name in the type registry, filled from JSON through Read, and operated
 * by name through Call. The second test goes the whole way: it writes a scene file, loads it, and
 * expects the dust to be playing and emitting with no further call.
 */
#include "engine/reflect/Codecs.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/ReadFields.h"
#include "tests/support/RuntimeTest.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using SceneEffectsContentTest = testsupport::RuntimeTest;

template <class T>
std::vector<engine::ContentError> Read(T& object, const char* json) {
    return testsupport::ReadFields(object, json);
}

// Looks the operation up by name and lets the lookup fill in the type that owns it. The object
// pointer goes through that owner's FromObject before the call, so invoke gets the form its owner
// expects. A failed ASSERT leaves only this helper; the test calling it goes on.
template <class T>
void Call(T& object, const char* operation, engine::ArgValue argument = {}) {
    const engine::TypeInfo* owner = nullptr;
    const engine::OperationInfo* info = T::typeInfo.FindOperation(operation, &owner);
    ASSERT_NE(info, nullptr) << operation;
    info->invoke(owner->FromObject(&object), argument);
}

TEST_F(SceneEffectsContentTest, TheNewShapesAndEffectsReadFromContent) {
    // A scene file names components by these words, so each must be registered and able to create
    // an instance.
    for (const char* name : {"SpriteRenderer", "ParticleEffect", "TrailRenderer"}) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_NE(type->CreateComponent(), nullptr) << name;
    }

    auto* renderer = Make("Post")->AddComponent<engine::MeshRenderer>();
    for (const auto& [word, type] : {std::pair{"Capsule", engine::PrimitiveType::Capsule},
                                     std::pair{"Cylinder", engine::PrimitiveType::Cylinder},
                                     std::pair{"Quad", engine::PrimitiveType::Quad}}) {
        // Joins the pieces into, for example, {"mesh": "Capsule"}.
        const std::string json = std::string(R"({"mesh": ")") + word + "\"}";
        EXPECT_TRUE(Read(*renderer, json.c_str()).empty()) << word;
        EXPECT_EQ(renderer->mesh, type);
    }

    auto* sprite = Make("Area")->AddComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(Read(*sprite, R"({"color": "#00FF0080", "size": [4, 2]})").empty());
    EXPECT_EQ(sprite->color.ToHexRGBA(), "00FF0080");
    EXPECT_EQ(sprite->size, engine::Vector2(4, 2));
    // The colour's alpha of 80 in hex is about half, so the sprite has to be drawn blended.
    EXPECT_TRUE(sprite->IsBlended());

    auto* dust = Make("Dust")->AddComponent<engine::ParticleEffect>();
    EXPECT_TRUE(Read(*dust, R"({"maxParticles": 64, "rate": 12, "playOnAwake": true, "startColor": "#C8A060",
                                "startSize": 0.05, "minStartSpeed": 0.5, "maxStartSpeed": 1.5, "spread": 60,
                                "lifetime": 0.8, "gravity": [0, -2, 0]})")
                    .empty());
    EXPECT_EQ(dust->maxParticles, 64);
    EXPECT_FLOAT_EQ(dust->maxStartSpeed, 1.5f);
    EXPECT_EQ(dust->gravity, engine::Vector3(0, -2, 0));
    // Nothing has stepped since the fields were read, so the stream has added none of its own and
    // the count is exactly the 5 asked for.
    Call(*dust, "Emit", 5);
    EXPECT_EQ(dust->AliveCount(), 5u);
    EXPECT_EQ(dust->Capacity(), 64u);
    Call(*dust, "Play");
    EXPECT_TRUE(dust->IsPlaying());
    Call(*dust, "Stop");
    EXPECT_FALSE(dust->IsPlaying());
    Call(*dust, "Clear");
    EXPECT_EQ(dust->AliveCount(), 0u);

    auto* trail = Make("Runner")->AddComponent<engine::TrailRenderer>();
    EXPECT_TRUE(Read(*trail, R"({"time": 0.5, "color": "#FFFFFF", "width": 0.1, "minVertexDistance": 0.02})")
                    .empty());
    EXPECT_FLOAT_EQ(trail->time, 0.5f);
    EXPECT_FLOAT_EQ(trail->minVertexDistance, 0.02f);
    // The trail first rests at the origin for three frames. The jump of 1 that follows is far more
    // than the minimum vertex distance of 0.02, so one more step gives it a stretch to draw.
    runtime->StepFrames(3);
    trail->GetTransform()->SetPosition(engine::Vector3(1, 0, 0));
    runtime->Step();
    EXPECT_TRUE(trail->CurrentMesh());
    Call(*trail, "Clear");
    EXPECT_FALSE(trail->CurrentMesh());

    // Wrong content must be reported and not silently passed over: here a word where a number
    // belongs, then a shape that does not exist.
    EXPECT_FALSE(Read(*dust, R"({"rate": "fast"})").empty());
    EXPECT_FALSE(Read(*renderer, R"({"mesh": "Cone"})").empty());
}

TEST_F(SceneEffectsContentTest, AScenePlaysItsEffectsFromTheStart) {
    const std::string path = ::testing::TempDir() + "SceneEffectsContentTest.scene.json";
    // The stream is a temporary that ends with this statement, which flushes and closes the file
    // before the loader opens it. Keeping it in a named variable could leave the text unwritten at
    // that point.
    std::ofstream(path) << R"({ "objects": [
        { "name": "Colony", "components": [
            { "type": "SpriteRenderer", "color": "#FFD54F80", "size": [3, 3] } ] },
        { "name": "Dust", "transform": { "position": [0, 0.1, 0] }, "components": [
            { "type": "ParticleEffect", "playOnAwake": true, "rate": 30, "lifetime": 0.5,
              "startColor": "#C8A060", "startSize": 0.05, "spread": 60 } ] },
        { "name": "Leader", "components": [
            { "type": "TrailRenderer", "time": 0.5, "width": 0.1, "color": "#FFFFFF" } ] }
    ] })";
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, ::testing::TempDir());
    const engine::SceneLoadResult result = scenes.LoadSceneFile(path);
    // Has to stop the test on failure, since the lookups below need the loaded objects. The
    // message reads the first error only when there is one.
    ASSERT_TRUE(result.errors.empty()) << result.errors[0].ToString();
    auto* dust = runtime->FindFirst<engine::ParticleEffect>();
    ASSERT_NE(dust, nullptr);
    EXPECT_TRUE(dust->IsPlaying()) << "its fields are read before it wakes";
    runtime->StepSeconds(1.0);
    // One second is twice the lifetime, so births and deaths balance at 30 * 0.5 = 15; the margin
    // covers births and deaths near a frame's edge.
    EXPECT_NEAR(static_cast<double>(dust->AliveCount()), 15.0, 2.0);
    EXPECT_NE(runtime->FindFirst<engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(runtime->FindFirst<engine::TrailRenderer>(), nullptr);
}

}  // namespace
