// Answers the message boxes that code under test shows on its own thread: a watcher
// thread presses the given button on each box of this process and records what it showed.
#pragma once
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

struct ShownBox {
    std::string caption;
    std::string text;
};

struct BoxAnswerer {
    // Presses `button` on every message box that appears (IDOK, IDCANCEL, IDYES, IDNO).
    explicit BoxAnswerer(int button);
    // Presses the next answer for each box in turn; past the list, `button`.
    BoxAnswerer(std::vector<int> answers, int button);
    ~BoxAnswerer();
    std::vector<ShownBox> Stop();  // stops watching; gives the boxes seen, in order

    std::vector<int> answers;
    int button;
    std::atomic<bool> stop{false};
    std::vector<ShownBox> shown;
    std::thread watcher;
};
