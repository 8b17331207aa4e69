#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSamples.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Healthy.h"
#include "game/items/Collector.h"
#include "game/items/Inventory.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "kit/utilities/audio/SFXPlayer.h"
#include "kit/utilities/audio/SFXSource.h"

#include "tests/game/items/ItemsFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace itemstests {

// Items made in code for the carrying tests: resource values and their pool (from ItemsFixture),
// a sound-effect player on the null device, and a leader with a swarm, an inventory and a
// collector. Ants have no physics body, so they stand where they are put.
class CarryingFixture : public ItemsFixture {
protected:
    engine::AudioSystem& audio = engine::AudioSystem::Install(*runtime, true);
    engine::GameObject* templates = runtime->CreateHiddenHolder("Templates");
    ScriptableFloat* followers = Value("followers", 0.0f);

    // A silent clip of half a second.
    engine::AudioClip* Clip(const std::string& name) {
        std::vector<std::int16_t> silence(500, 0);
        clips.push_back(std::make_unique<engine::AudioClip>(
            name, std::make_shared<engine::AudioSamples>(1000, 1, std::move(silence))));
        return clips.back().get();
    }

    // The game's sound-effect player, with a few voices.
    ZUtilities::SFXPlayer* MakeSfxPlayer() {
        engine::GameObject* object = Make("SFX");
        auto* player = object->AddComponent<ZUtilities::SFXPlayer>();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* voice = Make("Voice" + std::to_string(i), object->GetTransform());
            voice->AddComponent<engine::AudioSource>();
            player->sources.emplace_back(voice->AddComponent<ZUtilities::SFXSource>());
        }
        return player;
    }

    // The follower ant: a Follower, a Healthy and the carrying socket at Body's third child.
    engine::GameObject* AntTemplate() {
        engine::GameObject* ant = Make("Ant", templates->GetTransform());
        engine::GameObject* body = Make("Body", ant->GetTransform());
        Make("Legs", body->GetTransform());
        Make("Head", body->GetTransform());
        Make("Socket", body->GetTransform());
        ant->AddComponent<Follower>();
        ant->AddComponent<Healthy>()->maxHealth = 1;
        return ant;
    }

    // A leader at the origin with `ants` followers, an inventory and a collector, all awake.
    engine::GameObject* MakeLeader(int ants, const std::string& name = "Leader") {
        followers->Set(static_cast<float>(ants), true);
        engine::GameObject* prototype = AntTemplate();
        engine::GameObject* leader = Make(name);
        engine::Runtime::AwakeBatch batch(*runtime);
        leader->AddComponent<Inventory>();
        auto* swarm = leader->AddComponent<EntourageManager>();
        swarm->edgeDistanceToLeader = 2.0f;
        swarm->followerRadius = 1.0f;
        swarm->entourageCount = followers;
        swarm->followerTemplate = prototype;
        leader->AddComponent<Collector>();
        return leader;
    }

    // A physical object at `at`: a unit box collider and a kinematic body.
    engine::GameObject* Physical(const std::string& name, const engine::Vector3& at,
                                 engine::Transform* parent = nullptr) {
        engine::GameObject* object = Make(name, parent);
        object->GetTransform()->SetPosition(at);
        object->AddComponent<engine::BoxCollider>();
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetKinematic(true);
        body->SetUseGravity(false);
        return object;
    }

    // An awake pool with one entry per value; each unit is a physical object.
    ItemsPool* MakePhysicalPool(const std::vector<ScriptableFloat*>& kinds, int units,
                                const std::vector<bool>& carried = {}) {
        engine::GameObject* object = Make("ItemsPool");
        engine::Runtime::AwakeBatch batch(*runtime);
        auto* pool = object->AddComponent<ItemsPool>();
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            ItemsPool::ItemPool entry;
            entry.item = kinds[k];
            entry.isCarryable = k < carried.size() && carried[k];
            engine::GameObject* holder = Make(kinds[k]->id + " units", object->GetTransform());
            entry.pool.poolHolder = holder->GetTransform();
            entry.pool.flexibleSize = false;
            for (int i = 0; i < units; ++i) {
                entry.pool.pool.emplace_back(
                    Physical(kinds[k]->id + std::to_string(i), {0, 0, 0}, holder->GetTransform()));
            }
            pool->Items.push_back(std::move(entry));
        }
        return pool;
    }

    static int FreeUnits(const ItemsPool& pool, std::size_t entry) {
        return static_cast<int>(pool.Items[entry].pool.pool.size());
    }

private:
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
};

}  // namespace itemstests
