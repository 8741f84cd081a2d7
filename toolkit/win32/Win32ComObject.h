#pragma once

#include <windows.h>

#include <unknwn.h>

#include <atomic>

namespace toolkit::win32 {

// A COM object that the system may hold on to for as long as it likes: it implements one
// interface, of that ID, besides IUnknown and deletes itself with its last reference.
template <typename Interface, const IID& interfaceId>
class Win32ComObject : public Interface {
public:
    Win32ComObject(const Win32ComObject&) = delete;
    Win32ComObject& operator=(const Win32ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (id == IID_IUnknown || id == interfaceId) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --m_references;
        if (left == 0) {
            delete this;
        }
        return left;
    }

protected:
    Win32ComObject() = default;
    virtual ~Win32ComObject() = default;

private:
    std::atomic<ULONG> m_references{1};  // the creator's
};

}  // namespace toolkit::win32
