// What the program tells the page (page.js, which keeps window.crustling):
// frames shown, the run's end, the wasm work of each frame, and the writable
// folder to save. The page asks its questions through the functions main.cpp
// exports.
#pragma once

namespace desk::page {

// The first frame is on the canvas.
void ready();
// The run is over, with the program's exit code.
void ended(int code);
// One animation frame took `ms` milliseconds of the program's work.
void frameWork(double ms);
// A file of the writable folder changed: keep the folder (IndexedDB).
void saveFolder();

}  // namespace desk::page
