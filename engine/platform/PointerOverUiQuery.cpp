/*
 * Holds one process-wide query function, made on first use and empty until one is installed;
 * asking calls it, or answers false when there is none. A StaticReset object holds the call that
 * clears it.
 */
#include "engine/platform/PointerOverUiQuery.h"

#include <utility>

#include "engine/core/StaticState.h"

namespace engine {

namespace {

PointerOverUiQuery::Query& Installed() {
    static PointerOverUiQuery::Query query;
    return query;
}

const StaticReset pointerOverUiReset{[] { PointerOverUiQuery::Reset(); }};

}  // namespace

void PointerOverUiQuery::Install(Query query) { Installed() = std::move(query); }

void PointerOverUiQuery::Uninstall() { Installed() = nullptr; }

bool PointerOverUiQuery::IsInstalled() { return static_cast<bool>(Installed()); }

bool PointerOverUiQuery::IsPointerOverUi() {
    const Query& query = Installed();
    return query ? query() : false;
}

void PointerOverUiQuery::Reset() { Uninstall(); }

}  // namespace engine
