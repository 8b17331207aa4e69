/*
 * Turns a sprite's texture name and region into a texture and the part of it to draw. Resolve
 * sends names with the icon prefix to the icon atlas and the rest to a cache of loaded files; both
 * yield a frame in texture pixels, from which RegionUv cuts the sprite's region. Failures come
 * back as a region without a texture, and are remembered, either by name or as a null in the file
 * cache, so that resolving the same sprite again stays quiet.
 */
#include "engine/render/sprites/SpriteTextures.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"

// Kept to this file, with internal linkage, so no other copy of stb_image can clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

std::string Describe(const Sprite& sprite) {
    return "Sprite '" + (sprite.AssetPath().empty() ? sprite.Name() : sprite.AssetPath()) + "'";
}

// NaN and infinity become 0, so a size that is not finite falls into the whole-frame case below.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// The sprite's region of `frame` (texture pixels from the top-left) as 0..1 texture coordinates.
Rect RegionUv(const Sprite& sprite, const Rect& frame, int textureWidth, int textureHeight) {
    Vector2 position(Finite(sprite.regionPosition.x), Finite(sprite.regionPosition.y));
    Vector2 size(Finite(sprite.regionSize.x), Finite(sprite.regionSize.y));
    // If either side is missing the whole frame is used and the position is ignored.
    if (size.x <= 0.0f || size.y <= 0.0f) {
        position = Vector2(0.0f);
        size = frame.Size();
    }
    // The position is clamped first so that what is left for the size cannot be negative. In a
    // frame 128 wide, position 100 with size 50 is cut to 28.
    position = glm::clamp(position, Vector2(0.0f), frame.Size());
    size = glm::min(size, frame.Size() - position);
    // For a file 64 pixels high, a region at y 0 with height 16 starts at (64 - 0 - 16) / 64 =
    // 0.75, the bottom quarter.
    const float w = static_cast<float>(textureWidth), h = static_cast<float>(textureHeight);
    // The region is measured from the frame's lower-left corner; texture rows run from the top.
    return Rect{(frame.x + position.x) / w, (frame.y + frame.height - position.y - size.y) / h, size.x / w,
                size.y / h};
}

}  // namespace

// Worked out anew for each file lookup, so a change of library takes effect at once; the cache
// goes by full path, which keeps files of different roots apart.
std::string SpriteTextures::Root() const {
    if (!root_.empty()) return root_;
    if (const ContentLibrary* library = ContentLibrary::Current()) return library->Root();
    return "content";
}

SpriteTextures::Region SpriteTextures::Resolve(const Sprite& sprite) {
    Region region;
    const std::string& name = sprite.texture;
    Rect frame{};
    const Texture* texture = nullptr;
    if (name.starts_with(kIconPrefix)) {
        texture = Icon(std::string_view(name).substr(kIconPrefix.size()), sprite, frame);
    } else {
        texture = File(name, sprite);
        if (texture != nullptr) {
            frame =
                Rect{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        }
    }
    // Also guards the divisions by the texture's size in RegionUv.
    if (texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0) return region;
    region.texture = texture;
    region.uv = RegionUv(sprite, frame, texture->Width(), texture->Height());
    return region;
}

// Sets frame only when the icon is found.
const Texture* SpriteTextures::Icon(std::string_view name, const Sprite& sprite, Rect& frame) {
    if (std::optional<Rect> cell = icons_.Find(name)) {
        frame = *cell;
        return &icons_.GetTexture();
    }
    // insert reports true just the first time, so other sprites with the same name add no further
    // messages.
    if (reported_.insert(sprite.texture).second) {
        std::string known;
        for (const std::string& icon : IconAtlas::Names()) known += (known.empty() ? "" : ", ") + icon;
        Log::Error(Describe(sprite) + ": there is no icon '" + std::string(name) + "' (the icons are " +
                   known + "); the image is drawn in its plain colour.");
    }
    return nullptr;
}

const Texture* SpriteTextures::File(const std::string& name, const Sprite& sprite) {
    // The name is checked before a path is built from it. A refusal is remembered by name, as
    // there is no path to cache it under.
    if (const std::string problem = ContentPath::Problem(name); !problem.empty()) {
        if (reported_.insert(name).second) {
            Log::Error(Describe(sprite) + ": the texture file name '" + name + "' is refused: " + problem +
                       "; the image is drawn in its plain colour.");
        }
        return nullptr;
    }
    const std::string path = ContentPath::Join(Root(), name);
    // A null found here is an earlier failure: the file is neither tried nor reported again while
    // this object lives.
    if (auto found = files_.find(path); found != files_.end()) return found->second.get();
    // Must come before the file is opened; the null stored for a refusal means it is decided once
    // per path.
    if (const std::string problem = ContentPath::LeavesFolder(Root(), path); !problem.empty()) {
        Log::Error(Describe(sprite) + ": the texture file " + path + " " + problem +
                   "; the image is drawn in its plain colour.");
        files_.emplace(path, nullptr);
        return nullptr;
    }
    int width = 0, height = 0, channels = 0;
    // The 4 makes stb deliver RGBA whatever channels the file has, which the copy below relies on
    // to fill the texture's four bytes a pixel.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        Log::Error(Describe(sprite) + ": cannot read the texture file " + path + " (" +
                   stbi_failure_reason() + "); the image is drawn in its plain colour.");
        files_.emplace(path, nullptr);
        return nullptr;
    }
    auto texture = std::make_unique<Texture>(width, height);
    std::memcpy(texture->Pixels().data(), pixels, texture->Pixels().size());
    stbi_image_free(pixels);
    // The map owns the texture through a pointer, so the address returned stays good as more files
    // are added.
    return files_.emplace(path, std::move(texture)).first->second.get();
}

}  // namespace engine
