#include "framework/process/module_paths.h"

#include "qz/pkw/osdep/file_system.h"
#include "qz/pkw/osdep/folders.h"
#include "winui/module_handles.h"

namespace osdep = qz::pkw::osdep;

HRESULT GetModuleFilePath(HMODULE module, WideString& file, MustExist mustExist)
{
    file = osdep::GetModuleDirectory(module) + file;
    return mustExist == MustExist::Yes && !osdep::IsFile(file) ? E_FAIL : S_OK;
}

WideString GetOwnModuleDirectory()
{
    return osdep::GetModuleDirectory(GetModuleInstance());
}
