// The end of a run, the same for both machines and for every way a run ends.
#pragma once

// A run ends by itself (the quit message is posted here) or after its main window was
// closed from outside (the window's destruction posted it already).
enum RunEndKind { endWithQuitMessage, endAfterWindowClosed };

// The frame loop is handed back to the install machine, the caption goes back to waiting,
// timer 1 stops, the backdrop's drawing thread is told to stop, then the quit message.
// `lastAct`, when not null, runs just before the quit message: a message box shown after
// it would end at once.
void EndRun(RunEndKind kind, void (*lastAct)() = nullptr);
