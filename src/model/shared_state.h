#pragma once
// The flags that the windows share. One object, owned by the main window and
// passed by reference; there are no mutable globals. What the settings file
// holds is kept apart (Settings, model/files/settings_file.h); the dialog-open
// flags are kept by the dialogs' registry (LineDialogs), the table editor's
// go-to-line flag by the main window (BookChange).
#include <cstdint>

namespace kelvrin {

struct SharedState {
  // The terminal display window is loaded.
  bool bTerminalDisplayOpen = false;
  // The main window's timer is to hide the number dialog once (the loop's
  // dialog and putting the number dialog away ask for it).
  bool bHideNumberDialog = false;
  // A run stops after every line in the step window.
  bool bStepMode = false;
  // A modal settings editor is open: the floating windows stay as they are.
  bool bModalEditorOpen = false;
  // A run is in progress; the main window refuses to close meanwhile.
  bool bProgramRunning = false;
  // A program transfer or a terminal initialisation is running.
  bool bTransferRunning = false;

  // Number given to the next new program window's name ("Program1.app" …).
  int32_t nProgram = 1;
  // A line of a program window is being dragged.
  bool bDraggingFunction = false;

  // Shared top and left of the instruction property dialogs, in twips.
  float nDialogTop = 0;
  float nDialogLeft = 0;
};

}  // namespace kelvrin
