/*
 * Draws sprites, a particle and a trail over a lit ground seen from above, and compares the
 * colours found at chosen world points with values worked out by hand. SetUp makes the scene,
 * MakeSprite adds a coloured rectangle to it, and AtWorld reads a pixel once a step has drawn the
 * frame. Expected values for see-through things are mixed from a ground pixel read in the same
 * frame, so they don't depend on how the ground is lit.
 */
#include "engine/render/ParticleEffect.h"
#include "engine/render/SceneBatchCollector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/GlSceneFixture.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

class UnlitDrawTest : public testsupport::GlSceneFixture {
protected:
    void SetUp() override {
        GlSceneFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        MakeTopDownScene(Vector3(0, 3, 0));
    }

    engine::SpriteRenderer* MakeSprite(Vector3 at, Color color, Vector2 size) {
        engine::GameObject* go = Make("Marking");
        go->GetTransform()->SetPosition(at);
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->color = color;
        sprite->size = size;
        return sprite;
    }
};

TEST_F(UnlitDrawTest, SpritesLieOnTheGroundInTheirOwnColours) {
    // On the ground itself, not above it: they still win over it.
    MakeSprite(Vector3(-0.6f, 0, 0), Color(1, 0, 0), Vector2(0.4f, 0.4f));
    MakeSprite(Vector3(0.6f, 0, 0), Color(0, 0, 1, 0.5f), Vector2(0.4f, 0.4f));
    engine::SpriteRenderer* wide = MakeSprite(Vector3(0, 0, 0.8f), Color(0, 1, 0), Vector2(1.0f, 0.2f));
    runtime->Step();

    const testsupport::Pixel red = AtWorld(Vector3(-0.6f, 0, 0));
    EXPECT_EQ(red.r, 255);  // unlit: exactly its colour, whatever the light
    EXPECT_EQ(red.g, 0);
    const testsupport::Pixel ground = AtWorld(Vector3(0, 0, -0.6f));
    const testsupport::Pixel blue = AtWorld(Vector3(0.6f, 0, 0));
    // Blending at alpha 0.5 keeps half of the ground and adds half of the sprite, which has no red
    // and full blue. The margin of 2 takes up rounding.
    EXPECT_NEAR(blue.r, ground.r / 2, 2);  // half the ground shows through
    EXPECT_NEAR(blue.b, (ground.b + 255) / 2, 2);
    // The wide sprite covers x from -0.5 to 0.5 and z from 0.7 to 0.9, so x = 0.45 is on it and z
    // = 0.95, read next, is bare ground.
    EXPECT_EQ(AtWorld(Vector3(0.45f, 0, 0.8f)).g, 255) << "size is along X and Z";
    EXPECT_EQ(AtWorld(Vector3(0, 0, 0.95f)).r, ground.r);
    // Sprites of every colour are one draw; the blended ones another.
    EXPECT_EQ(render->Stats().drawCalls, 3u);

    // Scaled with their object, and turned with it.
    wide->GetTransform()->SetLocalScale(Vector3(1, 1, 3));
    wide->GetTransform()->SetRotation(engine::Rotations::Euler(0, 90, 0));
    runtime->Step();
    // The quarter turn lays the 0.2 side, scaled to 0.6, along X, from -0.3 to 0.3, and the 1.0
    // side along Z, from 0.3 to 1.3. Without the scale X would end at 0.1, and without the turn Z
    // would end at 1.1, so the two points need both changes.
    EXPECT_EQ(AtWorld(Vector3(0.25f, 0, 0.8f)).g, 255);
    EXPECT_EQ(AtWorld(Vector3(0, 0, 1.25f)).g, 255);
}

TEST_F(UnlitDrawTest, ATexturedSpriteShowsItsImageTheRightWayRound) {
    // Two by two: red and green on the top row, blue and white below.
    auto texture = std::make_shared<engine::Texture>(2, 2);
    texture->SetPixel(0, 0, 255, 0, 0, 255);
    texture->SetPixel(1, 0, 0, 255, 0, 255);
    texture->SetPixel(0, 1, 0, 0, 255, 255);
    texture->SetPixel(1, 1, 255, 255, 255, 255);
    engine::SpriteRenderer* sprite = MakeSprite(Vector3(0), Color(1, 1, 1), Vector2(1, 1));
    sprite->texture = texture;
    runtime->Step();
    // The points are the middles of the four texels of a 1 x 1 sprite at the origin, where
    // smoothing between texels would give the neighbours no weight.
    struct Case {
        const char* what;
        Vector3 at;
        int r, g, b;
    } const cases[] = {
        {"top row, left: towards +Z and -X", {-0.25f, 0, 0.25f}, 255, 0, 0},
        {"top row, right", {0.25f, 0, 0.25f}, 0, 255, 0},
        {"bottom row, left", {-0.25f, 0, -0.25f}, 0, 0, 255},
        {"bottom row, right", {0.25f, 0, -0.25f}, 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testsupport::Pixel p = AtWorld(c.at);
        EXPECT_NEAR(p.r, c.r, 3);
        EXPECT_NEAR(p.g, c.g, 3);
        EXPECT_NEAR(p.b, c.b, 3);
    }
    // The sprite's colour tints the texture.
    sprite->color = Color(1, 0, 0);
    runtime->Step();
    // This point lies on the white texel, so what is left after tinting is the sprite's own red.
    EXPECT_NEAR(AtWorld(Vector3(0.25f, 0, -0.25f)).g, 0, 3);
    EXPECT_NEAR(AtWorld(Vector3(0.25f, 0, -0.25f)).r, 255, 3);
}

TEST_F(UnlitDrawTest, ParticlesAndTrailsShowAndFade) {
    engine::GameObject* go = Make("Puff");
    go->GetTransform()->SetPosition(Vector3(-0.6f, 0.3f, 0));
    auto* puff = go->AddComponent<engine::ParticleEffect>();
    // With no speed and no gravity the particle stays where it was emitted, and its lifetime far
    // outlasts the 61 steps below, so it can be read at a known point with hardly any fading.
    puff->minStartSpeed = puff->maxStartSpeed = 0.0f;
    puff->gravity = Vector3(0);
    puff->startSize = 0.3f;
    puff->startColor = Color(1, 1, 0);
    puff->lifetime = 100.0f;
    puff->Emit(1);

    // A trail drawn along +X on the ground, its head at x = 0.9.
    engine::GameObject* runner = Make("Runner");
    auto* trail = runner->AddComponent<engine::TrailRenderer>();
    trail->time = 1.0f;
    trail->width = 0.2f;
    trail->color = Color(0, 0, 1);
    for (int frame = 0; frame <= 60; ++frame) {
        // The runner moves 0.03 a step, from -0.9 at frame 0 to 0.9 at frame 60, so a place on the
        // trail tells how old it is.
        runner->GetTransform()->SetPosition(
            Vector3(-0.9f + 1.8f * static_cast<float>(frame) / 60.0f, 0, -0.6f));
        runtime->Step();
    }
    const testsupport::Pixel particle = AtWorld(Vector3(-0.6f, 0.3f, 0));
    EXPECT_GT(particle.r, 250);
    EXPECT_GT(particle.g, 250);
    EXPECT_LT(particle.b, 10);

    const testsupport::Pixel ground = AtWorld(Vector3(0, 0, 0.6f));
    const testsupport::Pixel nearHead = AtWorld(Vector3(0.8f, 0, -0.6f));
    const testsupport::Pixel middle = AtWorld(Vector3(0.0f, 0, -0.6f));
    const testsupport::Pixel nearTail = AtWorld(Vector3(-0.8f, 0, -0.6f));
    EXPECT_GT(nearHead.b, 240);
    EXPECT_LT(nearHead.r, 25);
    // The trail is blue without red, so the red found is ground showing through. The middle was
    // passed 30 frames before the end, half of the trail's time, and lets half of the ground
    // through; the head shows almost none and the tail nearly all.
    EXPECT_LT(nearHead.r, middle.r);
    EXPECT_LT(middle.r, nearTail.r);
    EXPECT_NEAR(middle.r, ground.r / 2, 10);
    EXPECT_GT(nearTail.r, ground.r * 8 / 10);
}

}  // namespace
