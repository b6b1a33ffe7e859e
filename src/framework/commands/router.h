#pragma once

#include "qz/pkw/osdep/com_ptr.h"

#include <vector>

// The other objects that answer for this one through interface I, in the order in which they were added.
// It is filled while its owner is initialised and read on the UI thread, so it has no lock.
template <class I>
class CzxRouter
{
public:
    // An object that lacks the interface is left out.
    void AddRoutee(IUnknown* object)
    {
        if (auto routee = Query<I>(object))
            m_routees.push_back(std::move(routee));
    }

protected:
    ~CzxRouter() = default;

    const std::vector<CqzComPtr<I>>& Routees() const noexcept { return m_routees; }

    // Asks the routees until one answers S_OK. The result is the last answer, or S_FALSE when there are none.
    template <class Question>
    HRESULT AskUntilOk(Question&& question) const
    {
        HRESULT result = S_FALSE;
        for (const CqzComPtr<I>& routee : m_routees)
        {
            result = question(*routee);
            if (result == S_OK)
                break;
        }
        return result;
    }

private:
    std::vector<CqzComPtr<I>> m_routees;
};
