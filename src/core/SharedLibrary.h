#pragma once
// A library loaded by hand, when it is first needed rather than with the
// program: each library a program links is loaded and relocated at every
// start, with every library that it pulls in.
#include <dlfcn.h>

#include <string>

// Loads the named library for the rest of the process (never closed: its
// users may still be ending as the program leaves). nullptr when it cannot
// be loaded; why then says so, naming it.
void* openSharedLibrary(const std::string& name, std::string& why);

// Reads one function of a loaded library into `into`; false, with why
// naming the library and the function, when it lacks it.
template <typename F>
bool readLibraryFunction(void* library, const std::string& name, const char* symbol, F& into, std::string& why)
{
    void* found = dlsym(library, symbol);
    if (!found) {
        why = name + " lacks " + symbol;
        return false;
    }
    into = reinterpret_cast<F>(found);
    return true;
}

// A library's table of functions, once loaded: ok, or why not.
template <typename Table>
struct LoadedLibrary {
    bool ok = false;
    std::string why;
    Table table;
};

// Loads the named library and fills its table with readAll(library, table,
// why), which answers whether it found every function.
template <typename Table, typename ReadAll>
LoadedLibrary<Table> loadLibraryTable(const std::string& name, ReadAll readAll)
{
    LoadedLibrary<Table> loaded;
    if (void* library = openSharedLibrary(name, loaded.why))
        loaded.ok = readAll(library, loaded.table, loaded.why);
    return loaded;
}
