#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Types that must run once at launch, before the first scene loads (the managers group, the
// tween player), register here from their own source file:
//     static engine::StartupHook hook{"GlobalManagers", &GlobalManagers::SpawnManagers};
// Every runtime runs all of them once, in registration order, when it boots.
class StartupHooks {
public:
    struct Hook {
        std::string name;
        std::function<void()> run;
    };
    static void Register(std::string name, std::function<void()> run) {
        All().push_back(Hook{std::move(name), std::move(run)});
    }
    static const std::vector<Hook>& Hooks() { return All(); }

private:
    static std::vector<Hook>& All() {
        static std::vector<Hook> hooks;
        return hooks;
    }
};

struct StartupHook {
    StartupHook(std::string name, std::function<void()> run) {
        StartupHooks::Register(std::move(name), std::move(run));
    }
};

}  // namespace engine
