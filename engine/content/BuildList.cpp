/*
 * Reads the build list from JSON and checks it as a whole. Problems with the outer shape end the
 * reading at once, while those inside the list are gathered in one context, so that a single run
 * reports them all. Scene names are collected first because "first" is then looked up among them.
 */
#include "engine/content/BuildList.h"

#include "engine/content/ContentFile.h"
#include "engine/content/ContentPath.h"
#include "engine/content/ContentSyntax.h"

#include <algorithm>

namespace engine {

int BuildList::IndexOf(const std::string& name) const {
    auto it = std::find(scenes.begin(), scenes.end(), name);
    return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

BuildList BuildList::Read(const std::string& file, std::vector<ContentError>& errors) {
    std::optional<nlohmann::json> content = ContentFile::Read(file, errors);
    if (!content) return {};
    if (!content->is_object() || !content->contains("scenes") || !(*content)["scenes"].is_array()) {
        // Without a scenes array there is nothing to check further, so this error goes straight to
        // the caller's list.
        errors.push_back({file, "", "the build list is an object with a \"scenes\" list of scene names"});
        return {};
    }
    ReadContext context(file);
    ContentSyntax::CheckKeys(*content, {"scenes", "first"}, "the build list", context);
    BuildList list;
    const nlohmann::json& scenes = (*content)["scenes"];
    {
        ReadContext::Step step(context, "scenes");
        if (scenes.empty()) context.Error("the build list has no scenes");
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            ReadContext::Step item(context, i);
            if (!scenes[i].is_string()) {
                context.Error("expected a scene name, got " + DescribeJson(scenes[i]));
                continue;
            }
            const std::string name = scenes[i].get<std::string>();
            if (std::string problem = ContentPath::Problem(name); !problem.empty()) {
                context.Error("scene name refused: " + problem);
            } else if (list.IndexOf(name) >= 0) {
                context.Error("'" + name + "' is in the list twice");
            }
            // A refused or repeated name is added all the same. If "first" names it, the lookup
            // below succeeds and the same mistake is not reported again as a missing scene.
            list.scenes.push_back(name);
        }
    }
    if (auto first = content->find("first"); first != content->end()) {
        ReadContext::Step step(context, "first");
        if (!first->is_string()) {
            // When the name is not found, firstIndex is left at -1, but the error recorded here
            // makes the function return a fresh, empty list instead.
            context.Error("expected a scene name, got " + DescribeJson(*first));
        } else if ((list.firstIndex = list.IndexOf(first->get<std::string>())) < 0) {
            context.Error("the first scene '" + first->get<std::string>() + "' is not in the list");
        }
    }
    if (context.Failed()) {
        errors.insert(errors.end(), context.Errors().begin(), context.Errors().end());
        return {};
    }
    return list;
}

}  // namespace engine
