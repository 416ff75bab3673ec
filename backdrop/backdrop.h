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
// The picture shown: the drawing thread replaces it as the slide show moves on, so only
// that thread reads it while it runs (and the main thread before it starts and after it
// ended).
extern BackdropImage backdropImage;
extern bool backdropThreadStarted;  // the drawing thread was started (once per run)
// A picture was loaded when the run began. Written once by the main thread before the
// drawing thread starts and never changed by it: what the main thread decides on.
extern bool backdropHasPicture;
extern HFONT captionFont;  // made by the main window as it is created; the caption is drawn with it
extern HDC windowDC;       // the main window's context, taken when it goes full screen

// The picture list: which list, how long, which picture shows, when the next one is due.
extern uint8_t pictureCount;       // entries of the chosen list (at most 255)
extern uint16_t pictureIndex;      // 1-based picture shown; pictureCount + 1 once finished
extern uint8_t pictureListKind;    // 1: "<INSUT_BMP>", 2: "<ANINSUT_BMP>"
extern uint8_t pictureAdvanceDue;  // the next picture is due
extern double pictureStep;         // files per picture; 0.0 until first computed
extern uint8_t noPictures;         // the chosen list exists but its first entry is empty

// After the configuration load: the screen-sized back buffer, filled with the background
// brush, and the picture list with its first picture (false only when the list's first
// entry is empty).
void CreateBackBuffer();
bool LoadPictureList();
// Both, and backdropHasPicture.
void LoadBackdrop();

// Loads backdropImage.path into backdropImage; false when the file cannot be loaded.
bool LoadPicture();
// Replaces the picture by the next one (`advance`) or by the last one, which finishes the
// list; false when there is nothing to replace.
bool NextPicture(bool advance);
// Applies the slide decision of the progress counters: at the finish the last picture is
// shown now (false); an advance is marked due in pictureAdvanceDue (true); otherwise
// nothing changes (false).
bool ApplySlideDecision();

// The drawing thread's pieces: one pass into the back buffer, the background, a caption,
// and the copy to the window.
void DrawBackdropPass();
void FillBackground();
void DrawCaption(int x, int y, const char *text, int red, int green, int blue, HFONT font);
void PresentBackBuffer();
unsigned __stdcall BackdropThread(void *ticket);

// Starts the drawing thread with backdropTicket; a second call does nothing.
void StartBackdropThread();
