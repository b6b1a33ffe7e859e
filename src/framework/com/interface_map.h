#pragma once

#include "qz/pkw/osdep/hresult.h"

#include <unknwn.h>

#include <span>
#include <type_traits>

template <class T>
struct InterfaceEntry;

// What a class answers to QueryInterface, in order. The first entry is a simple one and gives the object's identity.
//
//     InterfaceMap<CzxWidget> CzxWidget::GetInterfaceMap() noexcept
//     {
//         using Entry = InterfaceEntry<CzxWidget>;
//         static constexpr Entry Map[] = {Entry::Simple<IzxWidget>(), Entry::Chain<CzxItemUI>()};
//         return Map;
//     }
//
// A class that adds no interface inherits the map of its base.
template <class T>
using InterfaceMap = std::span<const InterfaceEntry<T>>;

template <class T>
HRESULT InternalQueryInterface(std::type_identity_t<T>& object, InterfaceMap<T> map, REFIID iid, void** out) noexcept;

template <class T>
struct InterfaceEntry
{
    // The object's own interface I.
    template <class I>
    static constexpr InterfaceEntry Simple() noexcept
    {
        return {&__uuidof(I), [](T& object) noexcept -> IUnknown* { return static_cast<I*>(&object); }, nullptr};
    }

    // Everything that the map of a base class answers.
    template <class Base>
    static constexpr InterfaceEntry Chain() noexcept
    {
        return {nullptr, nullptr, [](T& object, REFIID asked, void** out) noexcept {
                    return InternalQueryInterface(object, Base::GetInterfaceMap(), asked, out);
                }};
    }

    // Interface I, answered by a member "HRESULT Answer(REFIID, void**)", which may throw. Its failure is final.
    template <class I, auto Answer>
    static constexpr InterfaceEntry Function() noexcept
    {
        return {&__uuidof(I), nullptr, Blind<Answer>().function};
    }

    // Any interface, offered to such a member. After its failure the walk goes on.
    template <auto Answer>
    static constexpr InterfaceEntry Blind() noexcept
    {
        return {nullptr, nullptr, [](T& object, REFIID asked, void** out) noexcept {
                    return HostCall([&] { return (object.*Answer)(asked, out); });
                }};
    }

    const IID* iid;
    IUnknown* (*part)(T&) noexcept;
    HRESULT (*function)(T&, REFIID, void**) noexcept;
};

template <class T>
HRESULT InternalQueryInterface(std::type_identity_t<T>& object, InterfaceMap<T> map, REFIID iid, void** out) noexcept
{
    if (!out)
        return E_POINTER;

    const bool wantsIdentity = iid == __uuidof(IUnknown);
    for (const InterfaceEntry<T>& entry : map)
    {
        if (!wantsIdentity && entry.iid && *entry.iid != iid)
            continue;

        if (entry.part)
        {
            IUnknown* part = entry.part(object);
            part->AddRef();
            *out = part;
            return S_OK;
        }

        *out = nullptr;
        const HRESULT result = entry.function(object, iid, out);
        if (result == S_OK || (entry.iid && FAILED(result)))
            return result;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

// The whole map of a class that only has simple entries: "return SimpleInterfaceMap<CzxWidget, IzxWidget>();".
template <class T, class... Interfaces>
InterfaceMap<T> SimpleInterfaceMap() noexcept
{
    static constexpr InterfaceEntry<T> Map[] = {InterfaceEntry<T>::template Simple<Interfaces>()...};
    return Map;
}
