#include "backdrop/backdrop.h"

HDC backBufferDC = nullptr;
HBITMAP backBufferBitmap = nullptr;
BackdropImage backdropImage = {};
bool backdropThreadStarted = false;
