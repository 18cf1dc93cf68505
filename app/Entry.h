#pragma once

#include <functional>

// Runs the program's start-up steps. An error that escapes them is shown in
// the standard error report (a std::exception with its message, anything
// else with an empty one) and the program is to exit with 1; otherwise, once
// the steps return (the main window was closed), with 0.
int RunEntry(const std::function<void()>& steps);
