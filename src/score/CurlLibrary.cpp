#include "score/CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace {

struct Loaded {
    bool ok = false;
    std::string why;
    CurlLibrary library;
};

template <typename F>
bool readFunction(void* handle, const char* symbol, F& into, std::string& why)
{
    void* found = dlsym(handle, symbol);
    if (!found) {
        why = std::string("lacks ") + symbol;
        return false;
    }
    into = reinterpret_cast<F>(found);
    return true;
}

Loaded load(const std::string& name)
{
    Loaded loaded;
    // Never closed: a transfer's worker may still be ending when the
    // program leaves.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        loaded.why = "cannot load " + name + (error ? std::string(": ") + error : std::string());
        return loaded;
    }
    CurlLibrary& l = loaded.library;
    std::string missing;
// Each field is named as its function without the curl_ prefix.
#define CURL_FUNCTION(field) readFunction(handle, "curl_" #field, l.field, missing)
    const bool all = CURL_FUNCTION(global_init) && CURL_FUNCTION(global_cleanup) && CURL_FUNCTION(easy_init) &&
                     CURL_FUNCTION(easy_setopt) && CURL_FUNCTION(easy_getinfo) && CURL_FUNCTION(easy_cleanup) &&
                     CURL_FUNCTION(multi_init) && CURL_FUNCTION(multi_add_handle) &&
                     CURL_FUNCTION(multi_remove_handle) && CURL_FUNCTION(multi_perform) && CURL_FUNCTION(multi_poll) &&
                     CURL_FUNCTION(multi_wakeup) && CURL_FUNCTION(multi_info_read) && CURL_FUNCTION(multi_cleanup);
#undef CURL_FUNCTION
    if (!all) {
        loaded.why = name + " " + missing;
        return loaded;
    }
    loaded.ok = true;
    return loaded;
}

} // namespace

const CurlLibrary* loadCurlLibrary(const std::string& name, std::string& why)
{
    // Kept past the end of the program's statics, which may still call
    // through it as they go.
    static std::mutex* const mutex = new std::mutex;
    static std::map<std::string, Loaded>* const loaded = new std::map<std::string, Loaded>;
    std::lock_guard<std::mutex> lock(*mutex);
    auto it = loaded->find(name);
    if (it == loaded->end())
        it = loaded->emplace(name, load(name)).first;
    why = it->second.why;
    return it->second.ok ? &it->second.library : nullptr;
}
