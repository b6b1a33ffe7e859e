#pragma once

#include "qz/pkw/ref_counted.h"
#include "qz/pkw/string.h"

#include <vector>

struct ISysItemProperties;

// The model holds identifiers as NarrowString and display texts as Utf8String, so WideString(text) is right for both.
// Its objects are filled by the parser or the merge and only read afterwards, which lets threads share them.
namespace qz::wdr::uixml
{

using pkw::IntrusivePtr;
using pkw::MakeIntrusive;

template <class T>
using PointerList = std::vector<IntrusivePtr<T>>;

class Constants;
class XmlWriter;

// A shared object that can write itself as UIXML.
class ModelObject : public pkw::RefCountedThreadSafePolicy
{
public:
    // One fragment, without declaration or namespaces: the form in which the settings view gets a definition.
    WideString ToXml() const;

    virtual void Write(XmlWriter& writer) const = 0;
};

} // namespace qz::wdr::uixml
