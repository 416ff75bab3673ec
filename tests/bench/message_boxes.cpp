#include "tests/bench/message_boxes.h"

#include "tests/bench/uidriver.h"

static void Watch(BoxAnswerer *self)
{
    size_t next = 0;
    std::vector<HWND> answered;
    while (!self->stop) {
        for (HWND window : TopLevelWindows(GetCurrentProcessId())) {
            if (!IsMessageBox(window))
                continue;
            bool seen = false;
            for (HWND done : answered)
                seen = seen || done == window;
            if (seen && IsWindow(window))
                continue;
            Sleep(50);
            self->shown.push_back({WindowText(window), MessageBoxText(window)});
            int button = next < self->answers.size() ? self->answers[next] : self->button;
            ++next;
            answered.push_back(window);
            PressButton(window, button);
        }
        Sleep(30);
    }
}

BoxAnswerer::BoxAnswerer(int button) : button(button), watcher(Watch, this) {}

BoxAnswerer::BoxAnswerer(std::vector<int> answers, int button)
    : answers(std::move(answers)), button(button), watcher(Watch, this) {}

BoxAnswerer::~BoxAnswerer()
{
    Stop();
}

std::vector<ShownBox> BoxAnswerer::Stop()
{
    stop = true;
    if (watcher.joinable())
        watcher.join();
    return shown;
}
