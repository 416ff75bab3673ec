/*
 * Defines the backdrop's shared state; everything starts null, zero or false, so nothing counts as
 * loaded or started before it is.
 */
#include "backdrop/backdrop.h"

HDC backBufferDC = nullptr;
HBITMAP backBufferBitmap = nullptr;
BackdropImage backdropImage = {};
bool backdropThreadStarted = false;
bool backdropHasPicture = false;
HFONT captionFont = nullptr;
HDC windowDC = nullptr;

uint8_t pictureCount = 0;
uint16_t pictureIndex = 0;
uint8_t pictureListKind = 0;
uint8_t pictureAdvanceDue = 0;
double pictureStep = 0.0;
uint8_t noPictures = 0;
