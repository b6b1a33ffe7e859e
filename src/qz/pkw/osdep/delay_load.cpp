#include "qz/pkw/osdep/delay_load.h"

#include <delayimp.h>

#include <array>
#include <cstddef>
#include <cstdint>

// The linker places this symbol at the start of the image.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace qz::pkw::osdep
{
namespace
{

// The libraries whose descriptors allow unloading, as the protocol keeps them.
struct UnloadRecord
{
    UnloadRecord* next;
    const ImgDelayDescr* descriptor;
};

UnloadRecord* volatile unloadRecords = nullptr;

template <class T>
T* FromRva(RVA rva) noexcept
{
    return reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(&__ImageBase) + rva);
}

UniqueModule LoadByName(const char* name) noexcept
{
    std::array<wchar_t, MAX_PATH> wideName{};
    if (::MultiByteToWideChar(CP_ACP, 0, name, -1, wideName.data(), wideName.size()) == 0)
        return {};
    return UniqueModule(::LoadLibraryExW(wideName.data(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

// A handler may continue the execution after storing a substitute in the record, which is then the answer.
FARPROC RaiseFailure(DWORD code, DelayLoadInfo& info)
{
    info.dwLastError = ::GetLastError();
    const auto argument = reinterpret_cast<ULONG_PTR>(&info);
    ::RaiseException(code, 0, 1, &argument);
    return info.pfnCur;
}

void RecordAsUnloadable(const ImgDelayDescr& descriptor) noexcept
{
    if (auto* const record = static_cast<UnloadRecord*>(::LocalAlloc(LPTR, sizeof(UnloadRecord))))
    {
        record->descriptor = &descriptor;
        record->next = static_cast<UnloadRecord*>(
            ::InterlockedExchangePointer(reinterpret_cast<void* volatile*>(&unloadRecords), record));
    }
}

HMODULE LoadOnce(const ImgDelayDescr& descriptor) noexcept
{
    auto* const handleSlot = FromRva<void* volatile>(descriptor.rvaHmod);
    if (void* const loaded = *handleSlot)
        return static_cast<HMODULE>(loaded);

    UniqueModule library = LoadByName(FromRva<const char>(descriptor.rvaDLLName));
    const HMODULE handle = library.Get();
    if (!handle)
        return nullptr;

    if (const FARPROC postLoad = ::GetProcAddress(handle, "qzPostDelayLoad"))
        reinterpret_cast<void (*)()>(reinterpret_cast<void*>(postLoad))();

    // When another thread was faster, its reference stays and this one goes.
    if (::InterlockedExchangePointer(handleSlot, handle) == handle)
        return handle;
    if (descriptor.rvaUnloadIAT != 0)
        RecordAsUnloadable(descriptor);
    return library.Detach();
}

// Whether the bound addresses were taken from this very image at this very address.
bool IsBoundTo(const ImgDelayDescr& descriptor, HMODULE library) noexcept
{
    if (descriptor.rvaBoundIAT == 0 || descriptor.dwTimeStamp == 0)
        return false;

    const auto base = reinterpret_cast<std::uintptr_t>(library);
    const auto& headers =
        *reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    return headers.Signature == IMAGE_NT_SIGNATURE && headers.FileHeader.TimeDateStamp == descriptor.dwTimeStamp &&
           headers.OptionalHeader.ImageBase == base;
}

DelayLoadProc DescribeImport(const IMAGE_THUNK_DATA& entry) noexcept
{
    DelayLoadProc import{};
    import.fImportByName = !IMAGE_SNAP_BY_ORDINAL(entry.u1.Ordinal);
    if (import.fImportByName)
        import.szProcName = FromRva<const char>(entry.u1.AddressOfData + offsetof(IMAGE_IMPORT_BY_NAME, Name));
    else
        import.dwOrdinal = IMAGE_ORDINAL(entry.u1.Ordinal);
    return import;
}

} // namespace

FARPROC DelayLoadHelper(const ImgDelayDescr* descriptor, FARPROC* slot)
{
    FARPROC* const slots = FromRva<FARPROC>(descriptor->rvaIAT);

    DelayLoadInfo info{};
    info.cb = sizeof info;
    info.pidd = descriptor;
    info.ppfn = slot;
    info.szDll = FromRva<const char>(descriptor->rvaDLLName);
    info.dlp = DescribeImport(FromRva<const IMAGE_THUNK_DATA>(descriptor->rvaINT)[slot - slots]);

    info.hmodCur = LoadOnce(*descriptor);
    if (!info.hmodCur)
        return RaiseFailure(DelayLoadLibraryMissing, info);

    if (IsBoundTo(*descriptor, info.hmodCur))
    {
        const FARPROC* const bound = FromRva<const FARPROC>(descriptor->rvaBoundIAT);
        for (std::size_t i = 0; slots[i]; ++i)
            slots[i] = bound[i];
        return *slot;
    }

    const FARPROC function = ::GetProcAddress(
        info.hmodCur, info.dlp.fImportByName ? info.dlp.szProcName : MAKEINTRESOURCEA(info.dlp.dwOrdinal));
    if (!function)
        return RaiseFailure(DelayLoadFunctionMissing, info);
    return *slot = function;
}

UniqueModule ProbeDelayImport(const char* library, const char* function) noexcept
{
    UniqueModule loaded = LoadByName(library);
    if (loaded && !::GetProcAddress(loaded.Get(), function))
        loaded.Reset();
    return loaded;
}

} // namespace qz::pkw::osdep

// The name by which the thunks know the helper. Defining it keeps the toolchain's own out of the image.
extern "C" FARPROC WINAPI __delayLoadHelper2(const ImgDelayDescr* descriptor, FARPROC* slot)
{
    return qz::pkw::osdep::DelayLoadHelper(descriptor, slot);
}
