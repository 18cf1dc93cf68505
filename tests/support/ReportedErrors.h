#pragma once

#include "platform/controls/qt/EventDispatch.h"
#include "platform/graphics/Exception.h"

#include <exception>
#include <string>
#include <vector>

// While it lives, the errors that escape event handlers are collected here
// instead of being shown in a message box.
class ReportedErrors {
public:
    ReportedErrors() {
        SetErrorReporter([this](const std::exception_ptr& error) {
            try {
                std::rethrow_exception(error);
            } catch (const Exception& e) {
                messages_.push_back(e.Message());
            }
        });
    }
    ~ReportedErrors() { SetErrorReporter(nullptr); }
    ReportedErrors(const ReportedErrors&) = delete;
    ReportedErrors& operator=(const ReportedErrors&) = delete;

    const std::vector<std::string>& Messages() const { return messages_; }
    // The latest message, or "" when none came.
    std::string Last() const { return messages_.empty() ? std::string{} : messages_.back(); }

private:
    std::vector<std::string> messages_;
};
