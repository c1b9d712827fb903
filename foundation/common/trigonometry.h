#pragma once
// Sine, cosine and tangent of whole degrees from fixed float tables, shared
// by the editor and the emulator so both draw needles and rings alike.

// Any angle; it is reduced to 0..360 first (360 keeps its own sign rules,
// so sin 360 is -0).
float sinOfDegree(int degrees);
float cosOfDegree(int degrees);
// Meant for 0..45, which callers fold their angle into; anything outside is
// clamped to that range rather than read past the table.
float tanOfDegree(int degrees);

// Brings value into low..high by whole steps of (high - low). With
// low >= high there is no range to wrap into and the value is returned as is.
int wrapToRange(int value, int low, int high);

// Folds an angle into 0..360: negative angles become 0..359, positive ones
// above 360 become 1..360.
int reduceDegrees(int degrees);
