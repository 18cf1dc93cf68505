#pragma once

#include <exception>
#include <functional>

// Event handlers run through here: an exception that escapes a handler never
// reaches the toolkit's event loop; it goes to the error reporter instead and
// the program carries on.
void RunHandler(const std::function<void()>& handler);

// The application installs its error report here. Without one, errors are
// written to stderr.
using ErrorReporter = std::function<void(const std::exception_ptr& error)>;
void SetErrorReporter(ErrorReporter reporter);
void ReportError(const std::exception_ptr& error);
