#pragma once

#include "TComponent.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

// The save-file dialog. It offers the filter's entries and asks before
// replacing a file that exists. A name without an extension gets the one of
// the filter shown. It opens in the folder of the last confirmed name, and
// on the filter shown then; it keeps both only while the program runs.
class TSaveDialog : public TComponent {
public:
    explicit TSaveDialog(TComponent* owner);

    // Shows the dialog modally; true when the user confirmed a name, which
    // FileName then holds, with FilterIndex the filter that was shown.
    // Cancelling leaves both as they were.
    bool Execute();

    const std::string& FileName() const { return fileName_; }

    // "description|pattern|description|pattern...", one pattern ("*.ext") an
    // entry.
    void SetFilter(const std::string& filter) { filter_ = filter; }

    // The filter shown, counted from 1.
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }

    // What the user confirmed: the name as typed or picked (a full path, or
    // one relative to Folder) and the filter shown.
    struct Answer {
        std::string FileName;
        int FilterIndex = 1;
    };
    // What the dialog opens on.
    struct Question {
        std::string Folder; // empty: the toolkit's choice
        int FilterIndex = 1;
    };
    // Who answers Execute in place of the user: the answer, or nullopt for
    // Cancel. By default the toolkit's file dialog asks the user; an empty
    // function restores that.
    using Responder = std::function<std::optional<Answer>(const Question& question)>;
    void SetResponder(Responder responder) { responder_ = std::move(responder); }

    // The extension of filter entry index, counted from 1 ("gif" for
    // "*.gif"), or "" when the entry has none or there is no such entry.
    std::string ExtensionOf(int index) const;

private:
    std::optional<Answer> AskUser(const Question& question) const;

    Responder responder_;
    std::string fileName_;
    std::string folder_;
    std::string filter_;
    int filterIndex_ = 1;
};
