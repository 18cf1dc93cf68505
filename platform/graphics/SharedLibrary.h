#pragma once

#include <string>

// A shared library opened by its soname (RTLD_NOW | RTLD_LOCAL) for the rest
// of the process. It is never closed: the functions found in it may be
// running on any thread until the program ends.
class SharedLibrary {
public:
    // Throws Exception naming the library when it cannot be opened.
    explicit SharedLibrary(const char* soname);

    // The function called name, as the library's own header declares it
    // (Function is decltype(&name)). Throws Exception naming the library and
    // the function when it has no such symbol.
    template <typename Function> Function Find(const char* name) const {
        // POSIX guarantees a function's address survives the trip through void*.
        return reinterpret_cast<Function>(Address(name));
    }

private:
    void* Address(const char* name) const;

    std::string soname_;
    void* handle_ = nullptr;
};

// The function name of the library, typed by its own declaration, so a
// header that disagrees with the table is a compile error.
#define KADROLET_FIND(library, name) (library).Find<decltype(&(name))>(#name)
