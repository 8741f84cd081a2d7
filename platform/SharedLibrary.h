#pragma once

#include <optional>

namespace platform {

// A shared library loaded while the program runs, for a feature that needs it only now and
// then and should not cost every start. It stays loaded for the rest of the process, as a
// linked one would: what it set up, such as GObject's types, cannot be taken back.
class SharedLibrary {
public:
    // The library of that file name, or nothing where it cannot be loaded. On Linux it is
    // found as the dynamic linker finds linked ones; on Windows only in the system's own
    // folder, since only the system's libraries are loaded so, and no file of that name in
    // the program's or the current folder may be taken for one.
    static std::optional<SharedLibrary> load(const char* fileName);

    // Sets function to the library's function of that name; false where it has none.
    template <typename Function>
    bool lookUp(const char* name, Function& function) const {
        // A symbol's address is the one way the dynamic linker hands out a function.
        function = reinterpret_cast<Function>(address(name));  // NOLINT
        return function != nullptr;
    }

private:
    explicit SharedLibrary(void* handle) : m_handle(handle) {}
    void* address(const char* name) const;

    void* m_handle;
};

}  // namespace platform
