/*
 * Wraps dlopen, giving back its handle, or null and a reason.
 */
#include "core/SharedLibrary.h"

void* openSharedLibrary(const std::string& name, std::string& why)
{
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // Reading dlerror clears it, so the one result is kept.
        const char* error = dlerror();
        why = "cannot load " + name + (error ? std::string(": ") + error : std::string());
    }
    return library;
}
