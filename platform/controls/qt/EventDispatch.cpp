/*
 * Runs event handlers and passes what they throw to one reporter shared by the whole process,
 * falling back to stderr when none is set or the reporter itself throws.
 */
#include "platform/controls/qt/EventDispatch.h"

#include <cstdio>
#include <utility>

namespace {

ErrorReporter& Reporter() {
    static ErrorReporter reporter;
    return reporter;
}

} // namespace

void SetErrorReporter(ErrorReporter reporter) {
    Reporter() = std::move(reporter);
}

void ReportError(const std::exception_ptr& error) {
    if (Reporter()) {
        try {
            Reporter()(error);
            return;
        } catch (...) {
            // A failing report falls back to stderr below.
        }
    }
    try {
        // Rethrowing is the way to get at the exception's text; error must not be null here.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "unknown error\n");
    }
}

void RunHandler(const std::function<void()>& handler) {
    if (!handler) {
        return;
    }
    try {
        handler();
    } catch (...) {
        ReportError(std::current_exception());
    }
}
