#pragma once
// A won attempt hands its result to the progress store, where the result screen reads it.
class TimeMode;

// Stores the whole seconds left on `timer` (0 without one) and `stars`, and stops the timer.
// Answers the seconds left.
int storeLevelResult(TimeMode* timer, int stars);
