// The free-space checks of the settings and confirmation dialogs, as arithmetic.
#pragma once
#include <stdint.h>

// Bytes added to the install type's size: the settings dialog asks for a larger margin
// than the confirmation dialog.
extern const double settingsMarginBytes;      // 100000
extern const double confirmationMarginBytes;  // 10000

// size in MB * 1048576 + margin, in double precision.
double RequiredBytes(int32_t sizeMB, double marginBytes);

// The free bytes that the free-space query gives the caller, from its two 32-bit halves, in
// double precision; a query that failed counts as no free space at all.
double FreeBytes(bool queryOk, uint32_t highPart, uint32_t lowPart);

// The checks of "インストールする", in their order.
enum SettingsVerdict {
    settingsPass,
    settingsNoType,     // neither install type is selected
    settingsZeroSpace,  // the disk has no free space at all
    settingsShortage,   // less free space than required (equality passes)
};
SettingsVerdict CheckSettings(bool typeChosen, double freeBytes, double requiredBytes);

// The confirmation's check: only more free space than required lets the copy start.
bool ConfirmationHasRoom(double freeBytes, double requiredBytes);
