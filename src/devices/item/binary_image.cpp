#include "devices/item/binary_image.h"

#include "qz/pkw/osdep/binary_file.h"
#include "qz/pkw/osdep/file_system.h"
#include "sdk/result_codes.h"

using namespace qz::pkw::osdep;

InterfaceMap<CzxSysBinaryImage> CzxSysBinaryImage::GetInterfaceMap() noexcept
{
    return SimpleInterfaceMap<CzxSysBinaryImage, IzxSysBinaryImage, IzxSysBinaryImage2>();
}

HRESULT CzxSysBinaryImage::LoadFile(const WideString& path) noexcept
{
    const HRESULT result = HostCall([&] {
        const std::int64_t size = GetFileSize(path);
        BinaryFile file(path, FileMode::ReadOnly);
        const long end = file.Seek(0, SEEK_END);

        qz::pkw::ByteBuffer bytes;
        if (end <= 0 || end != size || file.Seek(0, SEEK_SET) != 0 || file.Read(bytes, end) != end)
            return E_FAIL;
        m_bytes = bytes;
        return S_OK;
    });
    return SUCCEEDED(result) ? S_OK : SysResult::ImageUnreadable;
}

HRESULT CzxSysBinaryImage::GetSize(UINT32* size) noexcept
{
    return HostCall([&] { Require(size) = Size(); });
}

HRESULT CzxSysBinaryImage::GetData(const BYTE** data) noexcept
{
    return HostCall([&] { Require(data) = m_bytes.Data(); });
}

HRESULT CzxSysBinaryImage::GetOptionalInfo(void** info) noexcept
{
    return info ? S_FALSE : E_POINTER;
}
