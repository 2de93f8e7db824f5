#pragma once
// The flags that the windows share. One object, owned by the main window and
// passed by reference; there are no mutable globals. What the settings file
// holds is kept apart (Settings, model/settings_file.h).
#include <cstdint>

namespace kelvrin {

struct SharedState {
  bool bTerminalDisplayOpen = false;
  bool bRemarkDialogOpen = false;
  bool bMessageDialogOpen = false;
  bool bBeepDialogOpen = false;
  bool bBarcodeDialogOpen = false;
  bool bTextDialogOpen = false;
  bool bNumberDialogOpen = false;
  bool bDateDialogOpen = false;
  bool bTimeDialogOpen = false;
  bool bMenuDialogOpen = false;
  bool bLoopDialogOpen = false;
  bool bIfDialogOpen = false;
  bool bGotoDialogOpen = false;
  bool bOperationDialogOpen = false;
  bool bFindDialogOpen = false;
  bool bHideNumberDialog = false;
  bool bStepMode = false;
  bool bModalEditorOpen = false;
  bool bProgramRunning = false;
  // A program transfer or a terminal initialisation is running.
  bool bTransferRunning = false;

  // Number given to the next new program window's name ("Program1.app" …).
  int32_t nProgram = 1;
  // A line of a program window is being dragged.
  bool bDraggingFunction = false;
  // Written by the table editor as it unloads: the user went to a line that
  // uses a table (so the main window must not redraw the old line).
  bool BookChange = false;

  // Shared top and left of the instruction property dialogs, in twips.
  float nDialogTop = 0;
  float nDialogLeft = 0;
};

}  // namespace kelvrin
