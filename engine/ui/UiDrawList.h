#pragma once

#include "engine/ui/UiDrawItem.h"

#include <cstddef>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
struct Rect;

// The order the UI draws in, back to front, which is also the order the pointer sees it in,
// front to back. Canvases form batches: each root canvas, and each nested canvas with
// overrideSorting. Batches go by sorting order (a tie goes by hierarchy order: scene load order,
// then sibling order); inside a batch, graphics go in hierarchy order (depth first, children
// after their parent, later siblings over earlier ones). Only live graphics on active objects
// under a live root canvas are listed.
class UiDrawList {
public:
    // Brings every UI rectangle and its Transform up to date on the way. The list is kept and
    // refilled by the next call (a steady UI allocates nothing): copy it to hold it longer.
    static const std::vector<UiDrawItem>& Collect();
    // Gives back the room the kept list holds (at shutdown).
    static void ReleaseBuffers();

private:
    struct WalkState;
    struct Batch;
    struct Buffers;
    static Buffers& Kept();
    static void Visit(const GameObject& object, const Rect& parentRect, WalkState state, std::size_t batch,
                      Buffers& buffers, bool isRootCanvas);
};

}  // namespace engine
