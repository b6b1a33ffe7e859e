#pragma once

#include "qz/pkw/ini_reader.h"

// What the diagnostics file (zxdiag.ini) says for one component. A file that cannot be read says nothing.
class DiagnosticsSettings
{
public:
    // The component's name is borrowed.
    DiagnosticsSettings(const char* iniPath, const char* component) noexcept : m_component(component)
    {
        IniLoadFile(m_document, iniPath);
    }

    // From the component's section, else from "AllComponents". A value that is in neither stays as it is.
    void Read(const char* key, std::uint32_t& value) const noexcept
    {
        if (IniGetInteger(m_document, m_component, key, value) != IniValueResult::Found)
            IniGetInteger(m_document, "AllComponents", key, value);
    }

private:
    IniDocument m_document;
    const char* m_component;
};
