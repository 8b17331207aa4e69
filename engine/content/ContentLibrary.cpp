/*
 * Loads templates and assets by name from the content folder, once each, and keeps them for later
 * requests. Both loads run the same way: refuse bad names, read the JSON, build the object from
 * it, then resolve its references, which may lead back into this class for other files. building_
 * and assetsLoading_ record what is unfinished, so that such nested calls can recognise a cycle.
 * Only a result without errors is remembered. Assets are owned here and are released once, by
 * Shutdown or the destructor, after which no new ones are loaded.
 */
#include "engine/content/ContentLibrary.h"

#include "engine/content/ContentFile.h"
#include "engine/content/ContentPath.h"
#include "engine/content/ContentSyntax.h"
#include "engine/content/CoreTypes.h"
#include "engine/content/ObjectReader.h"
#include "engine/content/ReferenceResolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {

void Append(std::vector<ContentError>& to, const std::vector<ContentError>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

// previous_ takes the old current_ before the body replaces it, so libraries can be nested, and
// the outer one is current again when the inner one ends.
ContentLibrary::ContentLibrary(Runtime& runtime, std::string root)
    : runtime_(runtime), root_(std::move(root)), previous_(current_) {
    RegisterCoreTypes();
    current_ = this;
}

ContentLibrary::~ContentLibrary() {
    ReleaseAssets();
    if (current_ == this) current_ = previous_;
}

void ContentLibrary::Shutdown() {
    ReleaseAssets();
    templates_.clear();
    if (current_ == this) current_ = previous_;
}

void ContentLibrary::ReleaseAssets() {
    if (shutDown_) return;
    // Set before the first OnDisable runs, so a LoadAsset made from there cannot add to assets_
    // while it is being walked.
    shutDown_ = true;
    // An asset loaded while another was being read was added before it, so going backwards
    // disables the one that asked first. Destruction waits for a second pass, so each OnDisable
    // still finds the other assets alive.
    for (auto it = assets_.rbegin(); it != assets_.rend(); ++it) (*it)->OnDisable();
    while (!assets_.empty()) assets_.pop_back();
    assetsByPath_.clear();
}

std::string ContentLibrary::BuildListPath() const { return ContentPath::Join(root_, "build.json"); }

std::string ContentLibrary::ScenePath(const std::string& name) const {
    return ContentPath::Join(root_, "scenes/" + name + ".scene.json");
}

std::string ContentLibrary::TemplatePath(const std::string& name) const {
    return ContentPath::Join(root_, "templates/" + name + ".template.json");
}

GameObject* ContentLibrary::CreateHolder(const std::string& name) {
    return runtime_.CreateHiddenHolder(name);
}

GameObject* ContentLibrary::TemplatesHolder() {
    // The holder is made on first need, and made again if the stored reference no longer leads to
    // an object.
    if (GameObject* holder = templatesHolder_.Get()) return holder;
    GameObject* holder = CreateHolder("Templates");
    templatesHolder_ = holder;
    return holder;
}

// ---------------------------------------------------------------- templates

GameObject* ContentLibrary::FindTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.Get();
}

// building_ is a stack of the templates being read, the innermost last. A name found here belongs
// to a template whose reading has started and not finished.
bool ContentLibrary::TemplateInProgress(const std::string& name) const {
    return std::any_of(building_.begin(), building_.end(),
                       [&](const auto& entry) { return entry.first == name; });
}

ContentLibrary::TemplateResult ContentLibrary::LoadTemplate(const std::string& name) {
    // A loaded template is returned before its name is checked or the disk is touched.
    if (GameObject* loaded = FindTemplate(name)) return {loaded, {}};
    if (std::string problem = ContentPath::Problem(name); !problem.empty()) {
        return {nullptr, {{ContentPath::Join(root_, "templates"), "", "template name refused: " + problem}}};
    }
    const std::string file = TemplatePath(name);
    TemplateResult result;
    std::optional<nlohmann::json> content = ContentFile::Read(file, result.errors, root_);
    if (!content) return result;
    return LoadTemplate(name, *content, file);
}

ContentLibrary::TemplateResult ContentLibrary::LoadTemplate(const std::string& name,
                                                            const nlohmann::json& content,
                                                            const std::string& file) {
    // These checks repeat those of the other overload because this one can also be called
    // directly, with content that is already parsed.
    if (GameObject* loaded = FindTemplate(name)) return {loaded, {}};
    if (std::string problem = ContentPath::Problem(name); !problem.empty()) {
        return {nullptr, {{ContentPath::Join(root_, "templates"), "", "template name refused: " + problem}}};
    }
    // If A holds an instance of B and B one of A, the second request for A arrives while A is
    // still in building_. Without this check the two would load each other without end.
    if (TemplateInProgress(name)) {
        return {nullptr, {{file, "", "template '" + name + "' contains an instance of itself"}}};
    }
    ReadContext context(file);
    std::vector<ContentError> resolveErrors, otherFiles;
    // The reference stays empty while the objects are read, as there is no root yet. ReferTemplate
    // passes over such an entry and goes on to LoadTemplate, which refuses it.
    building_.emplace_back(name, Ref<GameObject>());
    ObjectReader reader(*this, context, otherFiles, /*forTemplate*/ true);
    GameObject* root =
        reader.Read(content, *TemplatesHolder()->GetTransform(), ContentPath::LastSegment(name));
    if (root != nullptr) {
        // From here ReferTemplate can find the unfinished root, so references inside a template
        // may point to the template itself.
        building_.back().second = root;
        ReferenceResolver(*this, {root}).Resolve(context, resolveErrors, otherFiles);
    }
    // Popped whether or not a root was made; an entry left behind would make later loads of this
    // name look like a cycle.
    building_.pop_back();

    TemplateResult result;
    Append(result.errors, context.Errors());
    Append(result.errors, resolveErrors);
    // Errors from reading and from resolving concern this same file, so they are sorted together.
    // Those of other files are added afterwards, since their places belong to different documents.
    ContentSyntax::SortByPlace(result.errors);
    Append(result.errors, otherFiles);
    if (root == nullptr && result.errors.empty())
        result.errors.push_back({file, "", "the template made no object"});
    if (!result.errors.empty()) {
        // The objects were built under the templates holder, so a failed template must be removed
        // from it. The name is not stored, and the next request tries again.
        if (root != nullptr) runtime_.DestroyImmediate(root);
        return result;
    }
    templates_[name] = root;
    result.prototype = root;
    return result;
}

ContentLibrary::TemplateResult ContentLibrary::ReferTemplate(const std::string& name) {
    // Searches from the innermost template outwards and accepts only entries whose root is already
    // known.
    for (auto it = building_.rbegin(); it != building_.rend(); ++it) {
        if (it->first == name && it->second) return {it->second.Get(), {}};
    }
    return LoadTemplate(name);
}

// ---------------------------------------------------------------- assets

std::string ContentLibrary::FindAssetFile(const std::string& path, std::string& typeName,
                                          std::vector<ContentError>& errors) const {
    namespace fs = std::filesystem;
    const std::string assets = ContentPath::Join(root_, "assets");
    // The type is part of the file name and not known yet, so error messages show the word TYPE in
    // its place.
    const std::string wanted = ContentPath::Join(assets, path) + ".TYPE.json";
    const fs::path full = fs::path(ContentPath::Join(assets, path));
    const std::string base = full.filename().string() + ".";
    std::vector<std::string> matches;
    std::error_code ec;
    for (fs::directory_iterator it(full.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // For the asset "pop" the base is "pop.", and 5 is the length of ".json". "pop.Clip.json"
        // yields the type "Clip", while "pop.json" is too short to hold a type and is skipped.
        if (file.size() <= base.size() + 5 || file.rfind(base, 0) != 0 || !file.ends_with(".json")) continue;
        std::string type = file.substr(base.size(), file.size() - base.size() - 5);
        // A dot in the type means the file belongs to another asset: "pop.big.Clip.json" is the
        // asset "pop.big", not "pop".
        if (type.find('.') != std::string::npos || !it->is_regular_file()) continue;
        matches.push_back(type);
    }
    if (matches.empty()) {
        errors.push_back(
            {wanted, "",
             "there is no asset '" + path + "' (no file " + path + ".TYPE.json under " + assets + ")"});
        return {};
    }
    if (matches.size() > 1) {
        // Directory order is not fixed, so sorting makes the message name the same two types on
        // each run.
        std::sort(matches.begin(), matches.end());
        errors.push_back({wanted, "",
                          "the asset '" + path + "' is ambiguous: there are files for " + matches[0] +
                              " and " + matches[1]});
        return {};
    }
    typeName = matches[0];
    return ContentPath::Join(assets, path) + "." + typeName + ".json";
}

ContentLibrary::AssetResult ContentLibrary::LoadAsset(const std::string& path) {
    if (auto it = assetsByPath_.find(path); it != assetsByPath_.end()) return {it->second, {}};
    // Assets that refer to each other: the one being read is found as it is.
    if (auto it = assetsLoading_.find(path); it != assetsLoading_.end()) return {it->second, {}};
    AssetResult result;
    if (std::string problem = ContentPath::Problem(path); !problem.empty()) {
        result.errors.push_back({ContentPath::Join(root_, "assets"), "", "asset path refused: " + problem});
        return result;
    }
    // Assets still listed are found above; a new one would come after the single release and never
    // be disabled by it.
    if (shutDown_) {
        result.errors.push_back({path, "", "the content library has shut down"});
        return result;
    }
    std::string typeName;
    const std::string file = FindAssetFile(path, typeName, result.errors);
    if (file.empty()) return result;
    std::optional<nlohmann::json> content = ContentFile::Read(file, result.errors, root_);
    if (!content) return result;

    ReadContext context(file);
    const TypeInfo* type = nullptr;
    {
        // The type name comes from the file name, not from a place in the JSON. A separate context
        // catches its errors so that they can be reworded and kept out of the sorted ones.
        ReadContext probe(file);
        type = ContentSyntax::FindType(typeName, TypeInfo::Kind::Asset, probe);
        for (const ContentError& e : probe.Errors())
            result.errors.push_back({file, "", e.message + " (from the file name)"});
    }
    if (type == nullptr) return result;
    std::unique_ptr<Asset> asset = type->CreateAsset();
    if (asset == nullptr) {
        result.errors.push_back({file, "", typeName + " cannot be made from content (it is abstract)"});
        return result;
    }
    if (!content->is_object()) {
        result.errors.push_back(
            {file, "", "an asset file is an object of field values, got " + DescribeJson(*content)});
        return result;
    }
    // Name and path are set before any field is read, so AllFieldsRead can already use them.
    asset->SetName(ContentPath::LastSegment(path));
    asset->SetAssetPath(path);
    // Listed only while reading and resolving, so that a reference leading back to this path gets
    // this object instead of starting a second load.
    assetsLoading_[path] = asset.get();
    ContentSyntax::ReadFields(*type, *asset, *content, context);
    asset->AllFieldsRead(context);
    std::vector<ContentError> resolveErrors, otherFiles;
    ReferenceResolver(*this, {}).Resolve(context, resolveErrors, otherFiles);
    assetsLoading_.erase(path);

    Append(result.errors, context.Errors());
    Append(result.errors, resolveErrors);
    ContentSyntax::SortByPlace(result.errors);
    Append(result.errors, otherFiles);
    // A failed asset is not entered in assetsByPath_, so a later request reads the file again.
    if (!result.errors.empty()) return result;
    result.asset = asset.get();
    assetsByPath_[path] = asset.get();
    assets_.push_back(std::move(asset));
    // Called last, when the asset is already listed: a LoadAsset of the same path from inside
    // OnEnable finds it. The call goes through result.asset because the unique_ptr was moved away
    // above.
    result.asset->OnEnable();
    return result;
}

void ContentLibrary::LogErrors(const std::vector<ContentError>& errors) const {
    for (const ContentError& e : errors) Log::Error(e.ToString());
}

}  // namespace engine
