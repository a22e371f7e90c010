// Reads a program's resources the way Windows does (the loader's resource
// functions and the version library) and checks what gyrodial.exe must
// carry: the manifest (common controls 6, per-monitor DPI awareness v2 with
// its fallback, Windows 10 and 11, asInvoker), the version information
// with the given version, the icon MAINICON at every size Explorer and the
// taskbar use, and the size of the shipped file. Prints each fault; exits
// 1 if there is one.
// Usage: resource_check PROGRAM.exe VERSION
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "resource_ids.h"

namespace {

// Shared by all the checks. A check adds its faults here and the next one still runs, so a single
// run lists the faults of all four; wmain then turns any count but zero into exit code 1.
int faults = 0;

void Fault(const std::string& what) {
  std::printf("%s\n", what.c_str());
  ++faults;
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

// The bytes of a resource, empty when it is missing.
std::string ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
  const HRSRC found = FindResourceW(module, name, type);
  if (!found) return {};
  const HGLOBAL loaded = LoadResource(module, found);
  const auto* data = static_cast<const char*>(LockResource(loaded));
  // Copied with its explicit size, so zero bytes inside survive and the result no longer depends
  // on the module staying loaded. LockResource's pointer belongs to the module, and there is
  // nothing to unlock or free.
  return data ? std::string(data, SizeofResource(module, found)) : std::string();
}

void CheckManifest(HMODULE module) {
  const std::string manifest = ResourceBytes(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
  if (manifest.empty()) return Fault("no manifest (RT_MANIFEST 1)");
  // Looked for as literal text, not parsed as XML: another order of attributes, other quotes or an
  // extra space counts as lacking, even where the meaning is the same. A change of layout in the
  // manifest has to be followed here.
  const char* wanted[] = {
      "name=\"Microsoft.Windows.Common-Controls\"",
      "version=\"6.0.0.0\"",
      "publicKeyToken=\"6595b64144ccf1df\"",
      "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
      "PerMonitorV2</dpiAwareness>",
      "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">"
      "true/pm</dpiAware>",
      "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
      "level=\"asInvoker\"",
  };
  for (const char* text : wanted)
    if (manifest.find(text) == std::string::npos) Fault(std::string("manifest lacks ") + text);
}

void CheckVersion(const std::wstring& path, const std::string& version) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (!size) return Fault("no version information");
  std::vector<char> info(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, info.data()))
    return Fault("version information unreadable");

  // VerQueryValueW hands back pointers into `info` rather than copies, so `info` has to outlive
  // `fixed` and each `value` and `description` below.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed)
    return Fault("no fixed version information");
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "%u.%u.%u", unsigned{HIWORD(fixed->dwFileVersionMS)},
                unsigned{LOWORD(fixed->dwFileVersionMS)}, unsigned{HIWORD(fixed->dwFileVersionLS)});
  if (numbers != version) Fault(std::string("file version ") + numbers + ", expected " + version);
  if (!(fixed->dwFileType == VFT_APP)) Fault("file type is not an application");

  const std::pair<const wchar_t*, std::string> strings[] = {
      {L"CompanyName", "Gyrodial developers"},
      {L"ProductName", "Gyrodial"},
      {L"LegalCopyright", "Copyright 2026 The Gyrodial developers"},
      {L"OriginalFilename", "gyrodial.exe"},
      {L"FileVersion", version},
      {L"ProductVersion", version},
  };
  for (const auto& [key, expected] : strings) {
    // String blocks are named by language and code page in hexadecimal. Strings stored under
    // another pair are not found here and are reported as lacking.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904b0\\") + key;
    wchar_t* value = nullptr;
    length = 0;
    if (!VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) ||
        !value) {
      Fault("version information lacks " + Narrow(key));
      // `value` may be null here, and making a wstring from it would be undefined.
      continue;
    }
    if (Narrow(value) != expected)
      Fault(Narrow(key) + " is \"" + Narrow(value) + "\", expected \"" + expected + "\"");
  }
  wchar_t* description = nullptr;
  // No set text is asked of the description, only that it is there and does not start with the
  // terminating zero.
  if (!VerQueryValueW(info.data(), L"\\StringFileInfo\\040904b0\\FileDescription",
                      reinterpret_cast<void**>(&description), &length) ||
      !description || !*description)
    Fault("version information lacks FileDescription");
}

// An icon group as stored in the file: a header, then one entry per image.
#pragma pack(push, 2)
struct GroupEntry {
  // Packed to 2, the entry is 14 bytes as in the resource: 4 + 2 * 2 + 4 + 2. With default
  // alignment sizeof would be padded to 16, and each entry after the first would be read from the
  // wrong place.
  BYTE width, height, colors, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

void CheckIcon(HMODULE module) {
  const std::string group = ResourceBytes(module, MAKEINTRESOURCEW(MAINICON), RT_GROUP_ICON);
  if (group.size() < 6) return Fault("no icon MAINICON (RT_GROUP_ICON 1)");
  // The header is three WORDs, six bytes in all, and the number of images is the third, at offset
  // 4. The size test above makes this read possible.
  const WORD count = *reinterpret_cast<const WORD*>(group.data() + 4);
  // Covers all the loop's reads at once: six images need 6 + 6 * 14 = 90 bytes.
  if (group.size() < 6 + count * sizeof(GroupEntry)) return Fault("icon group cut short");
  std::set<int> sizes;
  for (WORD i = 0; i < count; ++i) {
    GroupEntry entry;
    std::memcpy(&entry, group.data() + 6 + i * sizeof(GroupEntry), sizeof entry);
    // A side is stored in one byte, where 256 does not fit and is written as 0.
    const int width = entry.width ? entry.width : 256, height = entry.height ? entry.height : 256;
    if (width != height) Fault("icon image " + std::to_string(i) + " is not square");
    if (entry.bitCount != 32)
      Fault("icon image of " + std::to_string(width) + " px has " + std::to_string(entry.bitCount) +
            " bits a pixel, not 32 (alpha)");
    sizes.insert(width);
  }
  // These sizes are the least the icon must have; others in the group are no fault.
  for (int size : {16, 24, 32, 48, 64, 256}) {
    if (!sizes.count(size)) Fault("icon has no " + std::to_string(size) + " px image");
    // Loaded as a program would for that size: the image of exactly that size.
    const auto icon = static_cast<HICON>(
        LoadImageW(module, MAKEINTRESOURCEW(MAINICON), IMAGE_ICON, size, size, 0));
    if (!icon) Fault("the " + std::to_string(size) + " px icon does not load");
    // Loaded without LR_SHARED, so the icon is ours to destroy.
    if (icon) DestroyIcon(icon);
  }
}

void CheckSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
    return Fault("cannot read the file's size");
  // Widened before the shift, since shifting a 32-bit DWORD by 32 is undefined.
  const unsigned long long bytes =
      (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  std::printf("size %llu bytes\n", bytes);
  if (bytes > 2000000) Fault("larger than 2 MB");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: resource_check PROGRAM.exe VERSION\n");
    // 2 means that nothing could be checked, as opposed to 1 for a program that was checked and
    // found wrong.
    return 2;
  }
  const std::wstring path = argv[1];
  const std::string version = Narrow(argv[2]);
  // Mapped as data only: none of the program's code runs and its imports are not loaded.
  // CheckVersion and CheckSize do not use this handle but go to the file by its path.
  const HMODULE module = LoadLibraryExW(path.c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) {
    std::fprintf(stderr, "resource_check: cannot open %s\n", Narrow(path).c_str());
    return 2;
  }
  CheckManifest(module);
  CheckVersion(path, version);
  CheckIcon(module);
  CheckSize(path);
  FreeLibrary(module);
  std::printf("%s: %s\n", Narrow(path).c_str(),
              faults ? "resources wrong" : "resources as shipped");
  return faults ? 1 : 0;
}
