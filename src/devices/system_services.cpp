#include "devices/system_services.h"

#include "framework/provider/provider.h"

CqzComPtr<SystemServices> SystemServices::GetDefault() noexcept
{
    return dynamic_cast<SystemServices*>(CzxProvider::GetDefault().Get());
}
