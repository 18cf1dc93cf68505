/*
 * Opens a library with dlopen on construction and looks up its functions by name with dlsym;
 * either failure becomes an exception, so a constructed object holds an open handle.
 */
#include "SharedLibrary.h"

#include "Exception.h"

#include <dlfcn.h>

SharedLibrary::SharedLibrary(const char* soname)
    : soname_(soname)
    , handle_(::dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) {
        throw Exception(FormatMessage("Cannot load library %s, needed for this picture", soname_));
    }
}

void* SharedLibrary::Address(const char* name) const {
    void* address = ::dlsym(handle_, name);
    if (address == nullptr) {
        throw Exception("Library " + soname_ + " has no function " + name +
                        ", needed for this picture");
    }
    return address;
}
