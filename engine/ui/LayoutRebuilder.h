#pragma once

#include <vector>

namespace engine {

class GameObject;
class LayoutGroup;
class RectTransform;

// Runs layout passes: every group's needs bottom-up, then every group's placement top-down,
// widths first, then heights, so nested groups see their parent's decision. The UI system runs
// RebuildAll at the start of each frame (before pointer dispatch) and again before drawing;
// code that needs a layout's result at once in between calls Rebuild.
class LayoutRebuilder {
public:
    // Every live group under a live root canvas.
    static void RebuildAll();
    // The live groups at and under `root`.
    static void Rebuild(RectTransform& root);

private:
    static void Collect(const GameObject& object, std::vector<LayoutGroup*>& groups);
    static void Run(const std::vector<LayoutGroup*>& groups);
};

}  // namespace engine
