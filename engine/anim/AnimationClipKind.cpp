/*
 * Registers the clip kinds under the names content uses and checks that a kind read from content
 * is one of them.
 */
#include "engine/anim/AnimationClipKind.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& animationClipKindType = ReflectEnum<AnimationClipKind>("AnimationClipKind")
                                            .Value("None", AnimationClipKind::None)
                                            .Value("Idle", AnimationClipKind::Idle)
                                            .Value("Run", AnimationClipKind::Run)
                                            .Value("Strike", AnimationClipKind::Strike)
                                            .Value("Nibble", AnimationClipKind::Nibble)
                                            .Value("HitFlash", AnimationClipKind::HitFlash)
                                            .Value("Die", AnimationClipKind::Die)
                                            .Value("SpawnPop", AnimationClipKind::SpawnPop)
                                            .Value("EnterColony", AnimationClipKind::EnterColony)
                                            .Value("Crouch", AnimationClipKind::Crouch)
                                            .Value("Rise", AnimationClipKind::Rise);

bool IsAnimationClipKind(AnimationClipKind kind) {
    // A range test is enough because the enumerators run without gaps from None (0) to Rise (10),
    // so a content value of 11 or -1 is refused. A kind added after Rise needs this bound moved,
    // besides its name in the table above.
    return kind >= AnimationClipKind::None && kind <= AnimationClipKind::Rise;
}

}  // namespace engine
