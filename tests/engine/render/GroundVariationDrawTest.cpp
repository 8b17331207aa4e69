#include "engine/render/SceneRenderables.h"
#include "tests/engine/render/GlSceneFixture.h"

#include <algorithm>

namespace {

using engine::Vector3;

class GroundVariationDrawTest : public testsupport::GlSceneFixture {
protected:
    engine::MeshRenderer* ground = nullptr;

    void SetUp() override {
        GlSceneFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        MakeTopDownScene(Vector3(0, 3, 0));
        ground = engine::SceneRenderables::Find(*runtime).meshes.at(0);  // the fixture's only mesh
        ground->GetTransform()->SetLocalScale(Vector3(4, 1, 4));
    }

    // The spread of each channel over a row of samples across the ground in view.
    int Spread() const {
        int widest = 0;
        testsupport::Pixel low{255, 255, 255}, high{0, 0, 0};
        for (int i = 0; i <= 40; ++i) {
            const testsupport::Pixel p = AtWorld(Vector3(-1.0f + 0.05f * i, 0, -0.2f + 0.01f * i));
            low = {std::min(low.r, p.r), std::min(low.g, p.g), std::min(low.b, p.b)};
            high = {std::max(high.r, p.r), std::max(high.g, p.g), std::max(high.b, p.b)};
        }
        for (int d : {high.r - low.r, high.g - low.g, high.b - low.b}) widest = std::max(widest, d);
        return widest;
    }
};

TEST_F(GroundVariationDrawTest, APlainSurfaceIsOneColourAndGroundIsBrokenUpByWhereItLies) {
    runtime->Step();
    EXPECT_LE(Spread(), 1);

    ground->material.groundVariation = 1.0f;
    runtime->Step();
    const int varied = Spread();
    EXPECT_GE(varied, 20);

    // Half as strong is between the two, and the pattern holds still from frame to frame.
    const testsupport::Pixel once = AtWorld(Vector3(0.3f, 0, 0.4f));
    runtime->Step();
    const testsupport::Pixel again = AtWorld(Vector3(0.3f, 0, 0.4f));
    EXPECT_EQ(once.r, again.r);
    EXPECT_EQ(once.g, again.g);
    ground->material.groundVariation = 0.5f;
    runtime->Step();
    const int half = Spread();
    EXPECT_GT(half, 1);
    EXPECT_LT(half, varied);
}

}  // namespace
