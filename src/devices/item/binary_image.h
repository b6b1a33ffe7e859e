#pragma once

#include "framework/com/com_object.h"
#include "qz/pkw/byte_buffer.h"
#include "qz/pkw/string.h"
#include "sdk/sys_framework.h"

// A firmware file on its way to the framework.
class CzxSysBinaryImage : public IzxSysBinaryImage2, public CQZComRoot
{
public:
    static InterfaceMap<CzxSysBinaryImage> GetInterfaceMap() noexcept;

    // All of the file or none: SysResult::ImageUnreadable also for one that is empty, or too large.
    HRESULT LoadFile(const WideString& path) noexcept;

    UINT32 Size() const noexcept { return m_bytes.Size(); }

    STDMETHODIMP GetSize(UINT32* size) noexcept override;
    STDMETHODIMP GetData(const BYTE** data) noexcept override;
    STDMETHODIMP GetOptionalInfo(void** info) noexcept override;

private:
    qz::pkw::ByteBuffer m_bytes;
};
