// The bench's bare Win32 program: it shows one message box, the first window of a program
// that does nothing else, and ends when it is answered.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    MessageBoxA(nullptr, "bare", "bare_window", MB_OK);
    return 0;
}
