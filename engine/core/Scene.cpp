/*
 * Closes up the root list for Scene::Roots(), which calls this when it finds holes.
 */
#include "engine/core/Scene.h"

#include "engine/core/SiblingSlots.h"

namespace engine {

void Scene::CloseUpRoots() const { SiblingSlots::CloseUp(roots_, rootHoles_); }

}  // namespace engine
