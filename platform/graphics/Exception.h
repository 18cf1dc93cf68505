#pragma once

#include <stdexcept>
#include <string>

// The one exception class of the platform layer. Its message is exactly the
// text the user will read in the error report.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message) {}

    std::string Message() const { return what(); }
};

// Replaces the first "%s" of a message template with the argument.
std::string FormatMessage(const std::string& templ, const std::string& arg);
