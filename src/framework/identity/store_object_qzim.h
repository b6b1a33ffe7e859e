#pragma once

#include "sdk/qzim.h"
#include "sdk/store.h"

// Fills a record that has no type yet for an object of the configuration store, which may be null. The further GUIDs
// are those of the object's class and its bases, nearest first. After a failure the record keeps what was filled.
HRESULT MakeBoundObjectQZIM(QZIM& record, IzxsObject* object) noexcept;

// Gives the record the name of the object's system, when that can be read and is remote.
HRESULT SetQZIMHostFromObject(IzxsObject& object, QZIM& record) noexcept;
