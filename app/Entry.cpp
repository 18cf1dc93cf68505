/*
 * Calls the steps and turns whatever escapes them into an exit code, reporting through the
 * application object if one exists and on standard error otherwise.
 */
#include "Entry.h"

#include "platform/controls/TApplication.h"

#include <cstdio>
#include <exception>

int RunEntry(const std::function<void()>& steps) {
    try {
        steps();
        return 0;
    } catch (...) {
        const Exception error = AsException(std::current_exception());
        if (Application != nullptr) {
            Application->ShowException(error);
        } else {
            std::fprintf(stderr, "%s\n", WithFullStop(error.Message()).c_str());
        }
        // A start that failed is not a success.
        return 1;
    }
}
