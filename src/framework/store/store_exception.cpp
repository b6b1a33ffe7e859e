#include "framework/store/store_exception.h"

#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/com_ptr.h"

namespace
{

CzxsException::ErrorInfo ReadErrorInfo(IUnknown* object, REFIID iid)
{
    CzxsException::ErrorInfo info;
    const auto support = Query<ISupportErrorInfo>(object);
    CqzComPtr<IErrorInfo> error;
    if (!support || support->InterfaceSupportsErrorInfo(iid) != S_OK || ::GetErrorInfo(0, error.Put()) != S_OK)
        return info;

    BstrHolder description;
    BstrHolder helpFile;
    BstrHolder source;
    if (SUCCEEDED(error->GetDescription(description.Put())) && SUCCEEDED(error->GetGUID(&info.guid)) &&
        SUCCEEDED(error->GetHelpContext(&info.helpContext)) && SUCCEEDED(error->GetHelpFile(helpFile.Put())) &&
        SUCCEEDED(error->GetSource(source.Put())))
    {
        info.description = BstrToWideString(description);
        info.helpFile = BstrToWideString(helpFile);
        info.source = BstrToWideString(source);
    }
    return info;
}

} // namespace

CzxsException::CzxsException(const char* call, IUnknown* object, REFIID iid, HRESULT result)
    : std::runtime_error(call), m_result(result), m_info(ReadErrorInfo(object, iid))
{
}
