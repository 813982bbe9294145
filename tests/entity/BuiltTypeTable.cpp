#include "BuiltTypeTable.h"

#include <map>

namespace {

std::map<std::string, ImageHandle>& handles()
{
    static std::map<std::string, ImageHandle> h;
    return h;
}

ImageHandle testLoader(const std::string& path)
{
    auto& h = handles();
    auto it = h.find(path);
    if (it != h.end()) return it->second;
    ImageHandle next = ImageHandle(h.size()) + 1;
    h[path] = next;
    return next;
}

// Installed before any test runs, so whichever test builds the table first
// builds it with this loader.
const bool loaderInstalled = (setTypeImageLoader(&testLoader), true);

} // namespace

void useBuiltTypeTable()
{
    (void)loaderInstalled;
    buildTypeTable();
}

ImageHandle testImageHandle(const std::string& path)
{
    auto it = handles().find(path);
    return it == handles().end() ? 0 : it->second;
}
