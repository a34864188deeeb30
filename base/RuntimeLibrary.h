#pragma once
// A shared library opened at its first use instead of linked, for the forwarders that stand
// in for its functions (sound/OpenAlLibrary.cpp, app/SdlLibrary.cpp). Not part of the core:
// only the desktop shell loads libraries.

#include <initializer_list>
#include <type_traits>

#include <dlfcn.h>

class RuntimeLibrary
{
public:
    // Tries the names in turn; when none opens, every function is missing.
    RuntimeLibrary(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            if ((handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) {
                return;
            }
        }
    }

    // The library's function of that name, of the type of the forwarder's own; null when the
    // library or the function is missing.
    template <typename Function> Function function(const char* name) const
    {
        return handle_ != nullptr ? reinterpret_cast<Function>(dlsym(handle_, name)) : nullptr;
    }

private:
    void* handle_ = nullptr;
};

// Calls a forwarded function; a missing one does nothing and gives zero.
template <typename Function, typename... Args> auto callOrZero(Function function, Args... args)
{
    using Result = decltype(function(args...));
    if (function == nullptr) {
        if constexpr (std::is_void_v<Result>) {
            return;
        } else {
            return Result{};
        }
    }
    return function(args...);
}
