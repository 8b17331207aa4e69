#include "app/autoplay/ProgressWatch.h"

namespace autoplay {

void ProgressWatch::Observe(std::uint64_t signature, const std::string& doing, float remaining, double now) {
    if (!started_ || signature != signature_) {
        started_ = true;
        signature_ = signature;
        lastProgress_ = now;
        nearest_ = remaining;
    }
    // A new errand starts from where the leader is: setting out is not yet progress.
    if (doing != doing_) {
        doing_ = doing;
        nearest_ = remaining;
        return;
    }
    if (remaining >= 0.0f && remaining < nearest_ - kStride) {
        nearest_ = remaining;
        lastProgress_ = now;
    }
}

}  // namespace autoplay
