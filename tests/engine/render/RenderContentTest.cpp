/*
 * Reads a mesh renderer and a camera from JSON and checks that the fields arrive with the right
 * values. Read returns the list of content errors, so an empty list means success and a mesh word
 * that is not known must leave at least one.
 */
#include "engine/reflect/Codecs.h"
#include "engine/reflect/ReadContext.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/ReadFields.h"
#include "tests/support/RuntimeTest.h"

#include <nlohmann/json.hpp>

namespace {

using RenderContentTest = testsupport::RuntimeTest;

template <class T>
std::vector<engine::ContentError> Read(T& object, const char* json) {
    return testsupport::ReadFields(object, json);
}

TEST_F(RenderContentTest, MeshRendererAndCameraReadFromContent) {
    engine::MeshRenderer* renderer = Make("Ant")->AddComponent<engine::MeshRenderer>();
    EXPECT_TRUE(
        Read(*renderer, R"({"mesh": "Sphere", "material": {"color": "#FF000080", "transparent": true}})")
            .empty());
    EXPECT_EQ(renderer->mesh, engine::PrimitiveType::Sphere);
    EXPECT_EQ(renderer->DrawnMesh(), engine::Mesh::Primitive(engine::PrimitiveType::Sphere));
    // Alpha 80 in hex is 128 of 255, about 0.502 as a fraction, and must round back to the same
    // two digits.
    EXPECT_EQ(renderer->material.color.ToHexRGBA(), "FF000080");
    EXPECT_TRUE(renderer->material.transparent);

    engine::Camera* camera = Make("Eye")->AddComponent<engine::Camera>();
    EXPECT_TRUE(Read(*camera, R"({"fieldOfView": 40, "nearClip": 0.1, "farClip": 50})").empty());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(camera->farClip, 50.0f);

    EXPECT_FALSE(Read(*renderer, R"({"mesh": "Teapot"})").empty());
}

}  // namespace
