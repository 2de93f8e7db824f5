#pragma once
// Floating windows: the terminal display and the instruction property
// dialogs float above the program windows without taking the focus, and a
// dialog never stays on top of the display. None of them covers the main
// window's title bar or leaves the screen when the program places it, and
// none is raised over a modal window.
#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QRect>
#include <optional>

struct xcb_connection_t;

class QWidget;

namespace kelvrin {
struct SharedState;
}

namespace kelvrin::ui {

// Where the program may put a floating window: inside the screen's
// available area, off the main window's title bar as the window manager
// draws it (the strip of the main window's frame above its client area).
// An empty rectangle is not known and bounds nothing.
struct FloatingArea {
  QRect available;
  QRect titleBar;
};

// The main window's title bar from its frame and its client area (empty
// while the window manager has not framed it).
QRect TitleBarOf(const QRect& frame, const QRect& client);

// The area for the floating windows of a main window (null: the primary
// screen's available area alone).
FloatingArea FloatingAreaOf(const QWidget* mainWindow);

// A window's outer frame moved, its size kept, so that it lies inside the
// area: just below the title bar when it would cover it, and within the
// available area. A frame larger than the area keeps its top-left corner
// inside (below the title bar when it covers it).
QRect KeepClear(const QRect& frame, const FloatingArea& area);

// Whether two outer window rectangles overlap; rectangles that only touch do
// not.
bool WindowsOverlap(const QRect& a, const QRect& b);

// The new left edge of a window that overlaps the display: just left of the
// display when the display's left is greater than the window's width, else
// just right of it. nullopt when the two do not overlap.
std::optional<int> LeftOffDisplay(const QRect& window, const QRect& display);

// The frame of a window that overlaps the display, moved sideways off it
// (its top unchanged) to the side the rule above gives; when that side
// leaves the screen and the other does not, to the other side; then kept
// clear of the area. nullopt when the two do not overlap.
std::optional<QRect> PlaceOffDisplay(const QRect& window, const QRect& display,
                                     const FloatingArea& area);

// Keeps a visible floating window off the terminal display (moving it
// sideways within the area) and brings it to the top without activating it.
// A hidden window is left alone; the display itself is never moved.
// display may be null when there is no display window.
void ShowToolWindow(QWidget* window, const QWidget* display, const FloatingArea& area = {});

// Gives an instruction property dialog the shared dialog position and the
// fixed size of 5200 x 3000 twips, kept clear of its main window's title bar
// and inside the screen; its child "pnlProperty", when it has one, fills it.
// `frame` is the window manager's frame: the one it draws, or will draw,
// around the form (its own is not known while the form is hidden).
void LayoutPropertyForm(QWidget* form, const SharedState& state, const QMargins& frame);

// Shows a window without taking the focus from the active one and brings
// it to the top, except while a modal window is up: a modal window is
// never covered by a floating one. A window hidden while the window manager
// had it minimised with its owner shows in the normal state.
void ShowWithoutActivating(QWidget* window);

// Has the window manager take shown windows anew, as they are now: once it
// holds a window (its WM_STATE says Normal or Iconic), hides it, and once it
// has let it go (taken WM_STATE away or set it to Withdrawn), shows it again
// without activating it. Shown again at once, a window manager still busy
// with the hiding may take the new showing for the old one and never put the
// window on the screen again. A window it has not taken within two seconds
// (no window manager runs, or not on X) is left as it is; one it does not
// let go within them shows again then; one whose owner was minimised
// meanwhile stays hidden. Busy() tells whether a window is still to be
// taken anew.
//
// Recover() mends the same race where the application itself hides and at
// once shows a window (a line without a preview passed over quickly): a
// window the toolkit shows but the window manager neither shows nor holds
// at two calls running (the timer's ticks) is shown anew.
class Reshow : public QObject, public QAbstractNativeEventFilter {
 public:
  Reshow();
  ~Reshow() override;
  void TakenAnew(QWidget* window);
  void Recover(QWidget* window);
  bool Busy() const { return !waiting_.isEmpty(); }

 protected:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  struct Waiting {
    QPointer<QWidget> window;
    bool hidden = false;  // false: until the window manager holds it
  };
  // The toolkit's X connection once the WM_STATE atom is known; null off X.
  xcb_connection_t* Connection();
  void Held(uint32_t id);
  void LetGo(uint32_t id);

  // The windows by their X window, until shown again or left.
  QHash<uint32_t, Waiting> waiting_;
  // Shown windows seen neither on the screen nor held at the last call.
  QSet<uint32_t> unseen_;
  uint32_t wmState_ = 0;  // the WM_STATE atom, once known
};

// Whether a modal window of the application is up.
bool ModalWindowUp();

// Hands the window system the requests made so far. Raising a window from
// a timer is otherwise sent only with the next input event, so windows
// that fell behind would stay there until the mouse moves.
void FlushWindowRequests();

// The window manager's frame around a window's client area (none while it
// is not known).
QMargins FrameMargins(const QWidget* window);

// A modal window's frame kept inside its screen's available area, once
// shown and again when the window manager has framed it: a dialog larger
// than the screen keeps its title bar on it. What is judged is the place the
// program gave the window, never one the window system reports in passing;
// a dialog given none is left where the toolkit centres it, over the window
// it belongs to. The windows are watched from the application's event
// filter (WatchModalWindow with each event).
void WatchModalWindow(QWidget* window, int eventType);

}  // namespace kelvrin::ui
