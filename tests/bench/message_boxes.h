// Message boxes: what one showed, and a driver (see drive.h) that answers every message box
// of this process while the step it drives runs, recording what each showed.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/bench/drive.h"

struct ShownBox {
    std::string caption;
    std::string text;
};

// How long such a driver waits for its step to end before it gives up (a fatal failure of
// the driver: Drive then ends the step).
constexpr DWORD answeringMs = 30000;

// Presses `button` (IDOK, IDCANCEL, IDYES, IDNO) on every box, in `shown` what they showed
// in order: Drive(step, AnswerEveryBox(shown, IDOK)).
std::function<void(const DrivenStep &)> AnswerEveryBox(std::vector<ShownBox> &shown, int button);

// Presses the next of `answers` on each box in turn; past the list, `button`.
std::function<void(const DrivenStep &)> AnswerEveryBox(std::vector<ShownBox> &shown, std::vector<int> answers,
                                                       int button);
