/*
 * Gives the program a CP932 view of a registry that stores UTF-16 text. Key and value names are
 * widened on the way in, and a refusal comes back as the returned code, as registry calls report
 * errors. REG_SZ and REG_EXPAND_SZ data is converted when set and when read; other types pass
 * through the set and query calls byte for byte, while RegGetValueCp932 refuses them. Reads first
 * fetch the whole stored value into a buffer of their own, because the CP932 size is known only
 * after conversion, and then answer a size query or fill the caller's buffer.
 */
#include "platform/wide_registry.h"

#include <string.h>

#include <string>
#include <vector>

#include "platform/text_boundary.h"

namespace {

// REG_MULTI_SZ is not among these, so the set and query calls pass it as raw bytes.
bool IsText(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// Gives bytes to the caller's buffer as RegQueryValueExA would: the size they need in
// `size`, ERROR_MORE_DATA when `data` is too small.
LONG GiveBytes(const void *bytes, DWORD needed, BYTE *data, DWORD *size)
{
    // `size` is both input and output, so the room is read before it is overwritten. For "abc",
    // which needs 4, a room of 3 gives ERROR_MORE_DATA and size 4; a null `data` gives success and
    // size 4.
    const DWORD room = size ? *size : 0;
    if (size)
        *size = needed;
    if (!data)
        return ERROR_SUCCESS;
    if (room < needed)
        return ERROR_MORE_DATA;
    memcpy(data, bytes, needed);
    return ERROR_SUCCESS;
}

LONG GiveText(const std::string &text, BYTE *data, DWORD *size)
{
    return GiveBytes(text.c_str(), static_cast<DWORD>(text.size() + 1), data, size);
}

// The stored UTF-16 text in CP932; the stored bytes need not be terminated.
LONG NarrowStored(const std::vector<BYTE> &stored, DWORD storedSize, std::string &text)
{
    // The division drops an odd last byte: 7 bytes give 3 characters. "ab" stored with its
    // terminator is 6 bytes, so 3 characters, cut to 2 at the null below.
    std::wstring wide(reinterpret_cast<const wchar_t *>(stored.data()), storedSize / sizeof(wchar_t));
    const size_t end = wide.find(L'\0');
    if (end != std::wstring::npos)
        wide.resize(end);
    return Cp932FromWide(wide.c_str(), text) == TextConversion::Done ? ERROR_SUCCESS : ERROR_NO_UNICODE_TRANSLATION;
}

// The value's type and stored bytes, read until a changing value holds still.
LONG ReadStored(HKEY key, const wchar_t *name, DWORD &type, std::vector<BYTE> &stored, DWORD &storedSize)
{
    for (int tries = 0; tries < 4; ++tries) {
        storedSize = 0;
        LONG result = RegQueryValueExW(key, name, nullptr, &type, nullptr, &storedSize);
        if (result != ERROR_SUCCESS)
            return result;
        // The spare zeroed character keeps the buffer from being empty. For a value of size 0,
        // data() could otherwise be null, and the second call would ask for the size again instead
        // of the data.
        stored.assign(storedSize + sizeof(wchar_t), 0);
        DWORD room = storedSize;
        result = RegQueryValueExW(key, name, nullptr, &type, stored.data(), &room);
        // ERROR_MORE_DATA means the value grew between the two calls, so it is measured again,
        // four times at most. Any other result ends the loop, with the size really read, which is
        // smaller if the value shrank.
        if (result != ERROR_MORE_DATA) {
            storedSize = room;
            return result;
        }
    }
    return ERROR_MORE_DATA;
}

}  // namespace

LONG RegOpenKeyExCp932(HKEY root, const char *path, DWORD options, REGSAM access, HKEY *key)
{
    std::wstring wide;
    const wchar_t *widePath;
    if (!WideArgument(path, wide, widePath))
        return ERROR_NO_UNICODE_TRANSLATION;
    return RegOpenKeyExW(root, widePath, options, access, key);
}

LONG RegCreateKeyExCp932(HKEY root, const char *path, DWORD options, REGSAM access, SECURITY_ATTRIBUTES *security,
                         HKEY *key, DWORD *disposition)
{
    std::wstring wide;
    const wchar_t *widePath;
    if (!WideArgument(path, wide, widePath))
        return ERROR_NO_UNICODE_TRANSLATION;
    return RegCreateKeyExW(root, widePath, 0, nullptr, options, access, security, key, disposition);
}

LONG RegDeleteKeyCp932(HKEY root, const char *path)
{
    std::wstring wide;
    const wchar_t *widePath;
    if (!WideArgument(path, wide, widePath))
        return ERROR_NO_UNICODE_TRANSLATION;
    // RegDeleteKeyW removes only a key without subkeys, so a caller must delete the children
    // first.
    return RegDeleteKeyW(root, widePath);
}

LONG RegDeleteValueCp932(HKEY key, const char *name)
{
    std::wstring wide;
    const wchar_t *wideName;
    if (!WideArgument(name, wide, wideName))
        return ERROR_NO_UNICODE_TRANSLATION;
    // A null name stays null and stands for the key's default value.
    return RegDeleteValueW(key, wideName);
}

LONG RegSetValueExCp932(HKEY key, const char *name, DWORD type, const BYTE *data, DWORD size)
{
    std::wstring wide;
    const wchar_t *wideName;
    if (!WideArgument(name, wide, wideName))
        return ERROR_NO_UNICODE_TRANSLATION;
    if (!IsText(type))
        return RegSetValueExW(key, wideName, 0, type, data, size);
    const char *bytes = reinterpret_cast<const char *>(data);
    std::wstring text;
    // `strnlen` keeps the read within `size`, so the data need not be terminated, and what follows
    // a first null is not stored. The copy adds the terminator the conversion relies on. Text with
    // null `data` is refused.
    if (!data || WideFromCp932(std::string(bytes, strnlen(bytes, size)).c_str(), text) != TextConversion::Done)
        return ERROR_NO_UNICODE_TRANSLATION;
    // The stored size is worked out anew and includes the terminator: "ab" is stored as (2 + 1) *
    // 2 = 6 bytes, whatever `size` was.
    return RegSetValueExW(key, wideName, 0, type, reinterpret_cast<const BYTE *>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

LONG RegQueryValueExCp932(HKEY key, const char *name, DWORD *type, BYTE *data, DWORD *size)
{
    std::wstring wide;
    const wchar_t *wideName;
    if (!WideArgument(name, wide, wideName))
        return ERROR_NO_UNICODE_TRANSLATION;
    DWORD storedType = REG_NONE;
    DWORD storedSize = 0;
    std::vector<BYTE> stored;
    LONG result = ReadStored(key, wideName, storedType, stored, storedSize);
    if (result != ERROR_SUCCESS)
        return result;
    // Set before the conversion, so the caller learns the type even when the text cannot be
    // spelled or does not fit.
    if (type)
        *type = storedType;
    if (!IsText(storedType))
        return GiveBytes(stored.data(), storedSize, data, size);
    std::string text;
    result = NarrowStored(stored, storedSize, text);
    // The size given is that of the CP932 text, not the stored one: three characters of two bytes
    // each take 7 bytes here but 8 in the registry.
    return result == ERROR_SUCCESS ? GiveText(text, data, size) : result;
}

LONG RegGetValueCp932(HKEY root, const char *path, const char *name, DWORD flags, DWORD *type, void *data, DWORD *size)
{
    std::wstring widePath, wideName;
    const wchar_t *pathArgument, *nameArgument;
    if (!WideArgument(path, widePath, pathArgument) || !WideArgument(name, wideName, nameArgument))
        return ERROR_NO_UNICODE_TRANSLATION;
    std::vector<BYTE> stored;
    DWORD storedType = REG_NONE;
    DWORD storedSize = 0;
    // Starting as ERROR_MORE_DATA lets the loop run a first time; after that it repeats only when
    // the value outgrew its measured size. `flags` go to both calls, so RegGetValueW applies its
    // type limits before anything is converted.
    LONG result = ERROR_MORE_DATA;
    for (int tries = 0; tries < 4 && result == ERROR_MORE_DATA; ++tries) {
        storedSize = 0;
        result = RegGetValueW(root, pathArgument, nameArgument, flags, &storedType, nullptr, &storedSize);
        if (result != ERROR_SUCCESS)
            return result;
        stored.assign(storedSize + sizeof(wchar_t), 0);
        result = RegGetValueW(root, pathArgument, nameArgument, flags, &storedType, stored.data(), &storedSize);
    }
    if (result != ERROR_SUCCESS)
        return result;
    if (type)
        *type = storedType;
    // The refusal comes after `type` is set, so the caller can see what kind of value was there;
    // `data` and `size` stay untouched.
    if (!IsText(storedType))
        return ERROR_UNSUPPORTED_TYPE;
    std::string text;
    result = NarrowStored(stored, storedSize, text);
    return result == ERROR_SUCCESS ? GiveText(text, static_cast<BYTE *>(data), size) : result;
}

LONG RegEnumKeyExCp932(HKEY key, DWORD index, char *name, DWORD *nameBytes)
{
    wchar_t wide[256];  // the longest key name the registry holds, and its terminator
    DWORD wideLength = 256;
    LONG result = RegEnumKeyExW(key, index, wide, &wideLength, nullptr, nullptr, nullptr, nullptr);
    // This also returns ERROR_NO_MORE_ITEMS past the last subkey, which ends a caller's loop.
    if (result != ERROR_SUCCESS)
        return result;
    // `nameBytes` goes in as the buffer size with the terminator and comes out as the length
    // without it: 512 becomes 4 for "Soft". A caller's loop must set it back before each call. On
    // a refusal it keeps its value, and ERROR_NO_UNICODE_TRANSLATION lets the caller tell an
    // unspellable name from the end of the list.
    switch (Cp932FromWide(wide, name, *nameBytes)) {
    case TextConversion::Done:
        *nameBytes = static_cast<DWORD>(strlen(name));
        return ERROR_SUCCESS;
    case TextConversion::DoesNotFit:
        return ERROR_MORE_DATA;
    default:
        return ERROR_NO_UNICODE_TRANSLATION;
    }
}
