#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/render/icons/IconAtlas.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Sprite;

// The textures sprites show. A sprite's `texture` is either a PNG file relative to the content
// folder ("media/ui/bar.png"), read once and kept, or "icons:NAME", one of the icons painted in
// code (see IconAtlas), which then stands for that icon's own square as if it were the whole
// texture. The region picks a part of either, from its lower-left corner.
//
// A file that cannot be read, a name that would leave the content folder and an unknown icon are
// each reported once; the image then shows as a plain rectangle of its colour.
class SpriteTextures {
public:
    static constexpr std::string_view kIconPrefix = "icons:";

    struct Region {
        const Texture* texture = nullptr;  // none: draw flat
        Rect uv{0.0f, 0.0f, 1.0f, 1.0f};   // 0..1 from the texture's top-left, as UI quads take it
    };
    Region Resolve(const Sprite& sprite);

    // The folder texture files are read from. Empty (the default) means the running content
    // library's folder, or "content" without one.
    void SetRoot(std::string root) { root_ = std::move(root); }
    std::string Root() const;

    IconAtlas& Icons() { return icons_; }

private:
    const Texture* File(const std::string& name, const Sprite& sprite);
    const Texture* Icon(std::string_view name, const Sprite& sprite, Rect& frame);

    std::string root_;
    // By full path; null: could not be read (and was reported).
    std::map<std::string, std::unique_ptr<Texture>> files_;
    std::set<std::string> reported_;
    IconAtlas icons_;
};

}  // namespace engine
