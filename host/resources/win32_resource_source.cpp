/*
 * Looks up resources in a Windows module and copies their bytes out. The module is either opened
 * here as data and freed with the object, or borrowed from a caller who keeps it loaded. A lookup
 * first confirms that the exact language exists, then finds, loads and copies the resource.
 */
#ifdef _WIN32

#include "host/resources/win32_resource_source.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "host/resources/resource_error.h"

namespace zelta::host {
namespace {

HMODULE AsModule(void* module) { return static_cast<HMODULE>(module); }

// Holds a resource type or name in the form the W functions take: an ordinal in the low word
// of the pointer, or a NUL-terminated wide string.
class Win32Name {
 public:
  explicit Win32Name(const ResourceName& name) {
    if (const auto* ordinal = std::get_if<std::uint16_t>(&name)) {
      ordinal_ = *ordinal;
    } else {
      const auto& text = std::get<std::u16string>(name);
      text_.assign(text.begin(), text.end());
    }
  }
  // A string result points into text_, so this object must outlive every use of the pointer.
  LPCWSTR Get() const { return text_.empty() ? MAKEINTRESOURCEW(ordinal_) : text_.c_str(); }

 private:
  WORD ordinal_ = 0;
  std::wstring text_;
};

// Called by EnumResourceLanguagesW for each language of one resource; wanted carries the address
// of the pair in HasLanguage, holding the language sought and the found flag.
BOOL CALLBACK NoteLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR wanted) {
  auto* search = reinterpret_cast<std::pair<WORD, bool>*>(wanted);
  if (language == search->first) {
    search->second = true;
    return FALSE;  // found: stop enumerating
  }
  return TRUE;
}

// FindResourceEx may fall back to another language; the resources must match exactly.
bool HasLanguage(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
  std::pair<WORD, bool> search{language, false};
  // The return value can't tell success from failure here, since stopping early also makes it
  // FALSE. The flag decides, and it stays false when the resource doesn't exist.
  EnumResourceLanguagesW(module, type, name, NoteLanguage, reinterpret_cast<LONG_PTR>(&search));
  return search.second;
}

}  // namespace

std::unique_ptr<Win32ResourceSource> Win32ResourceSource::OpenAsData(
    const std::filesystem::path& library) {
  HMODULE module = LoadLibraryExW(library.wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) {
    throw ResourceError("cannot open " + library.string() + " for its resources (error " +
                        std::to_string(GetLastError()) + ")");
  }
  // The constructor is private, which std::make_unique can't reach, hence the plain new.
  return std::unique_ptr<Win32ResourceSource>(new Win32ResourceSource(module, true));
}

std::unique_ptr<Win32ResourceSource> Win32ResourceSource::ForLoadedModule(void* module) {
  // The Win32 resource functions take a null module to mean the program's own executable, so null
  // is refused rather than searched.
  if (module == nullptr) throw ResourceError("no module to read resources from");
  return std::unique_ptr<Win32ResourceSource>(new Win32ResourceSource(module, false));
}

Win32ResourceSource::Win32ResourceSource(void* module, bool ownsModule)
    : module_(module), ownsModule_(ownsModule) {}

Win32ResourceSource::~Win32ResourceSource() {
  // Frees only a module that OpenAsData loaded; a borrowed one stays with its caller. Copying is
  // deleted, so no second object frees the same handle.
  if (ownsModule_) FreeLibrary(AsModule(module_));
}

std::optional<std::vector<std::uint8_t>> Win32ResourceSource::Find(
    const ResourceName& type, std::uint16_t id, std::uint16_t language) const {
  const HMODULE module = AsModule(module_);
  const Win32Name typeName(type);
  const Win32Name resourceName{ResourceName(id)};
  // Without this check FindResourceExW could return the text of another language as if it were the
  // one asked for.
  if (!HasLanguage(module, typeName.Get(), resourceName.Get(), language)) return std::nullopt;

  HRSRC resource = FindResourceExW(module, typeName.Get(), resourceName.Get(), language);
  if (resource == nullptr) return std::nullopt;
  const DWORD size = SizeofResource(module, resource);
  HGLOBAL loaded = LoadResource(module, resource);
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  // An empty resource may have no data pointer; it gives an empty vector, which callers can tell
  // from a missing resource.
  if (data == nullptr && size != 0) {
    throw ResourceError("cannot load resource " + DescribeResourceName(type) + " " +
                        std::to_string(id) + " (error " + std::to_string(GetLastError()) + ")");
  }
  // The copy lets the bytes outlive the module.
  std::vector<std::uint8_t> bytes(size);
  if (size != 0) std::memcpy(bytes.data(), data, size);
  return bytes;
}

}  // namespace zelta::host

#endif  // _WIN32
