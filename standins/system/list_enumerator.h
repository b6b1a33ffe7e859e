/*
 * Implements COM enumerators over a fixed vector, whatever the element type. FetchNext copies
 * elements out from a running position, and the HandOut overload for the element's type decides
 * what the caller gets and must free or release. ListEnumerator keeps its own list and position,
 * and each clone gets a copy of both.
 */
#pragma once

#include "qz/pkw/osdep/task_memory.h"
#include "standins/system/observed.h"

#include <memory>
#include <span>
#include <vector>

namespace standin
{

inline TaskMemPtr<wchar_t> CopyToTaskText(const std::wstring& text)
{
    // The extra element is the terminating null, which c_str guarantees.
    return CopyToTaskArray(std::span(text.c_str(), text.size() + 1));
}

// What a caller receives for an element, and then owns.
inline wchar_t* HandOut(const std::wstring& text)
{
    return CopyToTaskText(text).Detach();
}

template <class Object>
Object* HandOut(CqzComPtr<Object> object) noexcept
{
    // The parameter is a pointer of its own, so Detach gives its reference to the caller and the
    // list keeps the one it has.
    return object.Detach();
}

template <class Plain>
    requires std::is_trivially_copyable_v<Plain>
Plain HandOut(Plain value) noexcept
{
    return value;
}

// The Next of an enumerator over a list.
template <class List, class Out>
HRESULT FetchNext(const List& list, std::size_t& position, ULONG count, Out* outs, ULONG* fetched)
{
    ULONG unwanted = 0;
    ULONG& done = RequireOut(fetched ? fetched : &unwanted);
    Require(outs);
    // With 5 elements, position 3 and a count of 4, this hands out two, leaves the position at 5
    // and answers S_FALSE.
    for (; done < count && position < list.size(); ++done, ++position)
        outs[done] = HandOut(list[position]);
    return done == count ? S_OK : S_FALSE;
}

// One of the standard enumerators, over a list that never changes.
template <class Interface, class Element, class Out>
class ListEnumerator : public Interface, public CountedObject
{
public:
    using List = std::vector<Element>;

    explicit ListEnumerator(List list, std::size_t position = 0) : m_list(std::move(list)), m_position(position) {}

    static InterfaceMap<ListEnumerator> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<ListEnumerator, Interface>();
    }

    STDMETHODIMP Next(ULONG count, Out* outs, ULONG* fetched) noexcept override
    {
        return HostCall([&] { return FetchNext(m_list, m_position, count, outs, fetched); });
    }

    STDMETHODIMP Skip(ULONG count) noexcept override
    {
        // The position never passes the end, so the subtraction cannot wrap. From 3 of 5, Skip(4)
        // moves by 2 and answers S_FALSE.
        const std::size_t skipped = std::min<std::size_t>(count, m_list.size() - m_position);
        m_position += skipped;
        return skipped == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Reset() noexcept override
    {
        m_position = 0;
        return S_OK;
    }

    STDMETHODIMP Clone(Interface** clone) noexcept override
    {
        return HostCall([&] {
            auto& result = RequireOut(clone);
            // The clone starts at the current position and then moves on its own.
            result = CreateComObject<ListEnumerator>(m_list, m_position).Detach();
        });
    }

private:
    List m_list;
    std::size_t m_position;
};

} // namespace standin
