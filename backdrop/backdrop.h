// The full-screen backdrop: back buffer, current picture, picture list and drawing thread.
#pragma once
#include <windows.h>
#include <stdint.h>

struct BackdropImage {
    HDC dc;          // memory context with the picture's bitmap selected
    HBITMAP bitmap;  // not null exactly when a picture is loaded
    char path[256];  // the picture's file; empty when no picture list was found
    int32_t height;
    int32_t width;
};

extern HDC backBufferDC;
extern HBITMAP backBufferBitmap;
extern BackdropImage backdropImage;
extern bool backdropThreadStarted;  // the drawing thread was started (once per run)

// Configuration load: the screen-sized back buffer, filled with the background brush, and
// the picture list with its first picture.
void CreateBackBuffer();
bool LoadPictureList();

// Starts the drawing thread with backdropTicket; a second call does nothing.
void StartBackdropThread();
