// The picture list of the setup script and the picture that the backdrop shows.
#include "backdrop/backdrop.h"

#include "backdrop/slideshow_core.h"
#include "common/run_state_core.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "config/registry_location.h"
#include "config/script_core.h"
#include "platform/text_boundary.h"

#include <stdlib.h>
#include <string.h>

#include <string>

// pictureListKind has to be set before the call: every value but 1 selects the second tag.
static const char *ListTag(int32_t &tagLength)
{
    const char *tag = pictureListKind == 1 ? "<INSUT_BMP>" : "<ANINSUT_BMP>";
    tagLength = KeyLength(tag);
    return tag;
}

// backdropImage.path := startDir joined with a list entry; a joined path that does not fit
// the 256-byte buffer stays empty and is never loaded.
static void SetPicturePath(const char *entry)
{
    memset(backdropImage.path, 0, sizeof backdropImage.path);
    JoinPath(backdropImage.path, config.startDir, entry);
}

// The state is reset first, so a script without the list returns true with pictureCount 0, and
// DecideSlide and NextPicture then change nothing. The kind has to be chosen before ListTag reads
// it.
bool LoadPictureList()
{
    pictureCount = 0;
    pictureIndex = 0;
    pictureListKind = 0;
    pictureAdvanceDue = 0;
    pictureStep = 0.0;

    // The uninstall pictures whenever the game is installed, before the user has agreed.
    pictureListKind = IsInstalled() ? 2 : 1;
    int32_t tagLength = 0;
    const char *tag = ListTag(tagLength);
    char first[scriptLineSize];
    uint8_t count = 0;
    if (!ReadPictureList(tag, tagLength, first, count))
        return true;
    pictureCount = count;
    pictureIndex = 1;
    noPictures = 0;
    if (first[0] == '\0') {
        // BackdropThread tests this flag: when it is set, the thread makes no pass and goes on to
        // mark its ticket done.
        noPictures = 1;
        return false;
    }
    SetPicturePath(first);
    if (backdropImage.path[0])
        LoadPicture();
    return true;
}

// The caller owns the returned bitmap. `size` can be relied on only when the result is not null; a
// bitmap whose size cannot be asked is deleted here.
static HBITMAP LoadBitmapFile(const char *path, BITMAP &size)
{
    std::wstring widePath;
    if (WideFromCp932(path, widePath) != TextConversion::Done)
        return nullptr;
    HBITMAP loaded = static_cast<HBITMAP>(
        LoadImageW(nullptr, widePath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (loaded && !GetObjectW(loaded, sizeof size, &size)) {
        DeleteObject(loaded);
        return nullptr;
    }
    return loaded;
}

// Stretched pictures are scaled once, here, onto a screen-sized bitmap.
static bool LoadStretchedPicture()
{
    BITMAP size = {};
    HBITMAP loaded = LoadBitmapFile(backdropImage.path, size);
    if (!loaded)
        return false;
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(source, loaded);

    backdropImage.width = config.screenWidth;
    backdropImage.height = config.screenHeight;
    HDC window = GetDC(config.mainWindow);
    backdropImage.dc = CreateCompatibleDC(window);
    // Made from the window's context: a fresh memory context holds a one-pixel monochrome bitmap,
    // and a bitmap compatible with it would be monochrome too.
    backdropImage.bitmap = CreateCompatibleBitmap(window, config.screenWidth, config.screenHeight);
    SelectObject(backdropImage.dc, backdropImage.bitmap);
    PatBlt(backdropImage.dc, 0, 0, config.screenWidth, config.screenHeight, BLACKNESS);
    ReleaseDC(config.mainWindow, window);

    StretchBlt(backdropImage.dc, 0, 0, config.screenWidth, config.screenHeight, source, 0, 0, size.bmWidth,
               abs(size.bmHeight), SRCCOPY);
    // The loaded bitmap has to leave the context before it is deleted: GDI does not delete a
    // bitmap that is still selected into one.
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(loaded);
    return true;
}

// Overwrites the handles in backdropImage without freeing them, so an earlier picture has to be
// released first, as NextPicture does.
bool LoadPicture()
{
    if (config.stretchBitmaps)
        return LoadStretchedPicture();
    BITMAP size = {};
    backdropImage.bitmap = LoadBitmapFile(backdropImage.path, size);
    if (!backdropImage.bitmap)
        return false;
    backdropImage.width = size.bmWidth;
    backdropImage.height = abs(size.bmHeight);
    backdropImage.dc = CreateCompatibleDC(nullptr);
    SelectObject(backdropImage.dc, backdropImage.bitmap);
    return true;
}

void LoadBackdrop()
{
    CreateBackBuffer();
    LoadPictureList();
    // LoadPictureList's result is not needed here, as noPictures records the empty first entry.
    backdropHasPicture = backdropImage.bitmap != nullptr;
}

// With 3 pictures, an advance from picture 1 loads entry 2. At picture 3 the finish loads entry 3
// again and sets pictureIndex to 4, after which later calls return false.
bool NextPicture(bool advance)
{
    if (pictureCount <= 1)
        return false;
    if (pictureIndex == pictureCount + 1)
        return false;  // the list is finished
    DeleteDC(backdropImage.dc);
    DeleteObject(backdropImage.bitmap);
    // Cleared so that, if the next load fails, DrawBackdropPass finds a null dc and not a deleted
    // one.
    backdropImage.dc = nullptr;
    backdropImage.bitmap = nullptr;

    uint16_t number = advance ? static_cast<uint16_t>(pictureIndex + 1) : pictureCount;
    int32_t tagLength = 0;
    const char *tag = ListTag(tagLength);
    char entry[scriptLineSize];
    if (!ReadPictureEntry(tag, tagLength, number, entry))
        return true;
    // Set before the load and whatever its result, so one unreadable file does not hold up the
    // slide show.
    pictureIndex = advance ? number : static_cast<uint16_t>(pictureCount + 1);
    SetPicturePath(entry);
    if (backdropImage.path[0])
        LoadPicture();
    return true;
}

bool ApplySlideDecision()
{
    switch (DecideSlide(totalFiles, filesDone, pictureCount, pictureIndex, pictureStep)) {
    case slideFinish:
        NextPicture(false);
        return false;
    case slideAdvance:
        pictureAdvanceDue = 1;
        return true;
    case slideKeep:
        break;
    }
    return false;
}
