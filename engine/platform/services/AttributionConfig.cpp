/*
 * Checks an app token by length and by ASCII ranges, so an empty string or an upper-case letter
 * fails.
 */
#include "engine/platform/services/AttributionConfig.h"

#include <algorithm>

namespace engine {

bool AttributionConfig::IsWellFormedAppToken(const std::string& token) {
    constexpr std::size_t kLength = 12;
    return token.size() == kLength && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

}  // namespace engine
