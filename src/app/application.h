#pragma once

#include <functional>

class TfrmMain;

// Runs the desktop application: German toolkit texts, the main window and
// the event loop. `whenShown` runs once the window is on screen
// (the start-up benchmark ends the run there).
int RunOrdivo(int& argc, char** argv, const std::function<void(TfrmMain&)>& whenShown = {});
