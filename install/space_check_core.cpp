/*
 * Sizes and free-space halves become byte counts in double precision, which the two checks then
 * compare.
 */
#include "install/space_check_core.h"

const double settingsMarginBytes = 100000.0;
const double confirmationMarginBytes = 10000.0;

double RequiredBytes(int32_t sizeMB, double marginBytes)
{
    // Multiplied as double, because 2048 MB is already 2147483648 bytes, one past int32_t's
    // maximum.
    return static_cast<double>(sizeMB) * 1048576.0 + marginBytes;
}

double FreeBytes(bool queryOk, uint32_t highPart, uint32_t lowPart)
{
    if (!queryOk)
        return 0.0;
    return static_cast<double>(highPart) * 4294967296.0 + static_cast<double>(lowPart);
}

SettingsVerdict CheckSettings(bool typeChosen, double freeBytes, double requiredBytes)
{
    if (!typeChosen)
        return settingsNoType;
    // Comes before the shortage test, which would also catch 0 for a positive requirement.
    if (freeBytes == 0.0)
        return settingsZeroSpace;
    if (freeBytes < requiredBytes)
        return settingsShortage;
    return settingsPass;
}

bool ConfirmationHasRoom(double freeBytes, double requiredBytes)
{
    return freeBytes > requiredBytes;
}
