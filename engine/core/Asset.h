#pragma once

#include "engine/core/Object.h"

#include <string>

namespace engine {

class ReadContext;

// A configuration asset: shared data (values, links, consumables) loaded from content and kept
// for the whole run. The content library owns assets; everyone else holds Refs. Assets are told
// when they are enabled (once, right after loading) and disabled (at shutdown).
class Asset : public Object {
public:
    Asset() = default;
    Asset(const Asset&) = default;

    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Called by the content loader once every field the file has was read: an asset whose
    // fields must agree with one another reports here what no single field could show (a
    // field left out, say), as errors of its file.
    virtual void AllFieldsRead(ReadContext& /*context*/) {}

    // Where the asset came from, relative to the assets folder ("values/Followers"); empty for
    // assets made in code.
    const std::string& AssetPath() const { return assetPath_; }
    void SetAssetPath(std::string path) { assetPath_ = std::move(path); }

private:
    std::string assetPath_;
};

}  // namespace engine
