#pragma once

#include "engine/events/Event.h"

class Shreddable;

// A hook that carries the shreddable it is about (a shredder's focus and defocus).
using ShreddableEvent = engine::Event<Shreddable*>;
