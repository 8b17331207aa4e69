/*
 * Walks a content folder and loads what it finds through the given ContentLibrary, gathering the
 * errors into one report. The build list is read first, then come templates, assets and scenes,
 * whose names are taken from the files on disk and not from the build list, so a scene the list
 * leaves out is checked too. What loads stays in the library, so a run changes the library as well
 * as reading from it.
 */
#include "engine/content/ContentValidator.h"

#include "engine/content/BuildList.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneBuilder.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Files under `folder` ending in `suffix`, as paths relative to it without the suffix, sorted.
std::vector<std::string> NamesUnder(const fs::path& folder, const std::string& suffix) {
    std::vector<std::string> names;
    std::error_code error;
    // A missing folder gives no names and is no error, so content without any templates, say,
    // passes.
    if (!fs::is_directory(folder, error)) return names;
    for (auto it = fs::recursive_directory_iterator(folder, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (error || !it->is_regular_file()) continue;
        // Lexically: fs::relative follows links, and would name a linked file by where it points.
        std::string relative = it->path().lexically_relative(folder).generic_string();
        // The suffix is cut by length: "Skins/Red.template.json" becomes "Skins/Red". The strict
        // comparison drops a file called just ".template.json", which would be left with an empty
        // name.
        if (relative.size() > suffix.size() && relative.ends_with(suffix)) {
            names.push_back(relative.substr(0, relative.size() - suffix.size()));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// "values/Followers.ScriptableFloat" -> "values/Followers": assets are named without their type.
std::string AssetPathOf(const std::string& relative) {
    std::size_t slash = relative.rfind('/');
    std::size_t dot = relative.rfind('.');
    // A dot before the last slash belongs to a folder name, as in "v1.2/Speed", and does not start
    // a type.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return relative;
    return relative.substr(0, dot);
}

void AppendErrors(std::vector<ContentError>& to, const std::vector<ContentError>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

ContentValidator::Report ContentValidator::Validate(ContentLibrary& library) {
    Report report;
    for (const std::string& name : TypeRegistry::DuplicateNames()) {
        report.errors.push_back({"(types)", "", "the type name '" + name + "' is registered twice"});
    }
    std::vector<ContentError> buildErrors;
    BuildList builds = BuildList::Read(library.BuildListPath(), buildErrors);
    AppendErrors(report.errors, buildErrors);
    const fs::path root(library.Root());
    for (const std::string& scene : builds.scenes) {
        if (!fs::exists(library.ScenePath(scene))) {
            report.errors.push_back({library.BuildListPath(), "/scenes",
                                     "the scene '" + scene + "' has no file " + library.ScenePath(scene)});
        }
    }

    // Templates and assets first, so a scene's errors are its own and not repeats of theirs.
    std::set<std::string> seen;
    // Keeps an error once, by its printed text. A broken template is tried again by the content
    // that uses it, and its errors would otherwise be listed again.
    auto keep = [&](const std::vector<ContentError>& errors) {
        for (const ContentError& e : errors) {
            if (seen.insert(e.ToString()).second) report.errors.push_back(e);
        }
    };
    for (const std::string& name : NamesUnder(root / "templates", ".template.json")) {
        ++report.templates;
        keep(library.LoadTemplate(name).errors);
    }
    for (const std::string& file : NamesUnder(root / "assets", ".json")) {
        ++report.assets;
        keep(library.LoadAsset(AssetPathOf(file)).errors);
    }
    for (const std::string& name : NamesUnder(root / "scenes", ".scene.json")) {
        ++report.scenes;
        // A new builder for each scene keeps their errors apart; they are collected after Finish
        // has run.
        SceneBuilder builder(library, library.ScenePath(name));
        builder.Finish();
        keep(builder.Errors());
    }
    return report;
}

}  // namespace engine
