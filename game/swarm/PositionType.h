#pragma once

// How a positioner lays the swarm out: along its line segments, or at random inside a circle.
enum class PositionType { Segments = 0, Circle = 1 };
