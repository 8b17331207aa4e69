/*
 * Checks that render lists kept from one update to the next equal lists built by a fresh walk of
 * the scenes. A table pairs a name with one change to a small stage; each case gets its own stage,
 * fills the kept lists, applies the change, updates the same lists again and compares them with
 * the result of Find. The first update has to come before the change, since otherwise the kept
 * lists would hold nothing that could go stale.
 */
#include "engine/render/SceneRenderables.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/AntRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One object for each kind of list the cases touch, plus a second ant. The raw pointers are
// handles for the changes to use; one of the cases destroys the object behind `ant`, so nothing
// may read that pointer afterwards.
struct Stage {
    engine::Runtime runtime;
    engine::GameObject* ant = nullptr;
    engine::GameObject* mesh = nullptr;
    engine::GameObject* sparks = nullptr;
    engine::GameObject* canvas = nullptr;

    Stage() {
        ant = runtime.CreateGameObject("Ant");
        ant->AddComponent<engine::AntRenderer>();
        // With a lone ant the re-ordering case would leave the ant list as it was. With two,
        // moving Ant to the end turns Ant, Other into Other, Ant.
        runtime.CreateGameObject("Other")->AddComponent<engine::AntRenderer>();
        mesh = runtime.CreateGameObject("Ground");
        mesh->AddComponent<engine::MeshRenderer>();
        sparks = runtime.CreateGameObject("Sparks");
        sparks->AddComponent<engine::ParticleEffect>();
        canvas = runtime.CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
};

void ExpectSame(const engine::SceneRenderables& kept, const engine::SceneRenderables& walked) {
    EXPECT_EQ(kept.ants, walked.ants);
    EXPECT_EQ(kept.meshes, walked.meshes);
    EXPECT_EQ(kept.effects, walked.effects);
    EXPECT_EQ(kept.uiEffects, walked.uiEffects);
}

// Lists kept across frames must always match a fresh walk, whatever changed in between; a stale
// list would draw what is gone (or point at freed components) and miss what is new.
TEST(SceneRenderablesTest, KeptListsFollowEveryChangeOfTheScenes) {
    const std::vector<std::pair<std::string, std::function<void(Stage&)>>> changes = {
        {"object made",
         [](Stage& s) { s.runtime.CreateGameObject("New")->AddComponent<engine::AntRenderer>(); }},
        {"component added", [](Stage& s) { s.mesh->AddComponent<engine::AntRenderer>(); }},
        {"object deactivated", [](Stage& s) { s.ant->SetActive(false); }},
        {"object destroyed", [](Stage& s) { s.runtime.DestroyImmediate(s.ant); }},
        {"component destroyed",
         [](Stage& s) {
             // Unlike the DestroyImmediate case, this one runs a frame after asking for the
             // destruction, and only then are the lists compared.
             s.runtime.Destroy(s.mesh->GetComponent<engine::MeshRenderer>());
             s.runtime.Step();
         }},
        {"moved under a canvas",
         [](Stage& s) { s.sparks->GetTransform()->SetParent(s.canvas->GetTransform()); }},
        {"re-ordered", [](Stage& s) { s.ant->GetTransform()->SetAsLastSibling(); }},
        {"moved under another", [](Stage& s) { s.ant->GetTransform()->SetParent(s.mesh->GetTransform()); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        Stage stage;
        engine::SceneRenderables kept;
        kept.Update(stage.runtime);
        const engine::SceneRenderables before = engine::SceneRenderables::Find(stage.runtime);
        change(stage);
        kept.Update(stage.runtime);
        const engine::SceneRenderables after = engine::SceneRenderables::Find(stage.runtime);
        ExpectSame(kept, after);
        // Guards the table itself: a change that left all four lists equal would let a kept list
        // that never refreshes pass the comparison above.
        const bool changed = before.ants != after.ants || before.meshes != after.meshes ||
                             before.effects != after.effects || before.uiEffects != after.uiEffects;
        EXPECT_TRUE(changed) << "the case changes nothing drawing sees";
    }
}

}  // namespace
