// The frame loop that both programs run: messages first, then one step of the running
// machine, paced to the frame period.
#pragma once

// Dispatches the waiting messages and, whenever none waits, calls `step` once and sleeps out
// the rest of the frame; returns the quit message's code once it comes.
int StepUntilQuit(void (*step)());
