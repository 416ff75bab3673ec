/*
 * Builds a driver that polls this process's windows while a step runs, records each new message
 * box and presses a button on it. The shorter overload passes an empty answer list, so every box
 * gets the same button.
 */
#include "tests/bench/message_boxes.h"

#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

std::function<void(const DrivenStep &)> AnswerEveryBox(std::vector<ShownBox> &shown, int button)
{
    return AnswerEveryBox(shown, {}, button);
}

std::function<void(const DrivenStep &)> AnswerEveryBox(std::vector<ShownBox> &shown, std::vector<int> answers,
                                                       int button)
{
    // `shown` is captured by reference and must outlive the driver; the answers are copied into
    // it. The position in them is local to one run, so a driver used again starts from the first
    // answer.
    return [&shown, answers, button](const DrivenStep &step) {
        size_t next = 0;
        std::vector<HWND> answered;
        const DWORD start = GetTickCount();
        while (!step.Ended()) {
            ASSERT_LT(GetTickCount() - start, answeringMs)
                << "the step did not end in " << answeringMs << " ms while its message boxes were answered ("
                << shown.size() << " so far). The step's windows:\n"
                << DescribeScreen(GetCurrentProcessId());
            for (HWND window : TopLevelWindows(GetCurrentProcessId())) {
                if (!IsMessageBox(window))
                    continue;
                bool seen = false;
                for (HWND done : answered)
                    seen = seen || done == window;
                if (seen || !IsWindow(window))
                    continue;
                Sleep(50);  // let the box finish its initialisation before it is read
                shown.push_back({WindowText(window), MessageBoxText(window)});
                answered.push_back(window);
                // With answers {IDNO} and button IDOK, the first box gets IDNO and later ones
                // IDOK.
                PressButton(window, next < answers.size() ? answers[next] : button);
                ++next;
            }
            Sleep(30);
        }
    };
}
