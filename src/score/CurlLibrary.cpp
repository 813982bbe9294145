#include "score/CurlLibrary.h"

#include "core/SharedLibrary.h"

#include <map>
#include <mutex>

namespace {

using Loaded = LoadedLibrary<CurlLibrary>;

Loaded load(const std::string& name)
{
    return loadLibraryTable<CurlLibrary>(name, [&name](void* handle, CurlLibrary& l, std::string& why) {
// Each field is named as its function without the curl_ prefix.
#define CURL_FUNCTION(field) readLibraryFunction(handle, name, "curl_" #field, l.field, why)
        return CURL_FUNCTION(global_init) && CURL_FUNCTION(global_cleanup) && CURL_FUNCTION(easy_init) &&
               CURL_FUNCTION(easy_setopt) && CURL_FUNCTION(easy_getinfo) && CURL_FUNCTION(easy_cleanup) &&
               CURL_FUNCTION(multi_init) && CURL_FUNCTION(multi_add_handle) && CURL_FUNCTION(multi_remove_handle) &&
               CURL_FUNCTION(multi_perform) && CURL_FUNCTION(multi_poll) && CURL_FUNCTION(multi_wakeup) &&
               CURL_FUNCTION(multi_info_read) && CURL_FUNCTION(multi_cleanup);
#undef CURL_FUNCTION
    });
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
    return it->second.ok ? &it->second.table : nullptr;
}
