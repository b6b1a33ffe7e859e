#pragma once

#include "categories/category.h"

// "Software": the installed packages, with their section of the configuration report and the ways to change them.
class CzxSoftwareCategory : public WithCommandTable<CzxSoftwareCategory, CzxZvxCategory>
{
public:
    CzxSoftwareCategory();

    static CommandTable<CzxSoftwareCategory> GetCommandTable() noexcept;

    STDMETHODIMP WriteReport(void*, void*, void*, IzxReportWriter* writer) noexcept override;

protected:
    HRESULT OnFillPopupMenu(UINT32 flags, IzxHostItemSink& sink, UINT32& position) override;
    HRESULT OnFillToolbar(UINT32 flags, IzxHostItemSink& sink, UINT32& position) override;

private:
    void OnChangeRemoveSoftware();
    void OnGetSoftwareUpdates();
};
