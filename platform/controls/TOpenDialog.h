#pragma once

#include "TComponent.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

// The open-file dialog. It has no title of its own and no initial folder,
// offers the filter's patterns, accepts any name the user types (the file
// need not exist) and opens again on the last confirmed name.
class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner);

    // Shows the dialog modally; true when the user confirmed a file, whose
    // name FileName then holds. Cancelling leaves FileName as it was.
    bool Execute();

    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& fileName) { fileName_ = fileName; }

    // "description|pattern|description|pattern...", patterns separated by ';'.
    void SetFilter(const std::string& filter) { filter_ = filter; }

    // Who answers Execute: given the current FileName, the confirmed name or
    // nullopt for Cancel. By default the toolkit's file dialog asks the user;
    // an empty function restores that.
    using Responder = std::function<std::optional<std::string>(const std::string& fileName)>;
    void SetResponder(Responder responder) { responder_ = std::move(responder); }

private:
    std::optional<std::string> AskUser() const;

    Responder responder_;
    std::string fileName_;
    std::string filter_;
};
